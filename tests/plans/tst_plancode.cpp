#include "plancode.h"
#include "planfixtures.h"

#include <QTest>

#include <initializer_list>
#include <set>
#include <vector>

namespace {

QString text(const std::string &s) {
    return QString::fromStdString(s);
}

const std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// A code's body with the check docs/plan-formats.md describes, so that a test can make codes
// whose only fault is in their data.
std::uint32_t checkOf(const QByteArray &bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc & 0x3FFFFu;
}

QString withCheck(const QString &body) {
    const std::uint32_t check = checkOf(body.toLatin1());
    QString code = body;
    for (int shift = 12; shift >= 0; shift -= 6)
        code += QLatin1Char(Alphabet[(check >> shift) & 0x3Fu]);
    return code;
}

// The data of a code as docs/plan-formats.md lays it out, written here on its own so that the
// tests hold the writer and the reader to the document.
class Bits {
public:
    Bits &put(std::uint32_t value, int width) {
        for (int bit = width - 1; bit >= 0; --bit)
            m_bits.push_back(((value >> bit) & 1u) != 0);
        return *this;
    }
    // A plan without a text of its own: the entry locked, the level in ten-thousandths, the
    // points and each used line's value (0 for an omitted line).
    Bits &plan(int level, int points, std::initializer_list<int> values) {
        put(1, 1).put(static_cast<std::uint32_t>(level * 10000), 19);
        put(static_cast<std::uint32_t>(points), 12);
        for (int value : values) {
            put(value == 0 ? 1 : 0, 1);
            if (value != 0)
                put(static_cast<std::uint32_t>(value - 1), 6);
        }
        return put(0, 1);
    }
    QString code(char version) const {
        QString body = QStringLiteral("PW") + QLatin1Char(version);
        for (std::size_t at = 0; at < m_bits.size(); at += 6) {
            std::uint32_t value = 0;
            for (std::size_t k = at; k < at + 6; ++k)
                value = (value << 1) | (k < m_bits.size() && m_bits[k] ? 1u : 0u);
            body += QLatin1Char(Alphabet[value]);
        }
        return withCheck(body);
    }

private:
    std::vector<bool> m_bits;
};

constexpr int Healer = 24; // Midgard's second class: Mending, Augmentation, Pacification

// A Healer's plan at a level with its points and its three lines, and the same milestones.
PlanSnapshot healer(const char *level, int points, std::array<int, 3> values) {
    return fixtures::locked(Realm::Midgard, 1, level, points,
                            {0, 0, 0, 0, values[0], values[1], values[2]});
}

// Milestones at 6, 7, … of a plan's class, each with the plan's values as far as its level
// allows them.
Milestones climbing(const PlanSnapshot &plan, int count) {
    Milestones milestones;
    for (int k = 0; k < count; ++k) {
        PlanSnapshot milestone = plan;
        milestone.plan.level = Currency::fromWhole(6 + k);
        milestone.plan.levelText = milestone.plan.level.toText();
        for (std::string &value : milestone.plan.values)
            value = std::to_string(std::min(std::stoi(value), 6 + k));
        milestones.put(milestone);
    }
    return milestones;
}

} // namespace

class TestPlanCode : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() { fixtures::addGoodPlans(); }
    void roundTrip();
    void unreachablePlansAreRefused_data() { fixtures::addUnreachablePlans(); }
    void unreachablePlansAreRefused();
    void unusedLinesStayFresh();
    void badCodes_data();
    void badCodes();
    void everyDamageIsCaught();
    void longOwnTextHasNoCode();
    void longestCodes_data();
    void longestCodes();
    void codeInAText_data();
    void codeInAText();
    void releasedCodesStillRead();
    void codesWithMilestonesKeepTheirMeaning();
    void todaysCodesStayAsTheyAre_data();
    void todaysCodesStayAsTheyAre();
    void roundTripWithMilestones_data() { fixtures::addPlansWithMilestones(); }
    void roundTripWithMilestones();
    void milestonesLaidOutAsDocumented();
    void longestCodesWithMilestones_data();
    void longestCodesWithMilestones();
    void badLongCodes_data();
    void badLongCodes();
    void everyDamageToALongCodeIsCaught_data();
    void everyDamageToALongCodeIsCaught();
    void theCheckCatchesEveryTypoAndSwap();
    void longCodeInAText_data();
    void longCodeInAText();
};

// Every reachable plan has a code that fits on one line of a forum post and reads back as
// the same plan, its frames' hints as an opened plan shows them.
void TestPlanCode::roundTrip() {
    QFETCH(PlanSnapshot, plan);
    const auto code = plancode::write(plan);
    QVERIFY(code);
    QVERIFY2(code->size() <= plancode::MaxLength, code->c_str());
    QVERIFY(code->find_first_not_of(Alphabet) == std::string::npos);
    QVERIFY(code->starts_with("PW1"));
    const plancode::Reading reading = plancode::read(*code);
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
}

void TestPlanCode::unreachablePlansAreRefused() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(QString, reason);
    // Some plans the code cannot even say.
    const auto code = plancode::write(plan);
    if (!code)
        return;
    const plancode::Reading reading = plancode::read(*code);
    QVERIFY(!reading.plan);
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

// Neither a code nor a file holds the lines a class does not use; a plan that changed one
// would not be the class's.
void TestPlanCode::unusedLinesStayFresh() {
    const auto problem = planrules::problem(fixtures::locked(Realm::Albion, 1, "20", 14, {2}));
    QVERIFY(problem);
    QVERIFY(text(*problem).contains("does not use"));
}

void TestPlanCode::badCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    const QString good = text(*plancode::write(fixtures::locked(Realm::Albion, 0, "20", 31, {7})));
    QTest::addRow("empty") << ""
                           << "not a Planwick plan code";
    QTest::addRow("another program's") << "XY1AAAA"
                                       << "not a Planwick plan code";
    QTest::addRow("prefix alone") << "PW"
                                  << "not a Planwick plan code";
    QTest::addRow("space inside") << QString(good).insert(5, ' ') << "only letters";
    QTest::addRow("padding of base64") << good + "="
                                       << "only letters";
    QTest::addRow("non-ASCII") << good + QChar(0xE9) << "only letters";
    QTest::addRow("newer format") << QString(good).replace(2, 1, '2') << "newer Planwick";
    QTest::addRow("much newer format") << "PWzAnythingAtAll"
                                       << "newer Planwick";
    QTest::addRow("version alone") << "PW1"
                                   << "damaged";
    QTest::addRow("cut short") << good.left(good.size() - 1) << "damaged";
    QTest::addRow("one character more") << good + "A"
                                        << "damaged";
    QTest::addRow("too long") << good + QString(40, 'A') << "longer than any plan code";
    // Fresh Armsman with a text of two symbols: 108 bits of data, so its last character holds
    // no fill bits and one more character would be exactly six of them.
    const QString aligned =
        text(*plancode::write(fixtures::withText(fixtures::plan(Realm::Albion, 0), "12")));
    QTest::addRow("a spare character of zero bits")
        << withCheck(aligned.left(aligned.size() - 3) + "A") << "damaged";
    QTest::addRow("a spare character, fill bits set")
        << withCheck(good.left(good.size() - 3) + "B") << "damaged";
    QTest::addRow("check changed")
        << QString(good).replace(good.size() - 1, 1, good.endsWith('A') ? 'B' : 'A') << "damaged";
}

void TestPlanCode::badCodes() {
    QFETCH(QString, code);
    QFETCH(QString, reason);
    const plancode::Reading reading = plancode::read(code.toStdString());
    QVERIFY(!reading.plan);
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

// Every single mistyped character and every cut of a real code is refused: none reads as
// another plan.
void TestPlanCode::everyDamageIsCaught() {
    const std::string good =
        *plancode::write(fixtures::locked(Realm::Midgard, 0, "44", 150, {30, 12, 0, 0, 9, 2}));
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (char c : Alphabet) {
            if (c == good[at])
                continue;
            std::string typo = good;
            typo[at] = c;
            QVERIFY2(!plancode::read(typo).plan, typo.c_str());
        }
        QVERIFY2(!plancode::read(good.substr(0, at)).plan, good.substr(0, at).c_str());
        std::string doubled = good;
        doubled.insert(at, 1, good[at]);
        QVERIFY2(!plancode::read(doubled).plan, doubled.c_str());
    }
}

// A level text of its own too long for a code leaves the plan to a file.
void TestPlanCode::longOwnTextHasNoCode() {
    QVERIFY(!plancode::write(
        fixtures::withText(fixtures::plan(Realm::Albion, 0), "a level text far too long to fit")));
    QVERIFY(plancode::write(fixtures::withText(fixtures::plan(Realm::Albion, 0), "12345678901")));
}

void TestPlanCode::longestCodes_data() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<int>("length"); // 0: the plan has no code
    const PlanSnapshot armsman = fixtures::plan(Realm::Albion, 0);
    const PlanSnapshot healer = fixtures::plan(Realm::Midgard, 1);
    QTest::addRow("32 characters") << fixtures::withText(armsman, "12345678901234") << 32;
    QTest::addRow("33 characters: none") << fixtures::withText(armsman, "123456789012345") << 0;
    QTest::addRow("15 symbols, the most the length field holds")
        << fixtures::withText(healer, "123456789012345") << 27;
    QTest::addRow("16 symbols: none") << fixtures::withText(healer, "1234567890123456") << 0;
}

// The longest codes still read; a plan one character longer has none, as Copy Plan Code says.
void TestPlanCode::longestCodes() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(int, length);
    const auto code = plancode::write(plan);
    if (length == 0) {
        QVERIFY2(!code, code ? code->c_str() : "");
        return;
    }
    QVERIFY(code);
    QCOMPARE(int(code->size()), length);
    const plancode::Reading reading = plancode::read(*code);
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
}

void TestPlanCode::codeInAText_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("code");   // the code that opens, or empty
    QTest::addColumn<QString>("reason"); // the refusal's words; empty: no code is there at all
    const QString code = QStringLiteral("PW1XsNQAZCcAAAAx48");
    const QString other = QStringLiteral("PW1ADDUADgAAAAAAAAA4e0");
    QTest::addRow("alone") << code << code << "";
    QTest::addRow("among blanks") << " \t" + code + "\r\n" << code << "";
    QTest::addRow("in a chat line") << "my armsman: " + code << code << "";
    QTest::addRow("below a note") << "Here is my plan, try it:\n\n" + code + "\n" << code << "";
    QTest::addRow("quoted in a sentence")
        << "Open \"" + code + "\", then raise Parry." << code << "";
    QTest::addRow("a summary's last line")
        << "Planwick plan\nRealm: Midgard\nPlan code: " + code << code << "";
    QTest::addRow("a link's fragment") << "https://example.org/planner/#" + code << code << "";
    QTest::addRow("a link's query")
        << "https://example.org/?plan=" + code + "&realm=2" << code << "";
    QTest::addRow("an escaped link") << "https://example.org/?q=%23" + code << code << "";
    QTest::addRow("twice the same") << code + " or, once more, " + code << code << "";
    QTest::addRow("after a word that begins like one") << "PWM dial: " + code << code << "";
    QTest::addRow("after a damaged one") << code.chopped(1) + " no, " + code << code << "";
    QTest::addRow("two plans") << code + " or " + other << ""
                               << "more than one";
    QTest::addRow("damaged in a chat line") << "my armsman: " + code.chopped(1) << ""
                                            << "damaged";
    QTest::addRow("damaged beside a word") << "PWM: " + code.chopped(1) << ""
                                           << "damaged";
    QTest::addRow("a newer one") << "try PW9AAAAAAAAA"
                                 << ""
                                 << "newer Planwick";
    QTest::addRow("a word far too long") << "PW1" + QString(100000, 'A') << ""
                                         << "longer than any plan code";
    QTest::addRow("nothing") << ""
                             << ""
                             << "";
    QTest::addRow("no code") << "hello, armsman"
                             << ""
                             << "";
    QTest::addRow("the prefix alone") << "PW, then"
                                      << ""
                                      << "";
    QTest::addRow("glued to a word") << "armsman" + code << ""
                                     << "";
    QTest::addRow("past the part looked at")
        << QString(qsizetype(plancode::MaxSearched), ' ') + code << ""
        << "";
}

// A code is found wherever it stands in a text a person copied, once, and only there.
void TestPlanCode::codeInAText() {
    QFETCH(QString, input);
    QFETCH(QString, code);
    QFETCH(QString, reason);
    const QByteArray bytes = input.toUtf8();
    const auto found = plancode::find(std::string_view(bytes.constData(), bytes.size()));
    if (code.isEmpty() && reason.isEmpty()) {
        QVERIFY2(!found, found->problem.c_str());
        return;
    }
    QVERIFY(found);
    if (!code.isEmpty()) {
        QVERIFY2(found->plan, found->problem.c_str());
        QVERIFY(*found->plan == *plancode::read(code.toStdString()).plan);
        return;
    }
    QVERIFY(!found->plan);
    QVERIFY2(text(found->problem).contains(reason), found->problem.c_str());
}

// Codes handed out by a released Planwick open the same plan in every later one.
void TestPlanCode::releasedCodesStillRead() {
    const plancode::Reading berserker = plancode::read("PW1XsNQAZCcAAAAx48");
    QVERIFY2(berserker.plan, berserker.problem.c_str());
    QVERIFY(*berserker.plan ==
            fixtures::omitting(fixtures::locked(Realm::Midgard, 0, "20", 100, {20}), 1));
    const plancode::Reading typed = plancode::read("PW1ADDUADgAAAAAAAACR6JQhh9");
    QVERIFY2(typed.plan, typed.problem.c_str());
    QVERIFY(*typed.plan == fixtures::withText(fixtures::plan(Realm::Albion, 0), "7.25"));
}

void TestPlanCode::todaysCodesStayAsTheyAre_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addRow("fresh Armsman") << "PW1ADDUADgAAAAAAAAA4e0" << fixtures::plan(Realm::Albion, 0);
    QTest::addRow("Berserker, a line omitted")
        << "PW1XsNQAZCcAAAAx48"
        << fixtures::omitting(fixtures::locked(Realm::Midgard, 0, "20", 100, {20}), 1);
    QTest::addRow("a typed level")
        << "PW1YDDUADgAABEZg8Qc" << fixtures::withText(fixtures::plan(Realm::Midgard, 1), "33");
    QTest::addRow("a typed level with a fraction")
        << "PW1ADDUADgAAAAAAAACR6JQhh9"
        << fixtures::withText(fixtures::plan(Realm::Albion, 0), "7.25");
}

// A code of a plan with milestones keeps its meaning: Skald at 20 and Berserker at 30 on the
// road to a Berserker at 40.
void TestPlanCode::codesWithMilestonesKeepTheirMeaning() {
    const plancode::Reading reading =
        plancode::read("PWMX4agADCYQMAAArthqABQJCAgAAyT4AYxIQMAAAMlS");
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == fixtures::locked(Realm::Midgard, 0, "40", 12, {20, 5, 0, 0, 7}));
    QVERIFY(
        reading.milestones ==
        fixtures::milestonesOf({fixtures::locked(Realm::Midgard, 6, "20", 40, {10, 5, 0, 0, 3}),
                                fixtures::locked(Realm::Midgard, 0, "30", 99, {10, 5, 0, 0, 7})}));
}

// A plan without milestones keeps the very code it had before plans had milestones, and every
// code made then still opens the same plan, with no milestones.
void TestPlanCode::todaysCodesStayAsTheyAre() {
    QFETCH(QString, code);
    QFETCH(PlanSnapshot, plan);
    QCOMPARE(text(*plancode::write(plan, Milestones())), code);
    const plancode::Reading reading = plancode::read(code.toStdString());
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
    QVERIFY(reading.milestones.empty());
}

// A plan with milestones has a longer code of its own, read back as the same plan and the same
// milestones, their frames' hints as an opened plan shows them.
void TestPlanCode::roundTripWithMilestones() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(Milestones, milestones);
    const auto code = plancode::write(plan, milestones);
    QVERIFY(code);
    QVERIFY2(code->size() <= plancode::MaxLengthWithMilestones, code->c_str());
    QVERIFY(code->find_first_not_of(Alphabet) == std::string::npos);
    QVERIFY2(code->starts_with("PWM"), code->c_str());
    QVERIFY(code->size() > plancode::write(plan)->size());
    const plancode::Reading reading = plancode::read(*code);
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
    QVERIFY(reading.milestones == milestones);
}

// The writer lays a plan and its milestones out as docs/plan-formats.md says: the plan on
// screen as a plan alone, the count, then each milestone with a bit for another class.
void TestPlanCode::milestonesLaidOutAsDocumented() {
    Bits bits;
    bits.put(Healer, 6).plan(30, 15, {20, 10, 0}).put(2, 6);
    bits.put(0, 1).plan(10, 4, {5, 5, 0});
    // Armsman uses all eight slots.
    bits.put(1, 1).put(0, 6).plan(20, 9, {12, 0, 1, 1, 1, 1, 1, 1});
    const PlanSnapshot plan = fixtures::omitting(healer("30", 15, {20, 10}), 6);
    const Milestones milestones = fixtures::milestonesOf(
        {fixtures::omitting(healer("10", 4, {5, 5}), 6),
         fixtures::omitting(fixtures::locked(Realm::Albion, 0, "20", 9, {12}), 1)});
    QCOMPARE(text(*plancode::write(plan, milestones)), bits.code('M'));
    const plancode::Reading reading = plancode::read(bits.code('M').toStdString());
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(reading.milestones == milestones);
}

void TestPlanCode::longestCodesWithMilestones_data() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<Milestones>("milestones");
    QTest::addColumn<int>("length"); // 0: the plan has no code
    const PlanSnapshot armsman = fixtures::locked(Realm::Albion, 0, "30", 14, {30, 30});
    const PlanSnapshot healer = ::healer("30", 14, {30, 30, 30});
    // Armsman: 95 bits for the plan, 6 for the count and 90 for each milestone.
    QTest::addRow("Armsman, 11 milestones") << armsman << climbing(armsman, 11) << 188;
    QTest::addRow("Armsman, 12 milestones: none") << armsman << climbing(armsman, 12) << 0;
    // Healer: 60 bits and 55 a milestone, 195 characters of data for 20 of them.
    QTest::addRow("Healer, 19 milestones") << healer << climbing(healer, 19) << 192;
    QTest::addRow("Healer, 20 milestones, 201 characters: none")
        << healer << climbing(healer, 20) << 0;
    // A text of its own of twelve symbols takes 53 bits, the last one's six bits filled.
    QTest::addRow("200 characters")
        << fixtures::withText(healer, "30.000000000") << climbing(healer, 19) << 200;
    QTest::addRow("201 characters: none")
        << fixtures::withText(healer, "30.0000000000") << climbing(healer, 19) << 0;
    QTest::addRow("a plan without a code of its own")
        << fixtures::withText(healer, "far too long for any code") << climbing(healer, 1) << 0;
    QTest::addRow("a milestone without a code of its own")
        << healer
        << fixtures::milestonesOf({fixtures::withText(healer, "far too long for any code")}) << 0;
}

// The longest codes still read; one milestone more and the plan has none, and goes to a file.
void TestPlanCode::longestCodesWithMilestones() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(Milestones, milestones);
    QFETCH(int, length);
    const auto code = plancode::write(plan, milestones);
    if (length == 0) {
        QVERIFY2(!code, code ? code->c_str() : "");
        return;
    }
    QVERIFY(code);
    QCOMPARE(int(code->size()), length);
    const plancode::Reading reading = plancode::read(*code);
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(reading.milestones == milestones);
}

void TestPlanCode::badLongCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    const QString good = text(*plancode::write(
        fixtures::locked(Realm::Albion, 0, "30", 12, {30, 15, 0, 0, 5}),
        fixtures::milestonesOf({fixtures::locked(Realm::Albion, 0, "20", 31, {20, 7}),
                                fixtures::locked(Realm::Midgard, 0, "25", 14, {10})})));
    const QString damaged = "damaged";
    QTest::addRow("the version alone") << "PWM" << damaged;
    QTest::addRow("cut to the check") << good.left(6) << damaged;
    QTest::addRow("cut in half") << good.left(good.size() / 2) << damaged;
    QTest::addRow("cut before the check") << good.chopped(3) << damaged;
    QTest::addRow("cut short by one") << good.chopped(1) << damaged;
    QTest::addRow("one character more") << good + "A" << damaged;
    QTest::addRow("a character doubled") << QString(good).insert(20, good.at(20)) << damaged;
    QTest::addRow("a character left out") << QString(good).remove(20, 1) << damaged;
    QTest::addRow("a character mistyped")
        << QString(good).replace(20, 1, good.at(20) == 'x' ? 'y' : 'x') << damaged;
    QTest::addRow("two characters swapped")
        << QString(good).replace(20, 2, QString(good.at(21)) + good.at(20)) << damaged;
    QTest::addRow("check changed")
        << QString(good).replace(good.size() - 1, 1, good.endsWith('A') ? 'B' : 'A') << damaged;
    QTest::addRow("a space inside") << QString(good).insert(30, ' ') << "only letters";
    QTest::addRow("far too long") << good + QString(200, 'A')
                                  << "longer than any plan code (200 characters)";
    QTest::addRow("201 characters")
        << "PWM" + QString(198, 'A') << "longer than any plan code (200 characters)";
    QTest::addRow("a spare character of zero bits") << withCheck(good.chopped(3) + "A") << damaged;
    QTest::addRow("a spare character, fill bits set")
        << withCheck(good.chopped(3) + "B") << damaged;
    // Codes whose check is right but whose data no writer makes.
    Bits plan;
    plan.put(Healer, 6).plan(30, 15, {20, 10, 5});
    QTest::addRow("no milestones counted") << Bits(plan).put(0, 6).code('M') << damaged;
    QTest::addRow("fewer milestones than counted")
        << Bits(plan).put(2, 6).put(0, 1).plan(10, 4, {5, 5, 5}).code('M') << damaged;
    QTest::addRow("a milestone cut short")
        << Bits(plan).put(1, 6).put(0, 1).put(1, 1).put(100000, 19).code('M') << damaged;
    QTest::addRow("milestones out of level order") << Bits(plan)
                                                          .put(2, 6)
                                                          .put(0, 1)
                                                          .plan(20, 4, {5, 5, 5})
                                                          .put(0, 1)
                                                          .plan(10, 4, {5, 5, 5})
                                                          .code('M')
                                                   << damaged;
    QTest::addRow("two milestones at one level") << Bits(plan)
                                                        .put(2, 6)
                                                        .put(0, 1)
                                                        .plan(10, 4, {5, 5, 5})
                                                        .put(0, 1)
                                                        .plan(10, 9, {5, 5, 5})
                                                        .code('M')
                                                 << damaged;
    QTest::addRow("the plan's own class said as another")
        << Bits(plan).put(1, 6).put(1, 1).put(Healer, 6).plan(10, 4, {5, 5, 5}).code('M')
        << damaged;
    QTest::addRow("a milestone of no class")
        << Bits(plan).put(1, 6).put(1, 1).put(40, 6).plan(10, 4, {5, 5, 5}).code('M')
        << "names no class";
    QTest::addRow("a milestone the rules cannot reach")
        << Bits(plan).put(1, 6).put(0, 1).plan(10, 4, {5, 12, 5}).code('M')
        << "milestone at level 10 is not a plan the planner can reach. Augmentation stands at 12, "
           "above what level 10 allows";
    QTest::addRow("the plan on screen the rules cannot reach")
        << Bits()
               .put(Healer, 6)
               .plan(10, 15, {20, 10, 5})
               .put(1, 6)
               .put(0, 1)
               .plan(10, 4, {5, 5, 5})
               .code('M')
        << "does not hold a plan the planner can reach";
    QTest::addRow("a plan alone in the milestones' format") << Bits(plan).code('M') << damaged;
    QTest::addRow("milestones in a plan alone's format")
        << Bits(plan).put(1, 6).put(0, 1).plan(10, 4, {5, 5, 5}).code('1') << damaged;
}

// Every damaged or cut code of a plan with milestones is refused, with the reason in words.
void TestPlanCode::badLongCodes() {
    QFETCH(QString, code);
    QFETCH(QString, reason);
    const plancode::Reading reading = plancode::read(code.toStdString());
    QVERIFY(!reading.plan);
    QVERIFY(reading.milestones.empty());
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

void TestPlanCode::everyDamageToALongCodeIsCaught_data() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<Milestones>("milestones");
    const PlanSnapshot berserker =
        fixtures::locked(Realm::Midgard, 0, "44", 150, {30, 12, 0, 0, 9, 2});
    QTest::addRow("three milestones, two classes")
        << berserker
        << fixtures::milestonesOf(
               {fixtures::locked(Realm::Midgard, 0, "20", 31, {20, 7}),
                fixtures::locked(Realm::Midgard, 6, "30", 2, {25, 10, 0, 0, 9}),
                fixtures::locked(Realm::Midgard, 0, "40", 3, {30, 12, 0, 0, 9})});
    const PlanSnapshot armsman = fixtures::locked(Realm::Albion, 0, "30", 14, {30, 30});
    QTest::addRow("the longest of an Armsman") << armsman << climbing(armsman, 11);
    const PlanSnapshot healer = ::healer("30", 14, {30, 30, 30});
    QTest::addRow("200 characters")
        << fixtures::withText(healer, "30.000000000") << climbing(healer, 19);
}

// Every single mistyped, missing or extra character, every swap of two neighbours and every cut
// of a long code is refused: none reads as another plan.
void TestPlanCode::everyDamageToALongCodeIsCaught() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(Milestones, milestones);
    const std::string good = plancode::write(plan, milestones).value_or("");
    QVERIFY(good.size() > plancode::MaxLength);
    QVERIFY(plancode::read(good).plan);
    const auto refused = [](const std::string &code) {
        const plancode::Reading reading = plancode::read(code);
        return !reading.plan && reading.milestones.empty();
    };
    for (std::size_t at = 0; at < good.size(); ++at) {
        QVERIFY2(refused(good.substr(0, at)), good.substr(0, at).c_str());
        QVERIFY2(refused(std::string(good).erase(at, 1)), qPrintable(QString::number(at)));
        if (at + 1 < good.size() && good[at] != good[at + 1]) {
            std::string swapped = good;
            std::swap(swapped[at], swapped[at + 1]);
            QVERIFY2(refused(swapped), swapped.c_str());
        }
        for (char c : Alphabet) {
            QVERIFY2(refused(std::string(good).insert(at, 1, c)), qPrintable(QString::number(at)));
            if (c == good[at])
                continue;
            std::string typo = good;
            typo[at] = c;
            QVERIFY2(refused(typo), typo.c_str());
        }
    }
}

// The check of every code of up to 200 characters changes with any one character mistyped and
// with any two neighbours swapped, whatever the code holds. The CRC is linear over the bits:
// how a change moves the check depends only on the exclusive or of the old and the new
// characters and on how far before the check it lies, not on the rest of the code, so that a
// body of zero bytes of the longest length stands for every code.
void TestPlanCode::theCheckCatchesEveryTypoAndSwap() {
    const qsizetype body = qsizetype(plancode::MaxLengthWithMilestones) - 3;
    std::set<char> changes;
    for (char a : Alphabet)
        for (char b : Alphabet)
            if (a != b)
                changes.insert(char(a ^ b));
    const QByteArray zeros(body, '\0');
    const std::uint32_t unchanged = checkOf(zeros);
    for (qsizetype at = 0; at < body; ++at) {
        for (char change : changes) {
            QByteArray typo = zeros;
            typo[at] = change;
            QVERIFY2(checkOf(typo) != unchanged, qPrintable(QString::number(at)));
            if (at + 1 < body) {
                typo[at + 1] = change;
                QVERIFY2(checkOf(typo) != unchanged, qPrintable(QString::number(at)));
            }
        }
    }
}

void TestPlanCode::longCodeInAText_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("reason"); // the refusal's words; empty: the long code opens
    const QString code =
        text(*plancode::write(fixtures::locked(Realm::Albion, 0, "50", 40, {50, 45, 0, 0, 44, 30}),
                              climbing(fixtures::locked(Realm::Albion, 0, "50", 40, {5, 5}), 10)));
    QVERIFY(code.size() > 160);
    const QString other = QStringLiteral("PW1ADDUADgAAAAAAAAA4e0");
    QTest::addRow("alone") << code << "";
    QTest::addRow("in a chat line") << "my armsman, the whole road: " + code + " enjoy"
                                    << "";
    QTest::addRow("a summary's last line") << "Planwick plan\nPlan code: " + code + "\n"
                                           << "";
    QTest::addRow("a link's fragment") << "https://example.org/planner/#" + code << "";
    QTest::addRow("an escaped link") << "https://example.org/?q=%23" + code << "";
    QTest::addRow("twice the same") << code + " " + code << "";
    QTest::addRow("after a damaged one") << code.chopped(1) + " no: " + code << "";
    QTest::addRow("cut in a chat line") << "my armsman: " + code.chopped(1) + " enjoy"
                                        << "damaged";
    QTest::addRow("beside the code of another plan") << code + " or " + other << "more than one";
    QTest::addRow("glued to more letters") << code + QString(10, 'A') << "damaged";
    QTest::addRow("glued to a long word") << code + QString(200, 'A') << "longer than any";
}

// A long code is found wherever a code is found, and opens with its milestones.
void TestPlanCode::longCodeInAText() {
    QFETCH(QString, input);
    QFETCH(QString, reason);
    const QByteArray bytes = input.toUtf8();
    const auto found = plancode::find(std::string_view(bytes.constData(), bytes.size()));
    QVERIFY(found);
    if (!reason.isEmpty()) {
        QVERIFY(!found->plan);
        QVERIFY2(text(found->problem).contains(reason), found->problem.c_str());
        return;
    }
    QVERIFY2(found->plan, found->problem.c_str());
    QCOMPARE(found->milestones.size(), 10);
}

QTEST_GUILESS_MAIN(TestPlanCode)
#include "tst_plancode.moc"

#include "plancode.h"
#include "planfixtures.h"

#include <QTest>

#include <set>

namespace {

QString text(const std::string &s) {
    return QString::fromStdString(s);
}

const std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// A code's body with the check docs/plan-formats.md describes, so that a test can make codes
// whose only fault is in their data.
QString withCheck(const QString &body) {
    const QByteArray bytes = body.toLatin1();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    const std::uint32_t check = ~crc & 0x3FFFFu;
    QString code = body;
    for (int shift = 12; shift >= 0; shift -= 6)
        code += QLatin1Char(Alphabet[(check >> shift) & 0x3Fu]);
    return code;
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

QTEST_GUILESS_MAIN(TestPlanCode)
#include "tst_plancode.moc"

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

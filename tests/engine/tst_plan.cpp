#include "ledger.h"
#include "memoryview.h"
#include "numbertext.h"
#include "plan.h"

#include <QTest>

#include <memory>
#include <random>

Q_DECLARE_METATYPE(Currency)

namespace {

const Currency Multipliers[] = {"1"_cy, "1.5"_cy, "2"_cy, "2.2"_cy, "2.5"_cy};

// A plan on an in-memory view, optionally started at a given level and points.
struct Fixture {
    MemoryView view;
    Plan plan;

    explicit Fixture(Currency multiplier, Currency level = "5"_cy, int points = 14)
        : plan(view, level, static_cast<std::int16_t>(points)) {
        view.level = level.toText();
        view.points = std::to_string(points);
        plan.setPointsMultiplier(multiplier);
    }

    void type(const std::string &text) { view.level = text; }
    void climbTo(const std::string &levelText) {
        while (view.level != levelText && plan.level() < "50"_cy)
            plan.LevelUp();
    }
    int value(int slot) const { return std::stoi(view.skills.at(slot)); }
};

QString text(const std::string &s) {
    return QString::fromStdString(s);
}

} // namespace

class TestPlan : public QObject {
    Q_OBJECT

private slots:
    void startsAsDesigned();
    void grants_data();
    void grants();
    void totalsAfterClimbs_data();
    void totalsAfterClimbs();
    void climbAndDescentReturnToStart_data();
    void climbAndDescentReturnToStart();
    void stepDownRefusals_data();
    void stepDownRefusals();
    void refusalCaptionAndRestore();
    void linesAtTheLevelComeDownFirst();
    void fiveStepSeries();
    void typedLevels();
    void skillSteps();
    void skillCapFollowsLevelText();
    void toggleSkillLine();
    void clearPlanResetsEverything();
    void calculateLevel_data();
    void calculateLevel();
    void randomWalkKeepsTheLedger();
};

void TestPlan::startsAsDesigned() {
    Fixture f("2"_cy);
    QCOMPARE(f.plan.level(), "5"_cy);
    QCOMPARE(f.plan.points(), 14);
    QCOMPARE(text(f.view.level), "5");
    QCOMPARE(text(f.view.points), "14");
    QVERIFY(f.view.entryOpen);
    for (int i = 0; i < PlanView::SkillLines; ++i) {
        QCOMPARE(text(f.view.skills[i]), "1");
        QVERIFY(f.view.active[i]);
        QCOMPARE(f.view.tips[i], PlanView::FrameTip::None);
    }
    QVERIFY(!f.view.timerRunning);
}

void TestPlan::grants_data() {
    QTest::addColumn<Currency>("multiplier");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("grant");
    const char *levels[] = {"6", "7", "40", "40.5", "41", "41.5", "49.5", "50"};
    const int table[5][8] = {{6, 7, 40, 20, 41, 20, 24, 50},
                             {9, 10, 60, 30, 61, 30, 36, 75},
                             {12, 14, 80, 40, 82, 41, 49, 100},
                             {13, 15, 88, 44, 90, 45, 53, 110},
                             {15, 17, 100, 50, 102, 51, 61, 125}};
    for (int m = 0; m < 5; ++m)
        for (int l = 0; l < 8; ++l)
            QTest::addRow("x%s to %s", Multipliers[m].toText().c_str(), levels[l])
                << Multipliers[m] << QString(levels[l]) << table[m][l];
}

void TestPlan::grants() {
    QFETCH(Currency, multiplier);
    QFETCH(QString, to);
    QFETCH(int, grant);
    Fixture f(multiplier);
    int before = f.plan.points();
    while (text(f.view.level) != to) {
        before = f.plan.points();
        f.plan.LevelUp();
    }
    QCOMPARE(f.plan.points() - before, grant);
    QCOMPARE(text(f.view.points), QString::number(f.plan.points()));
}

void TestPlan::totalsAfterClimbs_data() {
    QTest::addColumn<Currency>("multiplier");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("points");
    const int table[5][3] = {
        {20, 54, 209}, {23, 73, 303}, {26, 94, 404}, {27, 100, 437}, {29, 113, 498}};
    const char *levels[] = {"6", "10", "20"};
    for (int m = 0; m < 5; ++m)
        for (int l = 0; l < 3; ++l)
            QTest::addRow("x%s at %s", Multipliers[m].toText().c_str(), levels[l])
                << Multipliers[m] << QString(levels[l]) << table[m][l];
    QTest::addRow("x1 at 40") << "1"_cy
                              << "40" << 819;
    QTest::addRow("x1 at 40.5") << "1"_cy
                                << "40.5" << 839;
    QTest::addRow("x1 at 41") << "1"_cy
                              << "41" << 880;
}

void TestPlan::totalsAfterClimbs() {
    QFETCH(Currency, multiplier);
    QFETCH(QString, at);
    QFETCH(int, points);
    Fixture f(multiplier);
    f.climbTo(at.toStdString());
    QCOMPARE(text(f.view.level), at);
    QCOMPARE(f.plan.points(), points);
}

void TestPlan::climbAndDescentReturnToStart_data() {
    QTest::addColumn<Currency>("multiplier");
    for (Currency m : Multipliers)
        QTest::addRow("x%s", m.toText().c_str()) << m;
}

// From every level a climb reaches, stepping down all the way gives back 5 and 14, each step
// taking back what the matching step up granted; from 50 that is 20 half and 35 whole steps.
void TestPlan::climbAndDescentReturnToStart() {
    QFETCH(Currency, multiplier);
    Fixture climb(multiplier);
    std::vector<std::int16_t> pointsAt{climb.plan.points()};
    while (climb.plan.level() < "50"_cy) {
        climb.plan.LevelUp();
        pointsAt.push_back(climb.plan.points());
        QCOMPARE(std::int64_t{climb.plan.points()},
                 14 + ledger::grantsUpTo(climb.plan.level(), multiplier));
    }
    QCOMPARE(pointsAt.size(), std::size_t(56));
    QVERIFY(climb.plan.points() < 4000);

    for (std::size_t top = 1; top < pointsAt.size(); ++top) {
        Fixture f(multiplier);
        for (std::size_t i = 0; i < top; ++i)
            f.plan.LevelUp();
        for (std::size_t i = top; i-- > 0;) {
            f.plan.LevelDown();
            QCOMPARE(f.plan.points(), pointsAt[i]);
        }
        QCOMPARE(f.plan.level(), "5"_cy);
        QCOMPARE(text(f.view.level), "5");
        QCOMPARE(text(f.view.points), "14");
        QCOMPARE(f.view.timerStarts, 0);
    }
}

void TestPlan::stepDownRefusals_data() {
    QTest::addColumn<Currency>("multiplier");
    QTest::addColumn<Currency>("level");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<Currency>("newLevel");
    QTest::addColumn<int>("newPoints");
    QTest::addRow("x1.5 at 7 with 10: 10.5 needed") << "1.5"_cy
                                                    << "7"_cy << 10 << true << "7"_cy << 10;
    QTest::addRow("x1.5 at 7 with 11") << "1.5"_cy
                                       << "7"_cy << 11 << false << "6"_cy << 1;
    QTest::addRow("x2.5 at 40.5 with 30") << "2.5"_cy
                                          << "40.5"_cy << 30 << true << "40.5"_cy << 30;
    QTest::addRow("x2.5 at 40.5 with 50") << "2.5"_cy
                                          << "40.5"_cy << 50 << false << "40"_cy << 0;
    QTest::addRow("x2.5 at 41 with 100: 102.5 needed") << "2.5"_cy
                                                       << "41"_cy << 100 << true << "41"_cy << 100;
    QTest::addRow("x2.5 at 41 with 103") << "2.5"_cy
                                         << "41"_cy << 103 << false << "40.5"_cy << 1;
    QTest::addRow("at 5 nothing, no refusal") << "2"_cy
                                              << "5"_cy << 0 << false << "5"_cy << 0;
}

void TestPlan::stepDownRefusals() {
    QFETCH(Currency, multiplier);
    QFETCH(Currency, level);
    QFETCH(int, points);
    QFETCH(bool, refused);
    QFETCH(Currency, newLevel);
    QFETCH(int, newPoints);
    Fixture f(multiplier, level, points);
    f.plan.LevelDown();
    QCOMPARE(f.plan.level(), newLevel);
    QCOMPARE(f.plan.points(), newPoints);
    QCOMPARE(text(f.view.level), text(newLevel.toText()));
    QCOMPARE(f.view.timerRunning, refused);
    QCOMPARE(text(f.view.points), refused ? QString("Free Up Points") : QString::number(newPoints));
    QVERIFY(!f.view.entryOpen);
}

void TestPlan::refusalCaptionAndRestore() {
    Fixture f("2"_cy, "10"_cy, 5);
    f.plan.LevelDown();
    QCOMPARE(text(f.view.points), "Free Up Points");
    QVERIFY(f.view.timerRunning);
    f.plan.RestorePointsCaption();
    QCOMPARE(text(f.view.points), "5");
    QVERIFY(!f.view.timerRunning);

    // A successful change shows the points at once; the tick then only repeats them.
    f.plan.LevelDown();
    f.plan.RaiseSkill(0);
    QCOMPARE(text(f.view.points), "3");
    f.plan.RestorePointsCaption();
    QCOMPARE(text(f.view.points), "3");
}

void TestPlan::linesAtTheLevelComeDownFirst() {
    {
        Fixture f("1"_cy, "10"_cy, 0);
        f.view.skills[3] = "10";
        f.plan.LevelDown();
        QCOMPARE(f.value(3), 9);
        QCOMPARE(f.plan.level(), "9"_cy);
        QCOMPARE(f.plan.points(), 0);
        QVERIFY(!f.view.timerRunning);
    }
    {
        // The lowering stays done when the step is then refused.
        Fixture f("2"_cy, "10"_cy, 5);
        f.view.skills[0] = "10";
        f.view.skills[1] = "8";
        f.plan.LevelDown();
        QCOMPARE(f.value(0), 9);
        QCOMPARE(f.value(1), 8);
        QCOMPARE(f.plan.level(), "10"_cy);
        QCOMPARE(f.plan.points(), 15);
        QCOMPARE(text(f.view.points), "Free Up Points");
        f.plan.RestorePointsCaption();
        QCOMPARE(text(f.view.points), "15");
    }
    {
        // At 5 a line at 5 is not lowered.
        Fixture f("2"_cy);
        f.view.skills[2] = "5";
        f.plan.LevelDown();
        QCOMPARE(f.value(2), 5);
        QCOMPARE(f.plan.points(), 14);
        QVERIFY(!f.view.timerRunning);
        QVERIFY(!f.view.entryOpen);
    }
}

void TestPlan::fiveStepSeries() {
    Fixture f("2"_cy);
    f.climbTo("38");
    f.plan.LevelUpFive();
    QCOMPARE(text(f.view.level), "41.5");
    const int atTop = f.plan.points();
    f.plan.LevelDownFive();
    QCOMPARE(text(f.view.level), "38");
    f.plan.LevelUpFive();
    QCOMPARE(f.plan.points(), atTop);

    // With x1 at 41.5 and 70 points the steps take 20 and 41, then the third needs 20 of the
    // 9 left: it and the two after it are refused.
    Fixture g("1"_cy, "41.5"_cy, 70);
    g.plan.LevelDownFive();
    QCOMPARE(text(g.view.level), "40.5");
    QCOMPARE(g.plan.points(), 9);
    QCOMPARE(g.view.timerStarts, 3);

    Fixture top("2"_cy, "50"_cy, 100);
    top.plan.LevelUpFive();
    QCOMPARE(top.plan.level(), "50"_cy);
    QCOMPARE(top.plan.points(), 100);
    QVERIFY(!top.view.entryOpen);
}

void TestPlan::typedLevels() {
    {
        Fixture f("1"_cy);
        f.type("20");
        f.plan.LevelUp();
        QCOMPARE(text(f.view.level), "21");
        QCOMPARE(f.plan.points(), 35);
        QVERIFY(!f.view.entryOpen);
    }
    {
        Fixture f("1"_cy);
        f.type("20");
        f.plan.LevelDown();
        QCOMPARE(f.plan.level(), "20"_cy);
        QCOMPARE(text(f.view.level), "20");
        QCOMPARE(f.plan.points(), 14);
        QCOMPARE(text(f.view.points), "Free Up Points");
        QVERIFY(!f.view.entryOpen);
    }
    for (const char *bound : {"50", "5"}) {
        Fixture f("1"_cy);
        f.type(bound);
        f.plan.LevelUp();
        QCOMPARE(text(f.view.level), "6");
        QCOMPARE(f.plan.points(), 20);
    }
    {
        // More than four places round half to even when adopted: 20.00005 becomes 20.
        Fixture f("1"_cy);
        f.type("20.00005");
        f.plan.LevelUp();
        QCOMPARE(text(f.view.level), "21");
    }
    for (const char *junk : {"abc", "", "1e3", " 7"}) {
        for (bool up : {true, false}) {
            Fixture f("1"_cy);
            f.plan.ToggleSkillLine(6);
            f.type(junk);
            up ? f.plan.LevelUp() : f.plan.LevelDown();
            QCOMPARE(text(f.view.level), "5");
            QCOMPARE(f.plan.points(), 14);
            QVERIFY(f.view.entryOpen);
            QVERIFY(f.view.active[6]);
        }
    }
}

void TestPlan::skillSteps() {
    Fixture f("2"_cy);
    const int expected[][2] = {{2, 12}, {3, 9}, {4, 5}, {5, 0}, {5, 0}};
    for (const auto &step : expected) {
        f.plan.RaiseSkill(4);
        QCOMPARE(f.value(4), step[0]);
        QCOMPARE(f.plan.points(), step[1]);
        QCOMPARE(text(f.view.points), QString::number(step[1]));
        QVERIFY(!f.view.entryOpen);
    }

    Fixture five("2"_cy);
    five.plan.RaiseSkillFive(0);
    QCOMPARE(five.value(0), 5);
    QCOMPARE(five.plan.points(), 0);
    five.plan.LowerSkill(0);
    QCOMPARE(five.value(0), 4);
    QCOMPARE(five.plan.points(), 5);

    Fixture down("2"_cy, "20"_cy, 0);
    down.view.skills[1] = "7";
    down.view.skills[2] = "3";
    down.plan.LowerSkillFive(1);
    QCOMPARE(down.value(1), 2);
    QCOMPARE(down.plan.points(), 25);
    down.plan.LowerSkillFive(2);
    QCOMPARE(down.value(2), 1);
    QCOMPARE(down.plan.points(), 30);

    Fixture atOne("2"_cy);
    atOne.plan.LowerSkill(0);
    QCOMPARE(atOne.value(0), 1);
    QCOMPARE(atOne.plan.points(), 14);
    QVERIFY(!atOne.view.entryOpen);

    Fixture halfLevel("2"_cy, "40.5"_cy, 100);
    halfLevel.view.skills[5] = "39";
    halfLevel.plan.RaiseSkill(5);
    halfLevel.plan.RaiseSkill(5);
    QCOMPARE(halfLevel.value(5), 40);
    QCOMPARE(halfLevel.plan.points(), 60);

    Fixture whole("2"_cy, "41"_cy, 100);
    whole.view.skills[5] = "39";
    whole.plan.RaiseSkill(5);
    whole.plan.RaiseSkill(5);
    QCOMPARE(whole.value(5), 41);
    QCOMPARE(whole.plan.points(), 19);
}

void TestPlan::skillCapFollowsLevelText() {
    Fixture f("1"_cy);
    f.type("3");
    for (int i = 0; i < 3; ++i)
        f.plan.RaiseSkill(0);
    QCOMPARE(f.value(0), 3);
    QCOMPARE(f.plan.points(), 9);
    QCOMPARE(text(f.view.level), "3");
    QVERIFY(!f.view.entryOpen);

    for (const char *junk : {"", "abc"}) {
        Fixture g("1"_cy);
        g.type(junk);
        g.plan.RaiseSkill(0);
        QCOMPARE(g.value(0), 1);
        QCOMPARE(g.plan.points(), 14);
        QVERIFY(!g.view.entryOpen);
    }
}

void TestPlan::toggleSkillLine() {
    Fixture f("2"_cy, "10"_cy, 0);
    f.view.entryOpen = true;
    f.view.skills[2] = "6";
    f.plan.ToggleSkillLine(2);
    QCOMPARE(f.value(2), 1);
    QCOMPARE(f.plan.points(), 20);
    QVERIFY(!f.view.active[2]);
    QCOMPARE(f.view.tips[2], PlanView::FrameTip::Activate);
    QVERIFY(!f.view.entryOpen);

    // Omitting a line at 1 moves nothing and leaves the entry open.
    Fixture g("2"_cy);
    g.plan.ToggleSkillLine(7);
    QVERIFY(!g.view.active[7]);
    QVERIFY(g.view.entryOpen);
    QCOMPARE(g.plan.points(), 14);

    g.plan.ResetSkillTips();
    QCOMPARE(g.view.tips[7], PlanView::FrameTip::Omit);
    QVERIFY(!g.view.active[7]);

    g.plan.ToggleSkillLine(7);
    QVERIFY(g.view.active[7]);
    QCOMPARE(g.view.tips[7], PlanView::FrameTip::Omit);
    QCOMPARE(g.value(7), 1);
    QVERIFY(g.view.entryOpen);
}

void TestPlan::clearPlanResetsEverything() {
    Fixture f("2.2"_cy);
    f.plan.LevelUpFive();
    f.plan.RaiseSkillFive(1);
    f.plan.ToggleSkillLine(3);
    f.plan.LevelDown(); // leaves a refusal pending or a step done; either way ClearPlan wins
    f.plan.ClearPlan();
    QCOMPARE(f.plan.level(), "5"_cy);
    QCOMPARE(f.plan.points(), 14);
    QCOMPARE(text(f.view.level), "5");
    QCOMPARE(text(f.view.points), "14");
    QVERIFY(f.view.entryOpen);
    for (int i = 0; i < PlanView::SkillLines; ++i) {
        QCOMPARE(text(f.view.skills[i]), "1");
        QVERIFY(f.view.active[i]);
    }
    QCOMPARE(f.view.tips[3], PlanView::FrameTip::Omit);
    QCOMPARE(f.plan.pointsMultiplier(), "2.2"_cy);
}

void TestPlan::calculateLevel_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Currency>("multiplier");
    QTest::addColumn<QString>("level"); // empty: rejected, the plan is cleared
    QTest::addColumn<int>("points");    // -1: not given, compared with clicks on "+"
    QTest::addRow("12 at x2") << "12"
                              << "2"_cy
                              << "12" << 140;
    QTest::addRow("40.5 at x1") << "40.5"
                                << "1"_cy
                                << "40.5" << 839;
    QTest::addRow("41.5 at x1") << "41.5"
                                << "1"_cy
                                << "41.5" << 900;
    QTest::addRow("20 at x2") << "20"
                              << "2"_cy
                              << "20" << 404;
    QTest::addRow("50 at x2") << "50"
                              << "2"_cy
                              << "50" << -1;
    QTest::addRow("6 at x1.5") << "6"
                               << "1.5"_cy
                               << "6" << 23;
    QTest::addRow("45") << "45"
                        << "2.2"_cy
                        << "45" << -1;
    QTest::addRow("0045 is 45") << "0045"
                                << "2.2"_cy
                                << "45" << -1;
    QTest::addRow("49.5") << "49.5"
                          << "2.5"_cy
                          << "49.5" << -1;
    for (const char *rejected :
         {"5", "4", "0", "51", "50.5", "-6", "045", "41.0", "41.50", "6.5", "abc", "", " 12"})
        QTest::addRow("reject '%s'", rejected) << rejected << "2"_cy
                                               << "" << 14;
}

void TestPlan::calculateLevel() {
    QFETCH(QString, typed);
    QFETCH(Currency, multiplier);
    QFETCH(QString, level);
    QFETCH(int, points);
    Fixture f(multiplier);
    f.type(typed.toStdString());
    f.plan.CalculateLevel();
    if (level.isEmpty()) {
        QCOMPARE(text(f.view.level), "5");
        QCOMPARE(f.plan.points(), 14);
        QVERIFY(f.view.entryOpen);
        return;
    }
    QCOMPARE(text(f.view.level), level);
    QVERIFY(!f.view.entryOpen);
    QCOMPARE(text(f.view.points), QString::number(f.plan.points()));

    Fixture clicks(multiplier);
    int runs = 0;
    while (text(clicks.view.level) != level) {
        clicks.plan.LevelUp();
        ++runs;
    }
    QCOMPARE(f.plan.points(), clicks.plan.points());
    if (points >= 0)
        QCOMPARE(f.plan.points(), points);
    const Currency target = numberOfText(level.toStdString())->toCurrency();
    const std::int64_t expectedRuns =
        target <= "40"_cy ? (target - "5"_cy).floor() : 35 + ((target - "40"_cy) * "2"_cy).floor();
    QCOMPARE(runs, expectedRuns);
}

// Thousands of seeded clicks (no typed levels): after each, the points are never negative, no
// line stands above what the level allows, and the points left plus the points spent on the
// lines are the 14 of a fresh plan plus the grants of the levels climbed.
void TestPlan::randomWalkKeepsTheLedger() {
    std::mt19937 random(1222);
    for (Currency m : Multipliers) {
        Fixture f(m);
        std::uniform_int_distribution<int> op(0, 99);
        std::uniform_int_distribution<int> slot(0, 7);
        for (int step = 0; step < 6000; ++step) {
            const int r = op(random);
            const int i = slot(random);
            // The omitted look disables a line's four buttons.
            const bool buttons = f.view.active[i];
            if (r < 18)
                f.plan.LevelUp();
            else if (r < 30)
                f.plan.LevelDown();
            else if (r < 34)
                f.plan.LevelUpFive();
            else if (r < 38)
                f.plan.LevelDownFive();
            else if (r < 60 && buttons)
                f.plan.RaiseSkill(i);
            else if (r < 72 && buttons)
                f.plan.LowerSkill(i);
            else if (r < 78 && buttons)
                f.plan.RaiseSkillFive(i);
            else if (r < 83 && buttons)
                f.plan.LowerSkillFive(i);
            else if (r < 83)
                continue;
            else if (r < 89)
                f.plan.ToggleSkillLine(i);
            else if (r < 92)
                f.plan.RestorePointsCaption();
            else if (r < 94)
                f.plan.ResetSkillTips();
            else if (r < 95)
                f.plan.ClearPlan();
            else if (f.view.entryOpen)
                f.plan.CalculateLevel();

            QVERIFY(f.plan.points() >= 0);
            QCOMPARE(text(f.view.level), text(f.plan.level().toText()));
            std::int64_t spent = 0;
            for (int s = 0; s < PlanView::SkillLines; ++s) {
                const int v = f.value(s);
                QVERIFY2(v >= 1 && v <= f.plan.level().floor(), qPrintable(QString::number(v)));
                if (!f.view.active[s])
                    QCOMPARE(v, 1);
                spent += ledger::spentOn(v);
            }
            QCOMPARE(f.plan.points() + spent, 14 + ledger::grantsUpTo(f.plan.level(), m));
            const bool showsPoints = f.view.points == std::to_string(f.plan.points());
            QVERIFY(showsPoints || (f.view.timerRunning && f.view.points == "Free Up Points"));
        }
    }
}

QTEST_GUILESS_MAIN(TestPlan)
#include "tst_plan.moc"

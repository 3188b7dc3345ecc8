/*
 * Drives the planner through its public calls and checks what it tells its view. A fixture joins a
 * plan to a recording view, sets the points multiplier and can start at a given level and points;
 * the tests then step levels, type them, raise and lower skill lines, and compare the plan's own
 * numbers with the texts the view was given. Small cases have their results written out; climbs,
 * typed targets and a long random walk are held against totals the ledger works out separately or
 * against a second plan reached by single steps. Levels, lines and points are tied by a balance:
 * points left plus points spent on lines equal the starting 14 plus the grants of the levels
 * climbed.
 */
#include "decimalcomma.h"
#include "ledger.h"
#include "numbertext.h"
#include "plan.h"
#include "recordingview.h"

#include <QTest>

#include <memory>
#include <optional>
#include <random>

Q_DECLARE_METATYPE(Currency)

namespace {

// The rows of the tables in grants_data() and totalsAfterClimbs_data() follow this order, so a
// change here must be made there as well.
const Currency Multipliers[] = {"1"_cy, "1.5"_cy, "2"_cy, "2.2"_cy, "2.5"_cy};

// A plan told to a recording view, optionally started at a given level and points.
struct Fixture {
    // Declared before the plan, which is handed its address: members are built in this order and
    // destroyed in reverse, so the view outlives the plan.
    RecordingView view;
    Plan plan;

    explicit Fixture(Currency multiplier, Currency level = Currency::fromWhole(5), int points = 14)
        : plan(&view, level, static_cast<std::int16_t>(points)) {
        // The view's own defaults are 5 and 14, so a fixture started elsewhere sets both texts to
        // match.
        view.level = level.toText();
        view.points = std::to_string(points);
        plan.setPointsMultiplier(multiplier);
    }

    // What the user types shows in the box as the plan takes it.
    void type(const std::string &text) {
        // Set by hand because typing changes the box itself. Later checks of view.level find this
        // text unless the plan tells the view another.
        view.level = text;
        plan.setLevelText(text);
    }
    // A plan that stands as it would after steps the case does not need to take.
    void setValue(int slot, const std::string &text) {
        // Changes one value through the saved state and leaves level and points alone, so no
        // points are charged for it. The tests read the value back through the view, so restore()
        // has to pass it on.
        PlanState state = plan.state();
        state.values.at(static_cast<std::size_t>(slot)) = text;
        plan.restore(state);
    }
    void openEntry() {
        PlanState state = plan.state();
        state.entryOpen = true;
        plan.restore(state);
    }
    void climbTo(const std::string &levelText) {
        // The text must be one that a climb shows, such as 40.5. If it is not, the second
        // condition ends the loop at 50, where further steps change nothing.
        while (view.level != levelText && plan.level() < "50"_cy)
            plan.LevelUp();
    }
    // std::stoi takes the leading whole number, so 39.5 would come back as 39; tests with
    // fractions compare the text instead. It throws where the text does not begin with a number.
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
    void fiveStepSeries_data();
    void fiveStepSeries();
    void typedLevels_data();
    void typedLevels();
    void skillSteps_data();
    void skillSteps();
    void loweredValueText_data();
    void loweredValueText();
    void skillCapFollowsLevelText();
    void toggleSkillLine();
    void clearPlanResetsEverything();
    void calculateLevel_data();
    void calculateLevel();
    void randomWalkKeepsTheLedger();
};

void TestPlan::startsAsDesigned() {
    // The recording view starts with these same texts, so the checks on it show that building the
    // plan and setting the multiplier told it nothing different.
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
    // Rows are multipliers, columns the levels above. A whole level grants level times multiplier,
    // rounded down: 41 at 1.5 is 61.5, giving 61. A half level grants half the product for the
    // whole level below it, also rounded down: 49.5 at 2.2 is 49 x 2.2 / 2 = 53.9, giving 53.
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
    // The points are noted anew ahead of each step, so after the loop the difference is the last
    // grant alone. The target must be a level that a climb reaches; otherwise the loop would not
    // end, as steps at 50 change nothing.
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
    // Each grant is rounded down by itself, not the sum: x2.2 to 10 gives 13 + 15 + 17 + 19 + 22 =
    // 86, so 100 with the starting 14, whereas 2.2 times 40 is 88.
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
    // Entry i is what the plan holds after i steps up, starting with 14 at level 5.
    std::vector<std::int16_t> pointsAt{climb.plan.points()};
    while (climb.plan.level() < "50"_cy) {
        climb.plan.LevelUp();
        pointsAt.push_back(climb.plan.points());
        QCOMPARE(std::int64_t{climb.plan.points()},
                 14 + ledger::grantsUpTo(climb.plan.level(), multiplier));
    }
    // The start, 35 whole steps from 5 to 40 and 20 half steps from 40 to 50.
    QCOMPARE(pointsAt.size(), std::size_t(56));
    QVERIFY(climb.plan.points() < 4000);

    for (std::size_t top = 1; top < pointsAt.size(); ++top) {
        Fixture f(multiplier);
        for (std::size_t i = 0; i < top; ++i)
            f.plan.LevelUp();
        // The index is lowered before the body runs, so the first step down from height top is
        // compared with pointsAt[top - 1] and the last with pointsAt[0].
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
    // A step down needs the unrounded product but takes back the rounded one. At 7 with x1.5 that
    // is 10.5 needed and 10 taken: 10 points are refused, 11 leave 1. At 41 with x2.5 it is 102.5
    // needed and 102 taken, so 103 leave 1.
    QTest::addRow("x1.5 at 7 with 10: 10.5 needed") << "1.5"_cy
                                                    << "7"_cy << 10 << true << "7"_cy << 10;
    QTest::addRow("x1.5 at 7 with 11") << "1.5"_cy
                                       << "7"_cy << 11 << false << "6"_cy << 1;
    QTest::addRow("x2.5 at 40.5 with 30") << "2.5"_cy
                                          << "40.5"_cy << 30 << true << "40.5"_cy << 30;
    // A half level takes half: 40 x 2.5 / 2 = 50, which 50 points just cover, while 30 do not.
    QTest::addRow("x2.5 at 40.5 with 50") << "2.5"_cy
                                          << "40.5"_cy << 50 << false << "40"_cy << 0;
    QTest::addRow("x2.5 at 41 with 100: 102.5 needed") << "2.5"_cy
                                                       << "41"_cy << 100 << true << "41"_cy << 100;
    QTest::addRow("x2.5 at 41 with 103") << "2.5"_cy
                                         << "41"_cy << 103 << false << "40.5"_cy << 1;
    // Level 5 is the bottom. A step down there does nothing and is no refusal, even with 0 points.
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
    // A refused step replaces the number on show with the caption, though the plan still holds its
    // points.
    QCOMPARE(text(f.view.points), refused ? QString("Free Up Points") : QString::number(newPoints));
    QVERIFY(!f.view.entryOpen);
}

void TestPlan::refusalCaptionAndRestore() {
    Fixture f("2"_cy, "10"_cy, 5);
    // The step from 10 at x2 needs 20 points and 5 are there.
    f.plan.LevelDown();
    QCOMPARE(text(f.view.points), "Free Up Points");
    QVERIFY(f.view.timerRunning);
    f.plan.RestorePointsCaption();
    QCOMPARE(text(f.view.points), "5");
    QVERIFY(!f.view.timerRunning);

    // A successful change shows the points at once; the tick then only repeats them.
    f.plan.LevelDown();
    // Raising a line from 1 to 2 costs 2 of the 5 points.
    f.plan.RaiseSkill(0);
    QCOMPARE(text(f.view.points), "3");
    f.plan.RestorePointsCaption();
    QCOMPARE(text(f.view.points), "3");
}

void TestPlan::linesAtTheLevelComeDownFirst() {
    {
        Fixture f("1"_cy, "10"_cy, 0);
        f.setValue(3, "10");
        // The line at 10 comes down to 9 and returns 10 points, just what the step from 10 to 9
        // takes, so a plan with no points can still step down.
        f.plan.LevelDown();
        QCOMPARE(f.value(3), 9);
        QCOMPARE(f.plan.level(), "9"_cy);
        QCOMPARE(f.plan.points(), 0);
        QVERIFY(!f.view.timerRunning);
    }
    {
        // The lowering stays done when the step is then refused.
        Fixture f("2"_cy, "10"_cy, 5);
        f.setValue(0, "10");
        f.setValue(1, "8");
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
        f.setValue(2, "5");
        f.plan.LevelDown();
        QCOMPARE(f.value(2), 5);
        QCOMPARE(f.plan.points(), 14);
        QVERIFY(!f.view.timerRunning);
        QVERIFY(!f.view.entryOpen);
    }
}

void TestPlan::fiveStepSeries_data() {
    QTest::addColumn<Currency>("multiplier");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("points"); // -1: what the climb from 5 to `from` leaves
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("pointsAfter"); // -1: what the climb from 5 to `to` leaves
    QTest::addColumn<int>("refusals");
    QTest::addRow("up across 40") << "2"_cy
                                  << "38" << -1 << true << "41.5" << -1 << 0;
    QTest::addRow("down across 40") << "2"_cy
                                    << "41.5" << -1 << false << "38" << -1 << 0;
    QTest::addRow("x2.2 down from 50") << "2.2"_cy
                                       << "50" << -1 << false << "47.5" << -1 << 0;
    // With x1 at 41.5 and 70 points the steps take 20 and 41, then the third needs 20 of the
    // 9 left: it and the two after it are refused.
    QTest::addRow("refused after two") << "1"_cy
                                       << "41.5" << 70 << false << "40.5" << 9 << 3;
    QTest::addRow("nothing above 50") << "2"_cy
                                      << "50" << 100 << true << "50" << 100 << 0;
    QTest::addRow("nothing below 5") << "2"_cy
                                     << "5" << 3 << false << "5" << 3 << 0;
}

// Each run of the five is a complete step: a refusal does not end the series.
void TestPlan::fiveStepSeries() {
    QFETCH(Currency, multiplier);
    QFETCH(QString, from);
    QFETCH(int, points);
    QFETCH(bool, up);
    QFETCH(QString, to);
    QFETCH(int, pointsAfter);
    QFETCH(int, refusals);
    const Currency start = numberOfText(from.toStdString())->toCurrency();
    const Currency end = numberOfText(to.toStdString())->toCurrency();
    // Without given points the plan starts at 5 and earns them by climbing; otherwise it is set
    // down at the level with them. Held by pointer, the fixture stays at one address, which the
    // plan's pointer to the view relies on.
    auto f = points < 0 ? std::make_unique<Fixture>(multiplier)
                        : std::make_unique<Fixture>(multiplier, start, points);
    if (points < 0)
        f->climbTo(from.toStdString());
    QCOMPARE(f->plan.level(), start);
    up ? f->plan.LevelUpFive() : f->plan.LevelDownFive();
    QCOMPARE(text(f->view.level), to);
    QCOMPARE(f->plan.level(), end);
    const std::int64_t expected =
        pointsAfter >= 0 ? pointsAfter : 14 + ledger::grantsUpTo(end, multiplier);
    QCOMPARE(std::int64_t{f->plan.points()}, expected);
    // Each refused step starts the timer again, so the count is the number of refusals.
    QCOMPARE(f->view.timerStarts, refusals);
    QVERIFY(!f->view.entryOpen);
}

void TestPlan::typedLevels_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("level"); // the level text after the step
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("caption"); // empty: the points
    QTest::addColumn<bool>("cleared");
    // The typed level is adopted without grants for the levels skipped: one step from 20 to 21
    // adds 21 to 14.
    QTest::addRow("20 up is adopted") << "20" << true << "21" << 35 << "" << false;
    QTest::addRow("20 down is refused at 20")
        << "20" << false << "20" << 14 << "Free Up Points" << false;
    // Texts of 50, 5 and 4 leave the plan at its own level 5, so the step goes to 6 and grants 6.
    QTest::addRow("50 is not adopted") << "50" << true << "6" << 20 << "" << false;
    QTest::addRow("5 is not adopted") << "5" << true << "6" << 20 << "" << false;
    QTest::addRow("4 up is not adopted") << "4" << true << "6" << 20 << "" << false;
    // More than four places round half to even when adopted: 20.00005 becomes 20.
    QTest::addRow("20.00005 up") << "20.00005" << true << "21" << 35 << "" << false;
    // Below 40 a step is one whole level even from a half, and it grants like one: 40.5 rounded
    // down is 40, where a climb from 40 would get 20.
    QTest::addRow("39.5 up is a whole step") << "39.5" << true << "40.5" << 54 << "" << false;
    for (const char *junk : {"abc", "", "1e3", " 7"})
        for (bool up : {true, false})
            QTest::addRow("'%s' %s clears", junk, up ? "up" : "down")
                << junk << up << "5" << 14 << "" << true;
}

// A level typed into the open box is taken over by the next step; a text that is no number
// clears the plan, which re-activates the line omitted before.
void TestPlan::typedLevels() {
    QFETCH(QString, typed);
    QFETCH(bool, up);
    QFETCH(QString, level);
    QFETCH(int, points);
    QFETCH(QString, caption);
    QFETCH(bool, cleared);
    Fixture f("1"_cy);
    f.plan.ToggleSkillLine(6);
    f.type(typed.toStdString());
    up ? f.plan.LevelUp() : f.plan.LevelDown();
    QCOMPARE(text(f.view.level), level);
    QCOMPARE(f.plan.points(), points);
    QCOMPARE(text(f.view.points), caption.isEmpty() ? QString::number(points) : caption);
    // Clearing opens the entry, while a step that is done or refused closes it, so one flag
    // answers for this check and the next.
    QCOMPARE(f.view.entryOpen, cleared);
    QCOMPARE(f.view.active[6], cleared);
}

void TestPlan::skillSteps_data() {
    QTest::addColumn<Currency>("level");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("steps"); // r raise, l lower, R raise five, L lower five
    QTest::addColumn<int>("valueAfter");
    QTest::addColumn<int>("pointsAfter");
    // Raising to v costs v and lowering from v returns v. From 1 with 14 points the raises cost 2,
    // 3, 4 and 5, which is exactly 14.
    QTest::addRow("raise once") << "5"_cy << 14 << "1"
                                << "r" << 2 << 12;
    QTest::addRow("raise twice") << "5"_cy << 14 << "1"
                                 << "rr" << 3 << 9;
    QTest::addRow("raise three times") << "5"_cy << 14 << "1"
                                       << "rrr" << 4 << 5;
    QTest::addRow("raise to the level") << "5"_cy << 14 << "1"
                                        << "rrrr" << 5 << 0;
    QTest::addRow("fifth raise refused") << "5"_cy << 14 << "1"
                                         << "rrrrr" << 5 << 0;
    QTest::addRow("raise five: four done") << "5"_cy << 14 << "1"
                                           << "R" << 5 << 0;
    QTest::addRow("lower from 5") << "5"_cy << 0 << "5"
                                  << "l" << 4 << 5;
    QTest::addRow("lower at 1") << "5"_cy << 14 << "1"
                                << "l" << 1 << 14;
    // 7 + 6 + 5 + 4 + 3 = 25 points come back. In the next row the series stops at 1 after 3 + 2 =
    // 5.
    QTest::addRow("lower five from 7") << "20"_cy << 0 << "7"
                                       << "L" << 2 << 25;
    QTest::addRow("lower five from 3") << "20"_cy << 0 << "3"
                                       << "L" << 1 << 5;
    // The level limits raising alone: a line standing at 30 can come down at level 5.
    QTest::addRow("lower needs no level") << "5"_cy << 0 << "30"
                                          << "l" << 29 << 30;
    // The cap is the level rounded down, so at 40.5 one raise to 40 costs 40 and the second is
    // refused with 60 points to spare.
    QTest::addRow("half level caps at the whole below") << "40.5"_cy << 100 << "39"
                                                        << "rr" << 40 << 60;
    QTest::addRow("whole level caps at itself") << "41"_cy << 100 << "39"
                                                << "rr" << 41 << 19;
    QTest::addRow("too few points") << "20"_cy << 5 << "5"
                                    << "r" << 5 << 5;
    QTest::addRow("exactly enough points") << "20"_cy << 6 << "5"
                                           << "r" << 6 << 0;
}

void TestPlan::skillSteps() {
    QFETCH(Currency, level);
    QFETCH(int, points);
    QFETCH(QString, value);
    QFETCH(QString, steps);
    QFETCH(int, valueAfter);
    QFETCH(int, pointsAfter);
    Fixture f("2"_cy, level, points);
    f.setValue(4, value.toStdString());
    for (QChar step : steps) {
        switch (step.toLatin1()) {
        case 'r':
            f.plan.RaiseSkill(4);
            break;
        case 'l':
            f.plan.LowerSkill(4);
            break;
        case 'R':
            f.plan.RaiseSkillFive(4);
            break;
        // Any other letter counts as L, so the step texts must keep to the four.
        default:
            f.plan.LowerSkillFive(4);
            break;
        }
    }
    QCOMPARE(f.value(4), valueAfter);
    QCOMPARE(f.plan.points(), pointsAfter);
    // A refused raise leaves the points on show, unlike a refused step down, which puts up its
    // caption.
    QCOMPARE(text(f.view.points), QString::number(pointsAfter));
    QCOMPARE(text(f.view.level), text(level.toText()));
    QVERIFY(!f.view.entryOpen);
    for (int slot : {0, 1, 2, 3, 5, 6, 7})
        QCOMPARE(f.value(slot), 1);
}

// A value lowered by one is written as the shortest text that reads back as it, whatever the
// process locale's decimal point.
void TestPlan::loweredValueText_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QString>("lowered");
    QTest::addColumn<int>("pointsAfter");
    QTest::addRow("a tenth less 1") << "0.3" << false << "-0.7" << 0;
    QTest::addRow("1.1 less 1 shows the double's error")
        << "1.1" << false << "0.10000000000000009" << 1;
    QTest::addRow("a ten-millionth") << "0.0000001" << false << "-0.9999999" << 0;
    // The points stop at 32767, the most a signed 16-bit number holds, instead of wrapping round.
    QTest::addRow("a million, scientific") << "1000001" << false << "1e+06" << 32767;
    QTest::addRow("thirty digits")
        << "123456789012345678901234567890" << false << "1.2345678901234568e+29" << 32767;
    // Doubles of this size lie 16384 apart, so the text reads as ...968 and taking 1 away changes
    // nothing.
    QTest::addRow("whole beyond 2^53, every digit")
        << "123456789012345683969" << false << "123456789012345683968" << 32767;
    QTest::addRow("beyond the largest double") << QString(400, '9') << false << "inf" << 32767;
    QTest::addRow("halfway above 1 reads as 1")
        << "1.00000000000000011102230246251565404236316680908203125" << false << "0" << 1;
    QTest::addRow("a hair past halfway above 1")
        << "1.000000000000000111022302462515654042363166809082031250001" << false
        << "2.220446049250313e-16" << 1;
    QTest::addRow("decimal comma: half level") << "40.5" << true << "39.5" << 40;
    QTest::addRow("decimal comma: a tenth less 1") << "0.3" << true << "-0.7" << 0;
    QTest::addRow("decimal comma: thirty digits")
        << "123456789012345678901234567890" << true << "1.2345678901234568e+29" << 32767;
}

void TestPlan::loweredValueText() {
    QFETCH(QString, value);
    QFETCH(bool, decimalComma);
    QFETCH(QString, lowered);
    QFETCH(int, pointsAfter);
    std::optional<DecimalCommaLocale> comma;
    if (decimalComma) {
        comma.emplace();
        if (!comma->active())
            QSKIP("no locale with a decimal comma can be had here");
    }
    Fixture f("2"_cy, "5"_cy, 0);
    f.setValue(4, value.toStdString());
    f.plan.LowerSkill(4);
    // Compares the text itself, because value() would cut off a fraction and cannot take inf.
    QCOMPARE(text(f.view.skills[4]), lowered);
    QCOMPARE(f.plan.points(), pointsAfter);
    QCOMPARE(text(f.view.points), QString::number(pointsAfter));
}

void TestPlan::skillCapFollowsLevelText() {
    Fixture f("1"_cy);
    f.type("3");
    // The cap is the typed 3, not the level 5 the plan started with: two raises cost 2 + 3 = 5 and
    // leave 9, and the third is refused.
    for (int i = 0; i < 3; ++i)
        f.plan.RaiseSkill(0);
    QCOMPARE(f.value(0), 3);
    QCOMPARE(f.plan.points(), 9);
    QCOMPARE(text(f.view.level), "3");
    QVERIFY(!f.view.entryOpen);

    // A text that is no number allows no raise. Unlike a level step, the raise does not clear the
    // plan: the entry closes, where clearing would leave it open.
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
    f.openEntry();
    f.setValue(2, "6");
    // Omitting a line brings it down to 1 and returns 6 + 5 + 4 + 3 + 2 = 20 points.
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

    // Resets the tips alone; the line stays omitted although its tip is Omit again.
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
    // The multiplier is not part of what is cleared.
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
    // The form of a text counts as well as its value: 0045 is taken as 45, but 045 below is
    // rejected, and so are 41.0 and 41.50 although 41.5 passes.
    QTest::addRow("0045 is 45") << "0045"
                                << "2.2"_cy
                                << "45" << -1;
    QTest::addRow("49.5") << "49.5"
                          << "2.5"_cy
                          << "49.5" << -1;
    // 5, 51 and 50.5 fall outside the range and 6.5 is a half level below 40; each clears the plan
    // just as a text that is no number does.
    for (const char *rejected : {"5", "4", "0", "51", "50.5", "-6", "045", "41.0", "41.50", "41.25",
                                 "041.5", "6.5", "abc", "", " 12"})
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
    // Unlike a step from a typed level, this grants the levels on the way: 20 at x2 gives 404
    // points.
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

    // A second plan reaches the level by single steps, and both must hold the same points. The
    // loop ends by text, so the row gives the level as the plan writes it, 45 for 0045.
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
    // One step per level up to 40 and two above: 12 takes 7, 41.5 takes 35 + 3 = 38.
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
            // The draw works as a percentage: 18 in 100 step up, 12 down, and so on. For an
            // omitted line the draws from 38 to 82 fall through to the continue, as its buttons
            // could not be pressed.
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
            // At x1 and level 6 with one line at 5, 6 points left and 14 spent make 20, as do 14
            // and the grant of 6. Lines at 1 count as nothing spent, and a cleared plan balances
            // at 14.
            QCOMPARE(f.plan.points() + spent, 14 + ledger::grantsUpTo(f.plan.level(), m));
            const bool showsPoints = f.view.points == std::to_string(f.plan.points());
            // The refusal caption may stand in for the points only while the timer runs.
            QVERIFY(showsPoints || (f.view.timerRunning && f.view.points == "Free Up Points"));
            // The plan holds what its view was told.
            QCOMPARE(f.plan.levelText(), f.view.level);
            QCOMPARE(f.plan.pointsCaption(), f.view.points);
            QCOMPARE(f.plan.levelEntryOpen(), f.view.entryOpen);
            QCOMPARE(f.plan.refusalShown(), f.view.timerRunning);
            for (int s = 0; s < PlanView::SkillLines; ++s) {
                QCOMPARE(f.plan.skillText(s), f.view.skills[s]);
                QCOMPARE(f.plan.skillActive(s), f.view.active[s]);
                QCOMPARE(f.plan.frameTip(s), f.view.tips[s]);
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestPlan)
#include "tst_plan.moc"

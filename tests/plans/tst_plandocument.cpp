/*
 * Drives a plan document through short scripts of user actions and checks the plan, the milestones
 * and the undo history that result. run() turns each token into a call on the document, mostly
 * through act(), which records a step only when something changed. The data tables give the
 * expected screen and step counts, while the undo test records the states itself and walks back
 * and forth through them. Other tests cover opening whole plans, the limits on steps and memory,
 * the milestone listener, and plan codes in and out.
 */
#include "plandocument.h"
#include "planfixtures.h"
#include "plankeeping.h"
#include "planrules.h"
#include "useraction.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Runs a script of the user's actions on a document, each one a step named by its token: U and
// D a level up and down, > and < five, rN lN RN LN raising and lowering line N by one and by
// five, tN omitting or taking back line N, C Clear, K Calculate, =text typing the level box (_ a
// blank), T the refusal's timer running out, aN and cN choosing realm and class N, M marking a
// milestone, xL and oL removing and opening the milestone at level L (as the faces do, through
// the user's actions, so under the names the faces show), u undo, y redo.
// A level as a milestone's actions take it, in ten-thousandths; -1, no level, for a text that
// is none.
int levelAt(const QString &text) {
    // A whole level 6 becomes 60000 and 6.5 becomes 65000, so fractions reach the milestone
    // actions as plain integers.
    const auto level = planrules::levelOfText(text.toStdString());
    return level ? static_cast<int>(level->raw()) : -1;
}

// Expects a document that has been started up when the script relies on the fresh plan at level 5
// with 14 points. Results of the actions are not checked here; callers read them from the document
// afterwards. An empty script does nothing.
void run(PlanDocument &document, const QString &script) {
    Plan &plan = document.plan();
    const QStringList tokens = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        // The token doubles as the step's name, which lets a test tell from stepName() which
        // action was the newest one done.
        const std::string name = token.toStdString();
        const QString rest = token.mid(1);
        const int n = rest.toInt();
        switch (token.at(0).toLatin1()) {
        case 'U':
            document.act(name, [&] { plan.LevelUp(); });
            break;
        case 'D':
            document.act(name, [&] { plan.LevelDown(); });
            break;
        case '>':
            document.act(name, [&] { plan.LevelUpFive(); });
            break;
        case '<':
            document.act(name, [&] { plan.LevelDownFive(); });
            break;
        case 'r':
            document.act(name, [&] { plan.RaiseSkill(n); });
            break;
        case 'l':
            document.act(name, [&] { plan.LowerSkill(n); });
            break;
        case 'R':
            document.act(name, [&] { plan.RaiseSkillFive(n); });
            break;
        case 'L':
            document.act(name, [&] { plan.LowerSkillFive(n); });
            break;
        case 't':
            document.act(name, [&] { plan.ToggleSkillLine(n); });
            break;
        case 'C':
            document.act(name, [&] { plan.ClearPlan(); });
            break;
        case 'K':
            document.act(name, [&] { plan.CalculateLevel(); });
            break;
        // Typing goes straight to the plan and not through act(), so it adds no step. Blanks
        // separate tokens, which is why a blank to be typed is written as an underscore.
        case '=':
            plan.setLevelText(
                QString(rest).replace(QLatin1Char('_'), QLatin1Char(' ')).toStdString());
            break;
        // Restoring the caption only changes what is displayed, so it bypasses act() as typing
        // does.
        case 'T':
            plan.RestorePointsCaption();
            break;
        // Choosing a realm may clear the plan too. Running it inside act() makes the choice and
        // the clearing one step, which a single undo takes back.
        case 'a':
            document.act(name, [&] { document.selection().chooseRealm(n); });
            break;
        case 'c':
            document.act(name, [&] { document.selection().chooseClass(n); });
            break;
        // Milestone actions are not wrapped in act() with the token as name, since they record
        // their own step under names such as "Mark Milestone at Level 6".
        case 'M':
            useraction::perform(document, UserAction::MarkMilestone);
            break;
        case 'x':
            useraction::perform(document, UserAction::RemoveMilestone, levelAt(rest));
            break;
        case 'o':
            useraction::perform(document, UserAction::OpenMilestone, levelAt(rest));
            break;
        case 'u':
            document.undo();
            break;
        // Besides y, any letter without a case of its own ends up here as a redo, so a new kind of
        // token needs its case added above.
        default:
            document.redo();
            break;
        }
    }
}

// Lists all slots, whether or not the class uses them, which is why the expected texts have eight
// values for each class.
QString values(const Plan &plan) {
    QStringList shown;
    for (int slot = 0; slot < PlanView::SkillLines; ++slot)
        shown << QString::fromStdString(plan.skillText(slot));
    return shown.join(QLatin1Char(','));
}

// Joins the slot numbers without a separator, which stays readable because each of the eight slots
// is a single digit. No omitted line gives an empty string.
QString omitted(const Plan &plan) {
    QString lines;
    for (int slot = 0; slot < PlanView::SkillLines; ++slot)
        if (!plan.skillActive(slot))
            lines += QString::number(slot);
    return lines;
}

// The milestones as level:points, with the level box's text where it is not the level's own.
QString milestonesText(const Milestones &milestones) {
    // Keeps the order in which the document holds the milestones, so the expected strings check
    // the sorting by level as well. A plan at level 6 with 26 points whose box reads 20 becomes
    // "6:26 box 20".
    QStringList shown;
    for (const PlanSnapshot &milestone : milestones) {
        const PlanState &state = milestone.plan;
        QString text =
            QString::fromStdString(state.level.toText()) + ':' + QString::number(state.points);
        if (state.levelText != state.level.toText())
            text += " box " + QString::fromStdString(state.levelText);
        shown << text;
    }
    return shown.join(QLatin1Char(' '));
}

// Everything a step may change and its undo must give back.
struct DocumentState {
    PlanSnapshot plan;
    Milestones milestones;

    // Compares member by member, so a difference in a milestone or in a typed level text is enough
    // to make two states unequal.
    friend bool operator==(const DocumentState &, const DocumentState &) = default;
};

DocumentState stateOf(const PlanDocument &document) {
    return {document.snapshot(), document.milestones()};
}

// Leaves the rest of the snapshot at its defaults, so that snapshots made here differ in nothing
// but the text and its size.
PlanSnapshot withLevelText(std::string text) {
    PlanSnapshot snapshot;
    snapshot.plan.levelText = std::move(text);
    return snapshot;
}

} // namespace

class TestPlanDocument : public QObject {
    Q_OBJECT

private slots:
    void actions_data();
    void actions();
    void openingIsOneStep();
    void historyKeepsTheNewestSteps();
    void historyIsBoundedInMemory();
    void milestones_data();
    void milestones();
    void undoAndRedoGiveEveryStepBack_data();
    void undoAndRedoGiveEveryStepBack();
    void openingAPlanWithMilestones();
    void facesAreToldOfMilestones();
    void milestoneStepsCountInTheCap();
    void milestonesCountInTheMemoryBudget();
    void keepingOpensAndCodesWholePlans();
};

// Going up to level n adds 2n points at these levels: from 5 with 14 points, level 6 has 14 + 12 =
// 26 and level 7 has 40. Raising a line to n costs n. The steps column counts undone steps that
// can still be redone, the done column only those in effect.
void TestPlanDocument::actions_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("level"); // the level text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("omitted");
    QTest::addColumn<QString>("selection"); // realm and class positions
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("last"); // the newest step done
    const QString ones = "1,1,1,1,1,1,1,1";
    QTest::addRow("start-up") << ""
                              << "5"
                              << "14" << ones << ""
                              << "0 0" << 0 << 0 << "";
    QTest::addRow("level up") << "U"
                              << "6"
                              << "26" << ones << ""
                              << "0 0" << 1 << 1 << "U";
    QTest::addRow("no change, no step") << "U l0"
                                        << "6"
                                        << "26" << ones << ""
                                        << "0 0" << 1 << 1 << "U";
    QTest::addRow("undo") << "U U u"
                          << "6"
                          << "26" << ones << ""
                          << "0 0" << 2 << 1 << "U";
    QTest::addRow("redo") << "U U u y"
                          << "7"
                          << "40" << ones << ""
                          << "0 0" << 2 << 2 << "U";
    QTest::addRow("a new step ends the redo") << "U U u r0"
                                              << "6"
                                              << "24"
                                              << "2,1,1,1,1,1,1,1"
                                              << ""
                                              << "0 0" << 2 << 2 << "r0";
    QTest::addRow("undo past the start") << "U u u y"
                                         << "6"
                                         << "26" << ones << ""
                                         << "0 0" << 1 << 1 << "U";
    // The box shows 20 while the points are still those of level 5, because typed text has no
    // effect on the plan until an action takes it over.
    QTest::addRow("typing is no step") << "=20"
                                       << "20"
                                       << "14" << ones << ""
                                       << "0 0" << 0 << 0 << "";
    // The action first takes 20 as the level, leaving the 14 points alone, then goes up to 21 and
    // adds 42, which gives 56.
    QTest::addRow("a typed level is taken over") << "=20 U"
                                                 << "21"
                                                 << "56" << ones << ""
                                                 << "0 0" << 1 << 1 << "U";
    // The state kept for undo includes the box as typed, so it reads 20 again and not 5, the level
    // before the typing.
    QTest::addRow("undo gives the typed text back") << "=20 U u"
                                                    << "20"
                                                    << "14" << ones << ""
                                                    << "0 0" << 1 << 0 << "";
    // A text with a blank is not accepted as a level, and the action then resets the plan to level
    // 5. That changes the box, so it still counts as a step.
    QTest::addRow("a typed text with a blank clears") << "=_7 U"
                                                      << "5"
                                                      << "14" << ones << ""
                                                      << "0 0" << 1 << 1 << "U";
    QTest::addRow("a refusal is no step") << "U r0 r0 r0 r0 r1 D"
                                          << "6"
                                          << "Free Up Points"
                                          << "5,2,1,1,1,1,1,1"
                                          << ""
                                          << "0 0" << 6 << 6 << "r1";
    QTest::addRow("the timer puts the points back") << "U r0 r0 r0 r0 r1 D T"
                                                    << "6"
                                                    << "10"
                                                    << "5,2,1,1,1,1,1,1"
                                                    << ""
                                                    << "0 0" << 6 << 6 << "r1";
    // The realm change and the clearing it causes are one step, the third, and the row after this
    // one undoes both together.
    QTest::addRow("another realm clears the plan") << "U r4 a2"
                                                   << "5"
                                                   << "14" << ones << ""
                                                   << "2 0" << 3 << 3 << "a2";
    QTest::addRow("undoing a realm brings the plan back") << "U r4 a2 u"
                                                          << "6"
                                                          << "24"
                                                          << "1,1,1,1,2,1,1,1"
                                                          << ""
                                                          << "0 0" << 3 << 2 << "r4";
    QTest::addRow("the same class again keeps the plan") << "U c0"
                                                         << "6"
                                                         << "26" << ones << ""
                                                         << "0 0" << 1 << 1 << "U";
    QTest::addRow("another class clears the plan") << "U c3"
                                                   << "5"
                                                   << "14" << ones << ""
                                                   << "0 3" << 2 << 2 << "c3";
    // Omitting the line returns the 2 points spent on it and sets it back to 1, so the points rise
    // from 24 to 26 again.
    QTest::addRow("omitting gives back") << "U r0 t0"
                                         << "6"
                                         << "26" << ones << "0"
                                         << "0 0" << 3 << 3 << "t0";
    QTest::addRow("undoing an omission") << "U r0 t0 u"
                                         << "6"
                                         << "24"
                                         << "2,1,1,1,1,1,1,1"
                                         << ""
                                         << "0 0" << 3 << 2 << "r0";
    QTest::addRow("clear takes the line back") << "U r0 t0 C"
                                               << "5"
                                               << "14" << ones << ""
                                               << "0 0" << 4 << 4 << "C";
    // Calculate gives the points of a plan levelled up to the typed level from the start: 14 + 2 *
    // (6 + 7 + ... + 12) = 140. Compare the typed level followed by U, where the points are not
    // worked out anew.
    QTest::addRow("calculate") << "=12 K"
                               << "12"
                               << "140" << ones << ""
                               << "0 0" << 1 << 1 << "K";
    // Five levels up bring 94 points at level 10, and raising a line from 1 to 6 costs 2 + 3 + 4 +
    // 5 + 6 = 20, leaving 74.
    QTest::addRow("five up and raise five") << "> R4"
                                            << "10"
                                            << "74"
                                            << "1,1,1,1,6,1,1,1"
                                            << ""
                                            << "0 0" << 2 << 2 << "R4";
}

void TestPlanDocument::actions() {
    QFETCH(QString, script);
    QFETCH(QString, level);
    QFETCH(QString, caption);
    QFETCH(QString, values);
    QFETCH(QString, omitted);
    QFETCH(QString, selection);
    QFETCH(int, steps);
    QFETCH(int, done);
    QFETCH(QString, last);
    PlanDocument document;
    document.StartUp();
    run(document, script);
    const Plan &plan = document.plan();
    QCOMPARE(QString::fromStdString(plan.levelText()), level);
    QCOMPARE(QString::fromStdString(plan.pointsCaption()), caption);
    // The scope operator is needed because the fetched variables named values and omitted hide the
    // helper functions of the same names.
    QCOMPARE(::values(plan), values);
    QCOMPARE(::omitted(plan), omitted);
    QCOMPARE(QStringLiteral("%1 %2")
                 .arg(document.selection().realmPosition())
                 .arg(document.selection().classPosition()),
             selection);
    QCOMPARE(document.stepCount(), steps);
    QCOMPARE(document.doneSteps(), done);
    // With every step undone there is no newest step to name, so index -1 is never asked for and
    // an empty string stands in.
    QCOMPARE(done > 0 ? QString::fromStdString(document.stepName(done - 1)) : QString(), last);
}

// A plan opened is one step; opening the plan already there is none.
void TestPlanDocument::openingIsOneStep() {
    PlanDocument document;
    document.StartUp();
    PlanSnapshot plan = document.snapshot();
    plan.realm = Realm::Hibernia;
    plan.classPosition = 3;
    plan.plan.level = Currency::fromWhole(7);
    // The level text is set along with the level, since the box's text is a value of its own and
    // would otherwise still read 5.
    plan.plan.levelText = plan.plan.level.toText();
    plan.plan.points = 3;
    QVERIFY(document.open(plan, "Open Plan"));
    QVERIFY(document.snapshot() == plan);
    QCOMPARE(document.plan().pointsCaption(), std::string("3"));
    // Opening reports whether it made a step, so a plan equal to the one on screen returns false
    // and the count stays at 1.
    QVERIFY(!document.open(plan, "Open Plan"));
    QCOMPARE(document.stepCount(), 1);
    QVERIFY(document.undo());
    // Undo has to bring the selection back along with the plan: the realm is Albion again and the
    // class list is that realm's twelve names, not Hibernia's.
    QCOMPARE(document.snapshot().realm, Realm::Albion);
    QCOMPARE(document.selection().classNames().size(), std::size_t(12));
}

// The history keeps the newest thousand steps, all of them undoable.
void TestPlanDocument::historyKeepsTheNewestSteps() {
    PlanDocument document;
    document.StartUp();
    Plan &plan = document.plan();
    // A toggle changes the plan each time, so every pass makes a step. The names run from 0 to
    // Depth + 4, and dropping the oldest five leaves the step named 5 at the front.
    for (int i = 0; i < PlanDocument::Depth + 5; ++i)
        QVERIFY(document.act(std::to_string(i), [&] { plan.ToggleSkillLine(7); }));
    QCOMPARE(document.stepCount(), PlanDocument::Depth);
    QCOMPARE(document.stepName(0), std::string("5"));
    // Counting the undos shows that the steps reported by stepCount() can really be taken back,
    // down to the oldest one kept.
    int undone = 0;
    while (document.undo())
        ++undone;
    QCOMPARE(undone, PlanDocument::Depth);
    // The oldest kept step's plan before it: five toggles in, the line omitted.
    QVERIFY(!plan.skillActive(7));
}

// Steps that hold long level texts are kept only as far as the budget goes, newest first.
void TestPlanDocument::historyIsBoundedInMemory() {
    PlanDocument document;
    for (int i = 0; i < 400; ++i) {
        // The letter changes with each pass, so no plan equals the one before it, which would make
        // open() return false. 400 texts of 30000 characters are meant to be more than the budget
        // holds.
        QVERIFY(document.open(withLevelText(std::string(30000, char('a' + i % 26))), "Open"));
        QVERIFY(document.memoryUsed() <= PlanDocument::MemoryBudget);
        // Dropping old steps must lower both counts together; otherwise the position in the
        // history would no longer match the steps kept.
        QCOMPARE(document.doneSteps(), document.stepCount());
    }
    // A loose range, so that the test does not depend on the exact size of a step: some steps must
    // have been dropped, but a useful number must remain.
    QVERIFY(document.stepCount() >= 20 && document.stepCount() < 400);
    const int kept = document.stepCount();
    for (int i = 0; i < kept; ++i)
        QVERIFY(document.undo());
    QVERIFY(!document.undo());
    // Undoing the kept steps returns to the plan opened just before the oldest of them, from pass
    // 399 - kept. With 100 steps kept that is pass 299, and 299 % 26 = 13 gives the letter n.
    QCOMPARE(document.plan().levelText(), std::string(30000, char('a' + (399 - kept) % 26)));
}

// Each script's outcome is checked on the milestones and on the screen separately, since marking
// and removing leave the plan alone, while opening one changes the plan and keeps the list.
void TestPlanDocument::milestones_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("milestones");
    QTest::addColumn<QString>("screen"); // the level text and the caption, realm and class
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("last"); // the newest step done
    struct Case {
        const char *tag, *script, *milestones, *screen;
        int steps, done;
        const char *last;
    };
    // A milestone is keyed by the plan's level, not by the box: "U =20 M" marks level 6. Marking a
    // level again replaces its milestone, even when another class or realm marked it. In the half
    // level row, Calculate at 41 gives 1746 points, and going down takes back 82 and stops at 40.5
    // with 1664, so both levels keep a milestone.
    const Case cases[] = {
        {"none", "U", "", "6 26, 0 0", 1, 1, "U"},
        {"mark", "U M", "6:26", "6 26, 0 0", 2, 2, "Mark Milestone at Level 6"},
        {"the same again is no step", "U M M", "6:26", "6 26, 0 0", 2, 2,
         "Mark Milestone at Level 6"},
        {"the fresh plan", "M", "5:14", "5 14, 0 0", 1, 1, "Mark Milestone at Level 5"},
        {"in level order", "U U M D M", "6:26 7:40", "6 26, 0 0", 5, 5,
         "Mark Milestone at Level 6"},
        {"replaced at the same level", "U M r0 M", "6:24", "6 24, 0 0", 4, 4,
         "Mark Milestone at Level 6"},
        {"undoing a replacement brings the first back", "U M r0 M u", "6:26", "6 24, 0 0", 4, 3,
         "r0"},
        {"redoing it replaces it again", "U M r0 M u y", "6:24", "6 24, 0 0", 4, 4,
         "Mark Milestone at Level 6"},
        {"undoing a mark", "U M u", "", "6 26, 0 0", 2, 1, "U"},
        {"undoing a mark gives back the plan as it was marked", "U M =9 u", "", "6 26, 0 0", 2, 1,
         "U"},
        {"a new mark ends the redo", "U M u U M", "7:40", "7 40, 0 0", 3, 3,
         "Mark Milestone at Level 7"},
        {"remove", "U M U M x6", "7:40", "7 40, 0 0", 5, 5, "Remove Milestone at Level 6"},
        {"remove the last", "U M U M x7", "6:26", "7 40, 0 0", 5, 5, "Remove Milestone at Level 7"},
        {"remove none is no step", "U M x7 x6.5 x-1 xsix", "6:26", "6 26, 0 0", 2, 2,
         "Mark Milestone at Level 6"},
        {"undoing a removal", "U M x6 u", "6:26", "6 26, 0 0", 3, 2, "Mark Milestone at Level 6"},
        {"redoing a removal", "U M x6 u y", "", "6 26, 0 0", 3, 3, "Remove Milestone at Level 6"},
        {"open", "U M U r0 o6", "6:26", "6 26, 0 0", 5, 5, "Open Milestone at Level 6"},
        {"undoing an opening", "U M U r0 o6 u", "6:26", "7 38, 0 0", 5, 4, "r0"},
        {"redoing an opening", "U M U r0 o6 u y", "6:26", "6 26, 0 0", 5, 5,
         "Open Milestone at Level 6"},
        {"opening the plan on screen is no step", "U M o6 o7", "6:26", "6 26, 0 0", 2, 2,
         "Mark Milestone at Level 6"},
        {"the level is the plan's, the typed text kept with it", "U =20 M", "6:26 box 20",
         "20 26, 0 0", 2, 2, "Mark Milestone at Level 6"},
        {"a typed level counts once it is taken over", "=20 U M", "21:56", "21 56, 0 0", 2, 2,
         "Mark Milestone at Level 21"},
        {"opening gives the typed text back", "U =20 M =30 U o6", "6:26 box 20", "20 26, 0 0", 4, 4,
         "Open Milestone at Level 6"},
        {"a half level is a level of its own", "=41 K M D M", "40.5:1664 41:1746", "40.5 1664, 0 0",
         4, 4, "Mark Milestone at Level 40.5"},
        {"another class keeps the milestones", "U M c3", "6:26", "5 14, 0 3", 3, 3, "c3"},
        {"a milestone of another class beside", "U M c3 M o5", "5:14 6:26", "5 14, 0 3", 4, 4,
         "Mark Milestone at Level 5"},
        {"opening a milestone of another class", "U M c3 o6", "6:26", "6 26, 0 0", 4, 4,
         "Open Milestone at Level 6"},
        {"undoing that opening", "U M c3 o6 u", "6:26", "5 14, 0 3", 4, 3, "c3"},
        {"a milestone of another realm", "U M a2 o6", "6:26", "6 26, 0 0", 4, 4,
         "Open Milestone at Level 6"},
        {"Clear keeps the milestones", "U M C", "6:26", "5 14, 0 0", 3, 3, "C"},
    };
    // The tag is passed as an argument to a fixed format because addRow() reads its first argument
    // as a printf format.
    for (const Case &c : cases)
        QTest::addRow("%s", c.tag)
            << c.script << c.milestones << c.screen << c.steps << c.done << c.last;
}

void TestPlanDocument::milestones() {
    QFETCH(QString, script);
    QFETCH(QString, milestones);
    QFETCH(QString, screen);
    QFETCH(int, steps);
    QFETCH(int, done);
    QFETCH(QString, last);
    PlanDocument document;
    document.StartUp();
    run(document, script);
    QCOMPARE(milestonesText(document.milestones()), milestones);
    // The two texts go in with one call, so a percent sign in the level text could not be taken
    // for a placeholder. The later calls then fill the lowest numbers left, %3 and %4.
    QCOMPARE(QStringLiteral("%1 %2, %3 %4")
                 .arg(QString::fromStdString(document.plan().levelText()),
                      QString::fromStdString(document.plan().pointsCaption()))
                 .arg(document.selection().realmPosition())
                 .arg(document.selection().classPosition()),
             screen);
    QCOMPARE(document.stepCount(), steps);
    QCOMPARE(document.doneSteps(), done);
    QCOMPARE(done > 0 ? QString::fromStdString(document.stepName(done - 1)) : QString(), last);
}

// The rows need no expected results, because the test records the states as it goes. The scripts
// must contain no undo or redo, as the test detects a step by the growing step count.
void TestPlanDocument::undoAndRedoGiveEveryStepBack_data() {
    QTest::addColumn<QString>("script");
    QTest::addRow("marks and replacements") << "U M r0 M U U M R1 M =30 M";
    QTest::addRow("removals") << "U M U M > M x7 x6 > M x12";
    QTest::addRow("openings") << "U M > R2 M < o6 =12 o11 t2 o6";
    QTest::addRow("milestones of two classes") << "U R0 M c2 > M a1 U M o10 o6 x10 c0 M";
    QTest::addRow("a level with a fraction and a typed text") << "=41 K M D =7 M r3 M o41";
}

// Every kind of step undone gives back the plan and the milestones exactly as they were just
// before it (a level typed in the box included), and redone, as they were just after it.
void TestPlanDocument::undoAndRedoGiveEveryStepBack() {
    QFETCH(QString, script);
    PlanDocument document;
    document.StartUp();
    // Entry i of both lists belongs to step i. The state after one step need not equal the state
    // before the next, because text may be typed in between without making a step.
    std::vector<DocumentState> before;
    std::vector<DocumentState> after;
    for (const QString &token : script.split(QLatin1Char(' '))) {
        // Taken before every token, so a text typed by the token before is part of the state that
        // undoing the next step has to restore.
        const DocumentState was = stateOf(document);
        const int steps = document.stepCount();
        run(document, token);
        // A growing count is a reliable sign of a new step only while nothing has been undone and
        // the history is far below its cap, which holds for these short scripts.
        if (document.stepCount() > steps) {
            before.push_back(was);
            after.push_back(stateOf(document));
        } else if (!token.startsWith('=')) {
            // A token that made no step must have left everything as it was. Typing is exempt,
            // because it changes the box without a step.
            QVERIFY2(stateOf(document) == was, qPrintable(token));
        }
    }
    QCOMPARE(document.stepCount(), int(before.size()));
    // Counts down from the size and indexes with at - 1, because an unsigned index could not go
    // below 0 to end the loop.
    for (std::size_t at = before.size(); at > 0; --at) {
        QVERIFY(document.undo());
        QVERIFY2(stateOf(document) == before[at - 1], qPrintable(QString::number(at)));
    }
    for (std::size_t at = 0; at < after.size(); ++at) {
        QVERIFY(document.redo());
        QVERIFY2(stateOf(document) == after[at], qPrintable(QString::number(at)));
    }
}

// A file or a code opens the whole plan: its milestones take the place of the ones there were,
// in one step, and undoing it gives those back.
void TestPlanDocument::openingAPlanWithMilestones() {
    PlanDocument document;
    document.StartUp();
    run(document, "U M U M");
    const DocumentState before = stateOf(document);
    PlanDocument other;
    other.StartUp();
    // Builds a plan in another realm with milestones 10:94 and 15:204, so that neither the plan
    // nor a single milestone matches the first document's 6:26 and 7:40.
    run(other, "a2 > M R0 > M");
    const DocumentState opened = stateOf(other);
    QVERIFY(document.open(opened.plan, opened.milestones, "Open Plan"));
    QVERIFY(stateOf(document) == opened);
    // Plan and milestones both match what is there, so nothing is recorded, and the undo that
    // follows takes back the first opening.
    QVERIFY(!document.open(opened.plan, opened.milestones, "Open Plan"));
    QVERIFY(document.undo());
    QVERIFY(stateOf(document) == before);
    QVERIFY(document.redo());
    QVERIFY(stateOf(document) == opened);
    // A plan without milestones leaves none, whichever way it is opened.
    QVERIFY(document.open(before.plan, Milestones(), "Open Plan"));
    QVERIFY(document.milestones().empty());
    QVERIFY(document.undo());
    // The form without a milestones argument must clear the list too, not keep the milestones of
    // the plan that was open.
    QVERIFY(document.open(before.plan, "Open Plan"));
    QVERIFY(document.milestones().empty());
    QVERIFY(document.undo());
    QVERIFY(stateOf(document) == opened);
    // The same plan with other milestones is a step of its own.
    QVERIFY(document.open(opened.plan, before.milestones, "Open Plan"));
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    QVERIFY(stateOf(document) == (DocumentState{opened.plan, before.milestones}));
    QVERIFY(document.undo());
    QVERIFY(stateOf(document) == opened);
}

// A face showing the milestones hears of every change to them and of nothing else.
void TestPlanDocument::facesAreToldOfMilestones() {
    PlanDocument document;
    document.StartUp();
    QStringList told;
    // Every call adds an entry ending in a full stop, so that an emptied list still shows, as a
    // lone ".".
    document.setMilestonesListener(
        [&] { told << milestonesText(document.milestones()) + QLatin1Char('.'); });
    // The second M and o6 find nothing to change and stay silent, as do U and r0, which touch only
    // the plan. The removal, its undo, its redo and the next undo report in turn, and one more
    // undo brings back 6:26. The U after that ends the redo, so the final y does nothing.
    run(document, "U M M r0 M o6 x6 u y u u U y");
    QCOMPARE(told.join(QLatin1Char(' ')), QStringLiteral("6:26. 6:24. . 6:24. . 6:24. 6:26."));
}

// Milestone steps count among the thousand kept steps like any other.
void TestPlanDocument::milestoneStepsCountInTheCap() {
    PlanDocument document;
    document.StartUp();
    // Each pass marks and then removes the milestone at level 5, two steps that leave the list
    // empty for the next pass. That makes Depth + 10 steps, and as the ten dropped are an even
    // number, the oldest one kept is a "Mark".
    for (int i = 0; i < PlanDocument::Depth / 2 + 5; ++i) {
        QVERIFY(document.markMilestone("Mark"));
        QVERIFY(document.removeMilestone(Currency::fromWhole(5), "Remove"));
    }
    QCOMPARE(document.stepCount(), PlanDocument::Depth);
    QCOMPARE(document.stepName(0), std::string("Mark"));
    while (document.undo())
        ;
    // The step before the oldest one kept was a removal, so undoing everything ends with no
    // milestones, and one redo marks the fresh plan at 5:14 again.
    QVERIFY(document.milestones().empty());
    QVERIFY(document.redo());
    QCOMPARE(milestonesText(document.milestones()), QStringLiteral("5:14"));
}

// A milestone is a whole plan, its level text included: steps that keep long ones are kept
// only as far as the budget goes.
void TestPlanDocument::milestonesCountInTheMemoryBudget() {
    PlanDocument document;
    for (int i = 0; i < 400; ++i) {
        // Typing makes no step and leaves the level alone, so each mark replaces the milestone of
        // the pass before. The growth measured here comes from the replaced milestones that the
        // steps hold on to.
        document.plan().setLevelText(std::string(30000, char('a' + i % 26)));
        QVERIFY(document.markMilestone("Mark"));
        QVERIFY(document.memoryUsed() <= PlanDocument::MemoryBudget);
    }
    QVERIFY(document.stepCount() >= 20 && document.stepCount() < 400);
    const int kept = document.stepCount();
    for (int i = 0; i < kept; ++i)
        QVERIFY(document.undo());
    QVERIFY(!document.undo());
    // The oldest replacement undone puts back the milestone of pass 399 - kept. There is one to
    // read, because fewer than 400 steps were kept.
    QCOMPARE(document.milestones().at(0).plan.levelText,
             std::string(30000, char('a' + (399 - kept) % 26)));
}

// What every face's Paste Plan Code, Open Plan and Copy Plan Code run: a reading opens with its
// milestones or is refused leaving the document as it was; the code is that of the plan with
// its milestones, or a refusal that says why there is none.
void TestPlanDocument::keepingOpensAndCodesWholePlans() {
    PlanDocument document;
    document.StartUp();
    const std::string road = "PWMX4agADCYQMAAArthqABQJCAgAAyT4AYxIQMAAAMlS";
    // An empty string is the sign of success; anything else is the refusal to show to the user.
    QCOMPARE(plankeeping::open(document, plancode::read(road), "Paste Plan Code"), std::string());
    QCOMPARE(document.milestones().size(), 2);
    QCOMPARE(document.stepName(0), std::string("Paste Plan Code"));
    // The code written must be the very text that was read, so opening and copying again loses
    // neither the plan nor its milestones.
    QCOMPARE(plankeeping::code(document), std::optional<std::string>(road));

    const DocumentState opened = stateOf(document);
    // Cutting the code short makes it unreadable. The checks after this one see that the refusal
    // added no step and touched neither plan nor milestones.
    const std::string refusal =
        plankeeping::open(document, plancode::read(road.substr(0, 30)), "Paste Plan Code");
    QVERIFY2(refusal.find("damaged") != std::string::npos, refusal.c_str());
    QVERIFY(stateOf(document) == opened);
    QCOMPARE(document.stepCount(), 1);

    // No milestones, today's code.
    run(document, "x20 x30");
    QCOMPARE(plankeeping::code(document), plancode::write(document.snapshot()));

    // Clearing puts the plan back at level 5, so the 25 passes of U and M mark the levels 6 to 30,
    // one milestone each.
    run(document, "C");
    for (int level = 6; level <= 30; ++level)
        run(document, "U M");
    QCOMPARE(document.milestones().size(), 25);
    // So many milestones do not fit a code, and the reason given names them, since fewer would
    // help.
    QVERIFY(!plankeeping::code(document));
    QCOMPARE(plankeeping::noCode(document), plankeeping::NoCodeWithMilestones);
    // The 25 milestones are still there, but with this text in the box the reason changes to the
    // general one, as removing milestones would no longer be enough.
    document.plan().setLevelText("far too long for any plan code");
    QVERIFY(!plankeeping::code(document));
    QCOMPARE(plankeeping::noCode(document), plankeeping::NoCode);
}

// These tests work on the document without any window, so a core application is sufficient.
QTEST_GUILESS_MAIN(TestPlanDocument)
#include "tst_plandocument.moc"

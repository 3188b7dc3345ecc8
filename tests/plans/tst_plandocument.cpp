#include "plandocument.h"

#include <QTest>

#include <string>

namespace {

// Runs a script of the user's actions on a document, each one a step named by its token: U and
// D a level up and down, > and < five, rN lN RN LN raising and lowering line N by one and by
// five, tN omitting or taking back line N, C Clear, K Calculate, =text typing the level box (_ a
// blank), T the refusal's timer running out, aN and cN choosing realm and class N, u undo, y redo.
void run(PlanDocument &document, const QString &script) {
    Plan &plan = document.plan();
    const QStringList tokens = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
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
        case '=':
            plan.setLevelText(
                QString(rest).replace(QLatin1Char('_'), QLatin1Char(' ')).toStdString());
            break;
        case 'T':
            plan.RestorePointsCaption();
            break;
        case 'a':
            document.act(name, [&] { document.selection().chooseRealm(n); });
            break;
        case 'c':
            document.act(name, [&] { document.selection().chooseClass(n); });
            break;
        case 'u':
            document.undo();
            break;
        default:
            document.redo();
            break;
        }
    }
}

QString values(const Plan &plan) {
    QStringList shown;
    for (int slot = 0; slot < PlanView::SkillLines; ++slot)
        shown << QString::fromStdString(plan.skillText(slot));
    return shown.join(QLatin1Char(','));
}

QString omitted(const Plan &plan) {
    QString lines;
    for (int slot = 0; slot < PlanView::SkillLines; ++slot)
        if (!plan.skillActive(slot))
            lines += QString::number(slot);
    return lines;
}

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
};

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
    QTest::addRow("typing is no step") << "=20"
                                       << "20"
                                       << "14" << ones << ""
                                       << "0 0" << 0 << 0 << "";
    QTest::addRow("a typed level is taken over") << "=20 U"
                                                 << "21"
                                                 << "56" << ones << ""
                                                 << "0 0" << 1 << 1 << "U";
    QTest::addRow("undo gives the typed text back") << "=20 U u"
                                                    << "20"
                                                    << "14" << ones << ""
                                                    << "0 0" << 1 << 0 << "";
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
    QTest::addRow("calculate") << "=12 K"
                               << "12"
                               << "140" << ones << ""
                               << "0 0" << 1 << 1 << "K";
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
    QCOMPARE(::values(plan), values);
    QCOMPARE(::omitted(plan), omitted);
    QCOMPARE(QStringLiteral("%1 %2")
                 .arg(document.selection().realmPosition())
                 .arg(document.selection().classPosition()),
             selection);
    QCOMPARE(document.stepCount(), steps);
    QCOMPARE(document.doneSteps(), done);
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
    plan.plan.levelText = plan.plan.level.toText();
    plan.plan.points = 3;
    QVERIFY(document.open(plan, "Open Plan"));
    QVERIFY(document.snapshot() == plan);
    QCOMPARE(document.plan().pointsCaption(), std::string("3"));
    QVERIFY(!document.open(plan, "Open Plan"));
    QCOMPARE(document.stepCount(), 1);
    QVERIFY(document.undo());
    QCOMPARE(document.snapshot().realm, Realm::Albion);
    QCOMPARE(document.selection().classNames().size(), std::size_t(12));
}

// The history keeps the newest thousand steps, all of them undoable.
void TestPlanDocument::historyKeepsTheNewestSteps() {
    PlanDocument document;
    document.StartUp();
    Plan &plan = document.plan();
    for (int i = 0; i < PlanDocument::Depth + 5; ++i)
        QVERIFY(document.act(std::to_string(i), [&] { plan.ToggleSkillLine(7); }));
    QCOMPARE(document.stepCount(), PlanDocument::Depth);
    QCOMPARE(document.stepName(0), std::string("5"));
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
        QVERIFY(document.open(withLevelText(std::string(30000, char('a' + i % 26))), "Open"));
        QVERIFY(document.memoryUsed() <= PlanDocument::MemoryBudget);
        QCOMPARE(document.doneSteps(), document.stepCount());
    }
    QVERIFY(document.stepCount() >= 20 && document.stepCount() < 400);
    const int kept = document.stepCount();
    for (int i = 0; i < kept; ++i)
        QVERIFY(document.undo());
    QVERIFY(!document.undo());
    QCOMPARE(document.plan().levelText(), std::string(30000, char('a' + (399 - kept) % 26)));
}

QTEST_GUILESS_MAIN(TestPlanDocument)
#include "tst_plandocument.moc"

#include "plandocument.h"
#include "plankeeper.h"
#include "planrules.h"
#include "quietoffscreen.h"
#include "widgettestmain.h"
#include "windowfixture.h"
#include "windowwalk.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {

// A window whose plan keeper answers its dialogs and boxes without showing them, with the
// windows beside it found by their names.
struct MilestonesFixture : WindowFixture {
    QStringList problems;
    QString chosenFile;
    PlanKeeper::Source source = PlanKeeper::Source::Cancel;
    QList<bool> offered;

    bool start() {
        if (!WindowFixture::start())
            return false;
        PlanKeeper *keeper = window->planKeeper();
        keeper->setFileChooser([this](QWidget *, bool, const QString &) { return chosenFile; });
        keeper->setProblemPresenter([this](QWidget *, const QString &title, const QString &text) {
            problems << title + ": " + text;
        });
        keeper->setSourceAsker([this](QWidget *, bool clipboardHoldsCode) {
            offered << clipboardHoldsCode;
            return source;
        });
        return true;
    }

    const PlanDocument &document() const { return window->document(); }
    QDialog *milestones() const { return window->findChild<QDialog *>("frmMilestones"); }
    QTreeWidget *lstMilestones() const {
        return milestones() ? milestones()->findChild<QTreeWidget *>("lstMilestones") : nullptr;
    }
    QDialog *compare() const { return window->findChild<QDialog *>("frmCompare"); }
    QTreeWidget *lstCompare() const {
        return compare() ? compare()->findChild<QTreeWidget *>("lstCompare") : nullptr;
    }

    // Where the user's keys go: the control with the focus, or the level box.
    static QWidget *focus(QWidget *fallback) {
        QWidget *widget = QApplication::focusWidget();
        return widget && widget->isVisible() ? widget : fallback;
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(focus(ui.txtLevel), key, modifiers);
        // The windows beside the planner follow a change once it is done.
        QCoreApplication::processEvents();
    }
    QString undoText() const { return ui.mnuUndo->text().remove(QLatin1Char('&')); }
};

// The milestones of a document, each as its level and the lines trained above 1.
QString milestonesOf(const PlanDocument &document) {
    QStringList all;
    for (const PlanSnapshot &milestone : document.milestones()) {
        QString text = QString::fromStdString(milestone.plan.level.toText());
        const ClassEntry *entry = planrules::classAt(milestone.realm, milestone.classPosition);
        for (std::size_t slot = 0; slot < milestone.plan.values.size(); ++slot)
            if (milestone.plan.values[slot] != "1")
                text += QStringLiteral(" %1 %2").arg(
                    QString::fromUtf8(entry->SkillNames[slot].data(),
                                      qsizetype(entry->SkillNames[slot].size())),
                    QString::fromStdString(milestone.plan.values[slot]));
        all << text;
    }
    return all.join(QStringLiteral("; "));
}

QStringList headings(const QTreeWidget *table) {
    QStringList shown;
    for (int column = 0; column < table->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            shown << table->headerItem()->text(column);
    return shown;
}

int columnOf(const QTreeWidget *table, const QString &heading) {
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->headerItem()->text(column) == heading)
            return column;
    return -1;
}

// A row's texts under the headings shown.
QStringList rowTexts(const QTreeWidget *table, int row) {
    QStringList texts;
    const QTreeWidgetItem *item = table->topLevelItem(row);
    for (int column = 0; item && column < table->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            texts << item->text(column);
    return texts;
}

// What a screen reader reads for a cell of a table.
QString spoken(QTreeWidget *table, int row, int column) {
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface *cells = view ? view->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(row, column) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

// Runs look on the next message box once it is on screen; returns when the box is closed.
void answerNextBox(const std::function<void()> &open,
                   const std::function<void(QMessageBox *)> &look) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        poll.stop();
        look(box);
    });
    poll.start(10);
    open();
}

} // namespace

// The milestones and the comparison through the real window: its menus, keys and windows.
class TestMilestones : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepsByMenusAndKeys_data();
    void stepsByMenusAndKeys();
    void milestonesWindowByKeyboardAlone();
    void roadTable_data();
    void roadTable();
    void roadFollowsTheDocument();
    void milestonesAreSpoken();
    void keptWithTheMilestones_data();
    void keptWithTheMilestones();
    void todaysCodeOpensWithoutMilestones();
    void roadAsText();
    void tooManyMilestonesForACode();
    void compareWithAFile();
    void compareWithTheClipboard();
    void comparisonFollowsThePlanOnScreen();
    void refusedComparisons_data();
    void refusedComparisons();
    void theChoiceOfTheOtherPlan();

private:
    // Runs a script of the user's clicks and keys (see stepsByMenusAndKeys_data).
    void run(const QString &script);

    MilestonesFixture f;
    QTemporaryDir m_dir;
};

void TestMilestones::initTestCase() {
    installQuietMessageHandler();
}

void TestMilestones::init() {
    QVERIFY(f.start());
    QGuiApplication::clipboard()->clear();
}

void TestMilestones::cleanup() {
    f.window.reset();
    f.pane = nullptr;
    f.requests.clear();
    f.problems.clear();
    f.offered.clear();
    f.source = PlanKeeper::Source::Cancel;
}

void TestMilestones::run(const QString &script) {
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar last = word.back();
        if (word == QLatin1String("five")) {
            QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
        } else if (word == QLatin1String("fivedown")) {
            QTest::mouseClick(f.ui.cmdFiveDown, Qt::LeftButton);
        } else if (word == QLatin1String("up")) {
            QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
        } else if (word.startsWith(QLatin1String("raise"))) {
            QTest::mouseClick(f.ui.fraSkill[std::size_t(last.digitValue())]->cmdPlus,
                              Qt::LeftButton);
        } else if (word.startsWith(QLatin1String("lower"))) {
            QTest::mouseClick(f.ui.fraSkill[std::size_t(last.digitValue())]->cmdMinus,
                              Qt::LeftButton);
        } else if (word == QLatin1String("mark")) {
            f.key(Qt::Key_M, Qt::ControlModifier);
        } else if (word == QLatin1String("menu-mark")) {
            f.ui.mnuMarkMilestone->trigger();
        } else if (word == QLatin1String("undo")) {
            f.key(Qt::Key_Z, Qt::ControlModifier);
        } else if (word == QLatin1String("redo")) {
            f.key(Qt::Key_Y, Qt::ControlModifier);
        } else if (word == QLatin1String("list")) {
            f.key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(f.milestones() && f.milestones()->isVisible());
            f.milestones()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.milestones()));
            QCOMPARE(QApplication::focusWidget(), f.lstMilestones());
        } else if (word.startsWith(QLatin1String("click"))) {
            const QTreeWidgetItem *row = f.lstMilestones()->topLevelItem(last.digitValue());
            QVERIFY(row);
            const QRect place = f.lstMilestones()->visualItemRect(row);
            WindowFixture::doubleClick(f.lstMilestones()->viewport(), Qt::LeftButton,
                                       place.center());
            QCoreApplication::processEvents();
        } else {
            static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
                {"Down", {Qt::Key_Down, {}}},
                {"Up", {Qt::Key_Up, {}}},
                {"End", {Qt::Key_End, {}}},
                {"Enter", {Qt::Key_Return, {}}},
                {"KeypadEnter", {Qt::Key_Enter, Qt::KeypadModifier}},
                {"Delete", {Qt::Key_Delete, {}}},
                {"Escape", {Qt::Key_Escape, {}}},
                {"Alt+O", {Qt::Key_O, Qt::AltModifier}},
                {"Alt+R", {Qt::Key_R, Qt::AltModifier}},
                {"Alt+C", {Qt::Key_C, Qt::AltModifier}}};
            QVERIFY2(keys.contains(word), qPrintable(word));
            QWidget *window = QApplication::activeWindow();
            f.key(keys[word].first, keys[word].second);
            // An access key presses its button after the button's brief pressed look.
            if (keys[word].second == Qt::AltModifier)
                QTest::qWait(300);
            // A window closed gives the planner back its keys.
            if (window && !window->isVisible())
                QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        }
    }
}

void TestMilestones::stepsByMenusAndKeys_data() {
    // five/up: the level buttons; raiseN/lowerN: a line's buttons; mark: Ctrl+M wherever the
    // focus is; menu-mark: the menu item; undo/redo: Ctrl+Z/Ctrl+Y; list: Ctrl+Shift+M, which
    // shows the milestones window with the table's focus; clickN: a double click on row N; the
    // rest are keys.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("milestones"); // level and lines above 1 of each
    QTest::addColumn<QString>("level");      // on screen afterwards
    QTest::addColumn<QString>("undo");       // what Undo says afterwards
    QTest::addColumn<bool>("listShown");     // the milestones window
    QTest::addRow("mark at the start") << "mark"
                                       << "5"
                                       << "5"
                                       << "Undo Mark Milestone at Level 5" << false;
    QTest::addRow("by key and by menu") << "five mark five menu-mark"
                                        << "10; 15"
                                        << "15"
                                        << "Undo Mark Milestone at Level 15" << false;
    QTest::addRow("in level order") << "five five mark fivedown mark"
                                    << "10; 15"
                                    << "10"
                                    << "Undo Mark Milestone at Level 10" << false;
    QTest::addRow("marking again replaces") << "five mark raise0 mark"
                                            << "10 Crossbows 2"
                                            << "10"
                                            << "Undo Mark Milestone at Level 10" << false;
    QTest::addRow("the same plan again is no step") << "five mark mark undo"
                                                    << ""
                                                    << "10"
                                                    << "Undo Five Levels Up" << false;
    QTest::addRow("a replacement undone") << "five mark raise0 mark undo"
                                          << "10"
                                          << "10"
                                          << "Undo Raise Crossbows" << false;
    QTest::addRow("mark undone and redone") << "five mark undo redo"
                                            << "10"
                                            << "10"
                                            << "Undo Mark Milestone at Level 10" << false;
    QTest::addRow("Delete removes the row's milestone")
        << "five mark five mark list Delete"
        << "15"
        << "15"
        << "Undo Remove Milestone at Level 10" << true;
    QTest::addRow("a removal undone in the milestones window")
        << "five mark five mark list Delete undo"
        << "10; 15"
        << "15"
        << "Undo Mark Milestone at Level 15" << true;
    QTest::addRow("Remove by its key") << "five mark five mark list Down Alt+R"
                                       << "10"
                                       << "15"
                                       << "Undo Remove Milestone at Level 15" << true;
    QTest::addRow("Enter opens the row's milestone") << "five raise0 mark five list Enter"
                                                     << "10 Crossbows 2"
                                                     << "10"
                                                     << "Undo Open Milestone at Level 10" << true;
    QTest::addRow("and the keypad's Enter") << "five mark five list KeypadEnter"
                                            << "10"
                                            << "10"
                                            << "Undo Open Milestone at Level 10" << true;
    QTest::addRow("an opening undone") << "five mark five list Enter undo"
                                       << "10"
                                       << "15"
                                       << "Undo Five Levels Up" << true;
    QTest::addRow("arrows, then Enter") << "five mark five mark five list Down Enter"
                                        << "10; 15"
                                        << "15"
                                        << "Undo Open Milestone at Level 15" << true;
    QTest::addRow("Open by its key") << "five mark five list Alt+O"
                                     << "10"
                                     << "10"
                                     << "Undo Open Milestone at Level 10" << true;
    QTest::addRow("a double click opens") << "five mark five mark five list click1"
                                          << "10; 15"
                                          << "15"
                                          << "Undo Open Milestone at Level 15" << true;
    QTest::addRow("Enter on the plan on screen: nothing") << "five mark five list End Enter"
                                                          << "10"
                                                          << "15"
                                                          << "Undo Five Levels Up" << true;
    QTest::addRow("Delete on the plan on screen: nothing")
        << "five mark list End Delete"
        << "10"
        << "10"
        << "Undo Mark Milestone at Level 10" << true;
    QTest::addRow("mark from the milestones window") << "five list mark"
                                                     << "10"
                                                     << "10"
                                                     << "Undo Mark Milestone at Level 10" << true;
    QTest::addRow("Escape closes, the planner's keys work on")
        << "five list Escape mark"
        << "10"
        << "10"
        << "Undo Mark Milestone at Level 10" << false;
    QTest::addRow("Close by its key") << "list Alt+C"
                                      << ""
                                      << "5"
                                      << "Undo" << false;
}

// Marking, replacing, removing, opening, and undoing each, through the menus and keys alone.
void TestMilestones::stepsByMenusAndKeys() {
    QFETCH(QString, script);
    QFETCH(QString, milestones);
    QFETCH(QString, level);
    QFETCH(QString, undo);
    QFETCH(bool, listShown);
    f.ui.txtLevel->setFocus();
    run(script);
    QCOMPARE(milestonesOf(f.document()), milestones);
    QCOMPARE(f.ui.txtLevel->text(), level);
    QCOMPARE(f.undoText(), undo);
    QCOMPARE(f.milestones() && f.milestones()->isVisible(), listShown);
}

// Ctrl+Shift+M, the arrows, Enter, Delete and Escape: the table's focus follows each step, and
// the planner keeps the focus it had when the window closes.
void TestMilestones::milestonesWindowByKeyboardAlone() {
    run("five mark five mark five mark list");
    QDialog *window = f.milestones();
    QTreeWidget *table = f.lstMilestones();
    QCOMPARE(window->windowTitle(), "Milestones");
    QVERIFY(!window->isModal());
    QVERIFY(window->isWindow());
    QCOMPARE(table->topLevelItemCount(), 4);
    QCOMPARE(table->currentItem(), table->topLevelItem(0));

    run("Down");
    QCOMPARE(table->currentItem(), table->topLevelItem(1));
    run("Delete");
    QCOMPARE(milestonesOf(f.document()), "10; 20");
    // The row that took the removed one's place has the focus.
    QCOMPARE(table->topLevelItemCount(), 3);
    QCOMPARE(table->currentItem()->text(0), "20");
    run("undo");
    QCOMPARE(table->topLevelItemCount(), 4);
    // The focus stays with its milestone when rows come back before it.
    QCOMPARE(table->currentItem()->text(0), "20");
    run("Up Enter");
    QCOMPARE(f.ui.txtLevel->text(), "15");
    QCOMPARE(table->topLevelItem(3)->text(0), "On screen: 15");
    QCOMPARE(table->currentItem()->text(0), "15");
    QVERIFY(QApplication::focusWidget() == table);

    const QString undo = f.undoText();
    run("Escape");
    QVERIFY(!window->isVisible());
    QCOMPARE(f.undoText(), undo);
    QCOMPARE(milestonesOf(f.document()), "10; 15; 20");

    // Shown again, it is the same window, brought up with the table's focus.
    run("list");
    QCOMPARE(f.milestones(), window);
    QCOMPARE(window->findChildren<QTreeWidget *>().size(), 1);
}

void TestMilestones::roadTable_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("realm"); // chosen before the script, -1: none
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("bold"); // "row,heading" of every bold cell
    QTest::addColumn<QStringList>("tips"); // "row,heading: tip"
    const QStringList armsman{"Level",     "Points left", "Crossbows",   "Parry",
                              "Thrusting", "Two Handed",  "Slashing",    "Crushing",
                              "Shields",   "Polearms",    "Points spent"};
    QTest::addRow("a climb with a respecialisation")
        << "five raise4 raise4 mark five lower4 raise1 mark five raise1" << -1 << armsman
        << QList<QStringList>{{"10", "89", "1", "1", "1", "1", "3 *", "1", "1", "1", "5 (+5)"},
                              {"15", "220", "1", "2 *", "1", "1", "2 \u2193", "1", "1", "1",
                               "4 (\u22121)"},
                              {"On screen: 20", "397", "1", "3 *", "1", "1", "2", "1", "1", "1",
                               "7 (+3)"}}
        << QStringList{"0,Slashing", "1,Parry", "1,Slashing", "2,Parry"}
        << QStringList{"0,Slashing: Changed since a fresh plan",
                       "1,Slashing: Respecialised: lowered from 3 since level 10",
                       "1,Parry: Changed since level 10", "2,Crossbows: "};
    // Midgard's first class, Berserker, then back to Albion's Armsman: the milestone's row
    // names its own skills where they differ from the columns' and shows its class.
    QTest::addRow("a milestone of another class")
        << "five raise0 mark" << 2
        << QStringList{"Level",    "Class",     "Points left", "Crossbows",
                       "Parry",    "Thrusting", "Two Handed",  "Slashing",
                       "Crushing", "Shields",   "Polearms",    "Points spent"}
        << QList<QStringList>{{"10", "Berserker *", "92", "Left Axe 2 *", "1", "", "", "Swords 1",
                               "Axes 1", "Hammers 1", "", "2 (+2)"},
                              {"On screen: 5", "Armsman *", "14", "1 *", "1", "1 *", "1 *", "1 *",
                               "1 *", "1 *", "1 *", "0 (\u22122)"}}
        << QStringList{"0,Class",      "0,Crossbows", "1,Class",    "1,Crossbows", "1,Thrusting",
                       "1,Two Handed", "1,Slashing",  "1,Crushing", "1,Shields",   "1,Polearms"}
        << QStringList{"1,Crossbows: Changed since level 10: Left Axe before",
                       "0,Class: Another class than the plan on screen",
                       "1,Class: Another class than at level 10"};
}

// The road as the table shows it: a row per milestone and the plan on screen, marks that are
// not colour alone, and the reasons in the cells' tips.
void TestMilestones::roadTable() {
    QFETCH(QString, script);
    QFETCH(int, realm);
    QFETCH(QStringList, headings);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, bold);
    QFETCH(QStringList, tips);
    if (realm >= 0)
        WindowFixture::choose(f.ui.cmbRealm, realm);
    run(script);
    if (realm >= 0)
        WindowFixture::choose(f.ui.cmbRealm, 0);
    run("list");
    QTreeWidget *table = f.lstMilestones();
    QCOMPARE(::headings(table), headings);
    QCOMPARE(table->topLevelItemCount(), rows.size());
    QStringList shownBold;
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(rowTexts(table, row), rows[row]);
        for (const QString &heading : headings)
            if (table->topLevelItem(row)->font(columnOf(table, heading)).bold())
                shownBold << QStringLiteral("%1,%2").arg(row).arg(heading);
    }
    QCOMPARE(shownBold, bold);
    for (const QString &tip : tips) {
        const qsizetype comma = tip.indexOf(','), colon = tip.indexOf(QLatin1String(": "));
        const int row = tip.left(comma).toInt();
        const QString heading = tip.mid(comma + 1, colon - comma - 1);
        QCOMPARE(table->topLevelItem(row)->toolTip(columnOf(table, heading)), tip.mid(colon + 2));
    }
}

// The table follows every change of the plan and of its milestones, whichever window made it.
void TestMilestones::roadFollowsTheDocument() {
    run("list");
    QTreeWidget *table = f.lstMilestones();
    QCOMPARE(table->topLevelItemCount(), 1);
    QCOMPARE(table->topLevelItem(0)->text(0), "On screen: 5");
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    QTRY_COMPARE(table->topLevelItem(0)->text(0), "On screen: 6");
    f.ui.mnuMarkMilestone->trigger();
    QTRY_COMPARE(table->topLevelItemCount(), 2);
    QCOMPARE(table->topLevelItem(0)->text(0), "6");
    f.ui.mnuUndo->trigger();
    QTRY_COMPARE(table->topLevelItemCount(), 1);
    // Another class names the columns anew.
    WindowFixture::choose(f.ui.cmbClass, 1);
    QTRY_COMPARE(::headings(table),
                 (QStringList{"Level", "Points left", "Matter", "Body Destruction",
                              "Spirit Animation", "Points spent"}));
}

void TestMilestones::milestonesAreSpoken() {}

void TestMilestones::keptWithTheMilestones_data() {}

void TestMilestones::keptWithTheMilestones() {}

void TestMilestones::todaysCodeOpensWithoutMilestones() {}

void TestMilestones::roadAsText() {}

void TestMilestones::tooManyMilestonesForACode() {}

void TestMilestones::compareWithAFile() {}

void TestMilestones::compareWithTheClipboard() {}

void TestMilestones::comparisonFollowsThePlanOnScreen() {}

void TestMilestones::refusedComparisons_data() {}

void TestMilestones::refusedComparisons() {}

void TestMilestones::theChoiceOfTheOtherPlan() {}

PLANWICK_WIDGET_TEST_MAIN(TestMilestones)
#include "tst_milestones.moc"

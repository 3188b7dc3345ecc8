/*
 * Drives the planner's window with clicks, keys and menu actions, then checks the outcome in the
 * document, the tables, the cells' fonts and tips, the clipboard, saved files and the names a
 * screen reader gets. One fixture is started afresh before each test and torn down after it; its
 * keeper answers from fields the test sets and records what it was asked or told. Most steps are
 * written as short scripts of words, which one method turns into input in the order given. Where a
 * plan has to travel, a second fixture stands for the other window, and the clipboard or a shared
 * temporary folder carries the plan between them.
 */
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
    // Filled by the problem presenter as "title: text", so a test can check the title by the start
    // of an entry. An empty list means that no problem was shown.
    QStringList problems;
    // Answers the opening and the saving chooser alike, whatever they ask for. An empty string
    // stands for a chooser closed without a choice.
    QString chosenFile;
    // The answer given to the question where the other plan comes from. It starts as Cancel, so a
    // test that wants a comparison has to set it first.
    PlanKeeper::Source source = PlanKeeper::Source::Cancel;
    // Takes one entry per question, true when the clipboard was said to hold a code. Comparing it
    // with a list of one value therefore checks both that value and that the question came exactly
    // once.
    QList<bool> offered;

    // The base has to be started first, because the keeper is reached through its window. The
    // callbacks read the fields when they are called, so a test may change chosenFile or source at
    // any time after start(). They capture this, so the fixture must stay at its address while the
    // keeper can still call them.
    bool start() {
        if (!WindowFixture::start())
            return false;
        PlanKeeper *keeper = window->planKeeper();
        keeper->setFileChooser([this](QWidget *, bool, const QString &) { return chosenFile; });
        keeper->setProblemPresenter([this](QWidget *, const QString &title, const QString &text) {
            problems << title + ": " + text;
        });
        // Records the offer before answering, so the offer is known even when the answer is
        // Cancel.
        keeper->setSourceAsker([this](QWidget *, bool clipboardHoldsCode) {
            offered << clipboardHoldsCode;
            return source;
        });
        return true;
    }

    const PlanDocument &document() const { return window->document(); }
    // Looked up anew at each call and null until a dialog of this name exists below the planner.
    // Tests use the null to tell that the window was never opened.
    QDialog *milestones() const { return window->findChild<QDialog *>("frmMilestones"); }
    // Passes a missing window on as a null table instead of searching below a null pointer;
    // lstCompare() does the same.
    QTreeWidget *lstMilestones() const {
        return milestones() ? milestones()->findChild<QTreeWidget *>("lstMilestones") : nullptr;
    }
    QDialog *compare() const { return window->findChild<QDialog *>("frmCompare"); }
    QTreeWidget *lstCompare() const {
        return compare() ? compare()->findChild<QTreeWidget *>("lstCompare") : nullptr;
    }

    // Where the user's keys go: the control with the focus, or the level box.
    static QWidget *focus(QWidget *fallback) {
        // Qt reports no focus widget while none of the application's windows is active, and the
        // one it reports may be hidden. In both cases the key goes to the fallback, so a key press
        // has a target.
        QWidget *widget = QApplication::focusWidget();
        return widget && widget->isVisible() ? widget : fallback;
    }
    // The key is sent to the focused control, not to a fixed window, so the same shortcut tests
    // the planner or a window beside it, depending on where the focus is.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(focus(ui.txtLevel), key, modifiers);
        // The windows beside the planner follow a change once it is done.
        QCoreApplication::processEvents();
    }
    // Drops the mnemonic's ampersand, so expectations can be written as the words the user sees.
    QString undoText() const { return ui.mnuUndo->text().remove(QLatin1Char('&')); }
};

// The milestones of a document, each as its level and the lines trained above 1.
QString milestonesOf(const PlanDocument &document) {
    // The result is one string, so a single comparison covers number, order and contents. Plans at
    // 10 and 15 with nothing trained give "10; 15"; one at 10 with slot 0 at 2 gives "10 Crossbows
    // 2"; no milestones give an empty string.
    QStringList all;
    for (const PlanSnapshot &milestone : document.milestones()) {
        QString text = QString::fromStdString(milestone.plan.level.toText());
        // Looked up with the milestone's own realm and class, not those on screen, since the same
        // slot names different skills in different classes.
        const ClassEntry *entry = planrules::classAt(milestone.realm, milestone.classPosition);
        // Values are held as text, so "untrained" is a comparison with "1". The name is built from
        // pointer and length together and needs no terminating null.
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

// Walks the columns by their logical index and leaves the hidden ones out, so an expected list
// also proves that a column such as Class is not shown when it is missing from the list.
QStringList headings(const QTreeWidget *table) {
    QStringList shown;
    for (int column = 0; column < table->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            shown << table->headerItem()->text(column);
    return shown;
}

// Gives the logical index, which items, fonts and tips use as well, and counts hidden columns too.
// A heading that is absent gives -1.
int columnOf(const QTreeWidget *table, const QString &heading) {
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->headerItem()->text(column) == heading)
            return column;
    return -1;
}

// A row's texts under the headings shown.
QStringList rowTexts(const QTreeWidget *table, int row) {
    // A row that does not exist gives an empty list instead of a null access, so a comparison that
    // is waiting for the row simply fails or tries again.
    QStringList texts;
    const QTreeWidgetItem *item = table->topLevelItem(row);
    for (int column = 0; item && column < table->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            texts << item->text(column);
    return texts;
}

// What a screen reader reads for a cell of a table.
QString spoken(QTreeWidget *table, int row, int column) {
    // Goes from the table's accessible interface to its cell, and any step may be missing. The
    // fallback text then turns up in the failed comparison instead of a crash.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface *cells = view ? view->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(row, column) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

// Runs look on the next message box once it is on screen; returns when the box is closed.
void answerNextBox(const std::function<void()> &open,
                   const std::function<void(QMessageBox *)> &look) {
    // A modal box keeps open() from returning until it is closed, so the box has to be handled
    // from inside its own event loop. The timer does that: it ticks while open() is still running.
    // If no box appears, look is never run, and the timer ends with this function.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The box becomes the active modal widget before it is drawn. Waiting for the exposed
        // window means that look sends its keys to a box that is really on screen.
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        // Stopped before look runs, so a later tick cannot handle the same box a second time.
        poll.stop();
        look(box);
    });
    // Has to come before open(), which may not return until the box has been dealt with.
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

    // One object serves all tests: init() gives it a new window and cleanup() empties it, so
    // nothing set in one test may be counted on in the next.
    MilestonesFixture f;
    // Lives as long as the test object, so a file written by one window can be read by another.
    // The files of different tests share this folder and need names of their own.
    QTemporaryDir m_dir;
};

void TestMilestones::initTestCase() {
    installQuietMessageHandler();
}

// Qt Test calls this before each test function and each data row. The clipboard belongs to the
// whole system, so a code left there by an earlier row would change what Compare With offers.
void TestMilestones::init() {
    QVERIFY(f.start());
    QGuiApplication::clipboard()->clear();
}

// The window goes first, so anything it reports while it is being destroyed is cleared with the
// rest. chosenFile keeps its value, which is why a test that opens or saves through f sets it
// before doing so.
void TestMilestones::cleanup() {
    f.window.reset();
    f.pane = nullptr;
    f.requests.clear();
    f.problems.clear();
    f.offered.clear();
    f.source = PlanKeeper::Source::Cancel;
}

// Takes the words from left to right and finishes one before starting the next. Checks inside it
// return from run() alone: the failure is recorded, but the calling test goes on with its next
// statement.
void TestMilestones::run(const QString &script) {
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The row or slot is the word's last character, so one digit is all a word can carry:
        // "raise4" presses the plus button of slot 4, "click1" hits the second row.
        const QChar last = word.back();
        if (word == QLatin1String("five")) {
            QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
        } else if (word == QLatin1String("fivedown")) {
            QTest::mouseClick(f.ui.cmdFiveDown, Qt::LeftButton);
        } else if (word == QLatin1String("up")) {
            // Case matters here: "up" clicks the level button, while "Up" is the arrow key in the
            // table of keys below.
            QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
        } else if (word.startsWith(QLatin1String("raise"))) {
            QTest::mouseClick(f.ui.fraSkill[std::size_t(last.digitValue())]->cmdPlus,
                              Qt::LeftButton);
        } else if (word.startsWith(QLatin1String("lower"))) {
            QTest::mouseClick(f.ui.fraSkill[std::size_t(last.digitValue())]->cmdMinus,
                              Qt::LeftButton);
        } else if (word == QLatin1String("mark")) {
            // Goes through the focused control, so the word also works from the milestones window,
            // provided that "list" came before it.
            f.key(Qt::Key_M, Qt::ControlModifier);
        } else if (word == QLatin1String("menu-mark")) {
            // Triggers the action itself, without focus or shortcut. Unlike the words that go
            // through key(), it does not process events afterwards, so windows beside the planner
            // may still lag behind.
            f.ui.mnuMarkMilestone->trigger();
        } else if (word == QLatin1String("undo")) {
            f.key(Qt::Key_Z, Qt::ControlModifier);
        } else if (word == QLatin1String("redo")) {
            f.key(Qt::Key_Y, Qt::ControlModifier);
        } else if (word == QLatin1String("list")) {
            // The shortcut has to have created and shown the window by the time key() returns, as
            // nothing waits for it here.
            f.key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(f.milestones() && f.milestones()->isVisible());
            // Later words are sent to the focus widget, and Qt reports that for the active window.
            // Without the wait, a "Delete" or "Enter" that follows could still land in the
            // planner.
            f.milestones()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.milestones()));
            QCOMPARE(QApplication::focusWidget(), f.lstMilestones());
        } else if (word.startsWith(QLatin1String("click"))) {
            const QTreeWidgetItem *row = f.lstMilestones()->topLevelItem(last.digitValue());
            QVERIFY(row);
            // The item's rectangle is in the viewport's coordinates, and the viewport is also the
            // widget that receives a table's mouse events. Sent to the table itself, the click
            // would be off by its header.
            const QRect place = f.lstMilestones()->visualItemRect(row);
            WindowFixture::doubleClick(f.lstMilestones()->viewport(), Qt::LeftButton,
                                       place.center());
            QCoreApplication::processEvents();
        } else {
            // The names are the words a script may use for plain keys. Return and the keypad's
            // Enter are different Qt keys, so each has an entry.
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
            // A misspelt word fails here and is named in the message; looked up unchecked, it
            // would press a default key and the test would go on with a wrong plan.
            QVERIFY2(keys.contains(word), qPrintable(word));
            // Remembered before the key, because the key may close the window and make another one
            // active. It is asked about its visibility afterwards, so a closed window has to be
            // hidden and not deleted at once.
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
    // A fresh plan is at level 5, which the following rows build on: one "five" leads to 10, two
    // lead to 15.
    QTest::addRow("mark at the start") << "mark"
                                       << "5"
                                       << "5"
                                       << "Undo Mark Milestone at Level 5" << false;
    QTest::addRow("by key and by menu") << "five mark five menu-mark"
                                        << "10; 15"
                                        << "15"
                                        << "Undo Mark Milestone at Level 15" << false;
    // Marks 15 first and 10 second. The list comes out as "10; 15", so it is ordered by level and
    // not by the time of marking.
    QTest::addRow("in level order") << "five five mark fivedown mark"
                                    << "10; 15"
                                    << "10"
                                    << "Undo Mark Milestone at Level 10" << false;
    // The second mark is at the same level with Crossbows raised to 2. There is still one entry
    // for level 10, now with the new values.
    QTest::addRow("marking again replaces") << "five mark raise0 mark"
                                            << "10 Crossbows 2"
                                            << "10"
                                            << "Undo Mark Milestone at Level 10" << false;
    // If the second mark were a step, one undo would take back that step and leave the milestone.
    // The empty list shows that the undo reached the first mark.
    QTest::addRow("the same plan again is no step") << "five mark mark undo"
                                                    << ""
                                                    << "10"
                                                    << "Undo Five Levels Up" << false;
    // The undo gives back the milestone as it was before its replacement, without Crossbows 2. The
    // raise on screen stays and is the next thing to undo.
    QTest::addRow("a replacement undone") << "five mark raise0 mark undo"
                                          << "10"
                                          << "10"
                                          << "Undo Raise Crossbows" << false;
    QTest::addRow("mark undone and redone") << "five mark undo redo"
                                            << "10"
                                            << "10"
                                            << "Undo Mark Milestone at Level 10" << false;
    // The table opens on its first row, so Delete takes level 10 and not the 15 that is on screen.
    QTest::addRow("Delete removes the row's milestone")
        << "five mark five mark list Delete"
        << "15"
        << "15"
        << "Undo Remove Milestone at Level 10" << true;
    // Ctrl+Z is pressed while the milestones window has the focus, so the shortcut has to work
    // there too. What is left to undo is then the mark at 15.
    QTest::addRow("a removal undone in the milestones window")
        << "five mark five mark list Delete undo"
        << "10; 15"
        << "15"
        << "Undo Mark Milestone at Level 15" << true;
    QTest::addRow("Remove by its key") << "five mark five mark list Down Alt+R"
                                       << "10"
                                       << "15"
                                       << "Undo Remove Milestone at Level 15" << true;
    // The plan moved on to 15 before the milestone at 10 was opened. Opening replaces the plan on
    // screen and leaves the list of milestones as it was.
    QTest::addRow("Enter opens the row's milestone") << "five raise0 mark five list Enter"
                                                     << "10 Crossbows 2"
                                                     << "10"
                                                     << "Undo Open Milestone at Level 10" << true;
    QTest::addRow("and the keypad's Enter") << "five mark five list KeypadEnter"
                                            << "10"
                                            << "10"
                                            << "Undo Open Milestone at Level 10" << true;
    // One undo brings back the plan at 15 that the opening had replaced, and Undo names the step
    // before it again.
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
    // Rows count from 0, so click1 is the milestone at 15 while the planner stands at 20.
    QTest::addRow("a double click opens") << "five mark five mark five list click1"
                                          << "10; 15"
                                          << "15"
                                          << "Undo Open Milestone at Level 15" << true;
    // End goes to the last row, which is the plan on screen and not a milestone. Undo still names
    // the level step, so Enter recorded nothing.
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
    // The mark after Escape is sent to whatever has the focus then, so the row fails if the
    // planner does not get its keys back.
    QTest::addRow("Escape closes, the planner's keys work on")
        << "five list Escape mark"
        << "10"
        << "10"
        << "Undo Mark Milestone at Level 10" << false;
    // Opening and closing the window are no steps: with nothing else done, Undo has no step to
    // name.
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
    // Gives the first key of the script a known target; scripts that begin with "mark" or "list"
    // press theirs at once.
    f.ui.txtLevel->setFocus();
    run(script);
    QCOMPARE(milestonesOf(f.document()), milestones);
    QCOMPARE(f.ui.txtLevel->text(), level);
    QCOMPARE(f.undoText(), undo);
    // A window that was never opened is a null pointer and counts as not shown.
    QCOMPARE(f.milestones() && f.milestones()->isVisible(), listShown);
}

// Ctrl+Shift+M, the arrows, Enter, Delete and Escape: the table's focus follows each step, and
// the planner keeps the focus it had when the window closes.
void TestMilestones::milestonesWindowByKeyboardAlone() {
    // Marks 10, 15 and 20. With the row for the plan on screen the table has four rows, and the
    // focus starts on the first.
    run("five mark five mark five mark list");
    QDialog *window = f.milestones();
    QTreeWidget *table = f.lstMilestones();
    QCOMPARE(window->windowTitle(), "Milestones");
    // Not modal, so the planner stays usable beside it; being a window of its own, it can be
    // activated and closed separately.
    QVERIFY(!window->isModal());
    QVERIFY(window->isWindow());
    QCOMPARE(table->topLevelItemCount(), 4);
    QCOMPARE(table->currentItem(), table->topLevelItem(0));

    // Moves from 10 to 15, so the Delete that follows removes the middle milestone and leaves "10;
    // 20".
    run("Down");
    QCOMPARE(table->currentItem(), table->topLevelItem(1));
    run("Delete");
    QCOMPARE(milestonesOf(f.document()), "10; 20");
    // The row that took the removed one's place has the focus.
    QCOMPARE(table->topLevelItemCount(), 3);
    QCOMPARE(table->currentItem()->text(0), "20");
    // Brings 15 back as row 1, which moves 20 from row 1 to row 2. A focus kept by row number
    // would now be on 15.
    run("undo");
    QCOMPARE(table->topLevelItemCount(), 4);
    // The focus stays with its milestone when rows come back before it.
    QCOMPARE(table->currentItem()->text(0), "20");
    // From 20 up to 15, then opens it. The last row follows the planner to 15, while the table's
    // focus stays on the milestone.
    run("Up Enter");
    QCOMPARE(f.ui.txtLevel->text(), "15");
    QCOMPARE(table->topLevelItem(3)->text(0), "On screen: 15");
    QCOMPARE(table->currentItem()->text(0), "15");
    QVERIFY(QApplication::focusWidget() == table);

    // Taken before and compared after Escape, to show that closing the window adds no step and
    // changes no milestone.
    const QString undo = f.undoText();
    run("Escape");
    QVERIFY(!window->isVisible());
    QCOMPARE(f.undoText(), undo);
    QCOMPARE(milestonesOf(f.document()), "10; 15; 20");

    // Shown again, it is the same window, brought up with the table's focus.
    run("list");
    // The same pointer and a single table inside show that the window is shown again, not built a
    // second time.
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
    // Has no Class heading, because in the first row of data all plans are of one class and the
    // column is hidden then.
    const QStringList armsman{"Level",     "Points left", "Crossbows",   "Parry",
                              "Thrusting", "Two Handed",  "Slashing",    "Crushing",
                              "Shields",   "Polearms",    "Points spent"};
    // Raising Slashing to 2 and 3 costs 2 + 3 = 5 points. By level 15 one step down gives 3 back
    // and Parry 2 costs 2, so 5 - 3 + 2 = 4, shown as 4 with a change of -1. By 20 Parry 3 costs 3
    // more: 7, or +3. The first row is compared with a fresh plan, the others with the row before.
    // The empty tip for Crossbows checks that an unmarked cell has none.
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
    // Chosen before the script, so the milestone it marks belongs to the other class; -1 leaves
    // the starting class in place.
    if (realm >= 0)
        WindowFixture::choose(f.ui.cmbRealm, realm);
    run(script);
    // Goes back after the mark and before the table is opened. The milestone is then of one class
    // and the plan on screen of another, with a fresh level 5.
    if (realm >= 0)
        WindowFixture::choose(f.ui.cmbRealm, 0);
    run("list");
    QTreeWidget *table = f.lstMilestones();
    // The leading colons pick the function, since the fetched list of the same name hides it
    // inside this test.
    QCOMPARE(::headings(table), headings);
    QCOMPARE(table->topLevelItemCount(), rows.size());
    // Gathered row by row and in the order of the headings, which is the order the expected list
    // must have. A bold cell too many fails just like one too few.
    QStringList shownBold;
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(rowTexts(table, row), rows[row]);
        for (const QString &heading : headings)
            if (table->topLevelItem(row)->font(columnOf(table, heading)).bold())
                shownBold << QStringLiteral("%1,%2").arg(row).arg(heading);
    }
    QCOMPARE(shownBold, bold);
    // Splits at the first comma and the first ": ", so later colons stay in the tip. "1,Slashing:
    // Respecialised: lowered from 3 since level 10" has them at 1 and 10, which gives row 1, the
    // heading "Slashing" and the tip from position 12 on.
    for (const QString &tip : tips) {
        const qsizetype comma = tip.indexOf(','), colon = tip.indexOf(QLatin1String(": "));
        const int row = tip.left(comma).toInt();
        const QString heading = tip.mid(comma + 1, colon - comma - 1);
        QCOMPARE(table->topLevelItem(row)->toolTip(columnOf(table, heading)), tip.mid(colon + 2));
    }
}

// The table follows every change of the plan and of its milestones, whichever window made it.
void TestMilestones::roadFollowsTheDocument() {
    // Opened before any change, so what follows tests an open table being updated and not one
    // filled on showing.
    run("list");
    QTreeWidget *table = f.lstMilestones();
    QCOMPARE(table->topLevelItemCount(), 1);
    QCOMPARE(table->topLevelItem(0)->text(0), "On screen: 5");
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    // Neither the click nor a triggered action handles pending events the way key() does. The
    // waiting comparison gives the table time to catch up.
    QTRY_COMPARE(table->topLevelItem(0)->text(0), "On screen: 6");
    f.ui.mnuMarkMilestone->trigger();
    QTRY_COMPARE(table->topLevelItemCount(), 2);
    // The milestone comes first and the plan on screen last, also when both are at the same level.
    QCOMPARE(table->topLevelItem(0)->text(0), "6");
    f.ui.mnuUndo->trigger();
    QTRY_COMPARE(table->topLevelItemCount(), 1);
    // Another class names the columns anew.
    WindowFixture::choose(f.ui.cmbClass, 1);
    // The inner parentheses are needed: the commas between the braces would otherwise split the
    // macro's arguments.
    QTRY_COMPARE(::headings(table),
                 (QStringList{"Level", "Points left", "Matter", "Body Destruction",
                              "Spirit Animation", "Points spent"}));
}

// A screen reader reads each row whole, each cell with its line's name and mark in words, and
// the buttons by the step they take.
void TestMilestones::milestonesAreSpoken() {
    // The first milestone is of another class than the rest, which gives the spoken texts an older
    // skill and lines without a counterpart to describe.
    WindowFixture::choose(f.ui.cmbRealm, 2);
    run("five raise0 mark");
    WindowFixture::choose(f.ui.cmbRealm, 0);
    // The change of realm starts again at 5, so two fives give 15, where Slashing 3 is marked. At
    // 20 it is lowered to 2 and marked, and "up" leaves the plan on screen at 21. That makes four
    // rows.
    run("five five raise4 raise4 mark five lower4 mark up list");
    QDialog *window = f.milestones();
    QTreeWidget *table = f.lstMilestones();
    QCOMPARE(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name), "Milestones");
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    QCOMPARE(view->text(QAccessible::Name), "Milestones");
    QVERIFY(view->text(QAccessible::Description).contains("Enter opens a milestone"));
    // The levels 20 and 21 differ in what is said of Slashing and in the points left; the other
    // lines are the same, so one pattern serves both.
    const QString lines = QStringLiteral("Crossbows 1, Parry 1, Thrusting 1, Two Handed 1, %1, "
                                         "Crushing 1, Shields 1, Polearms 1");
    // The first column speaks for the whole row, while the other columns speak for their own cell.
    // With no row before it, this one is compared with a fresh plan, so Left Axe 2 alone is called
    // changed.
    QCOMPARE(spoken(table, 0, 0), "Level 10 as Berserker: Left Axe 2 changed, Parry 1, Swords 1, "
                                  "Axes 1, Hammers 1, 92 points left");
    // After the class change every slot holds another skill.
    QCOMPARE(spoken(table, 1, 0),
             "Level 15: Crossbows 1 changed, Parry 1, Thrusting 1 changed, Two Handed 1 changed, "
             "Slashing 3 changed, Crushing 1 changed, Shields 1 changed, Polearms 1 changed, 219 "
             "points left");
    QCOMPARE(spoken(table, 2, 0),
             "Level 20: " + lines.arg("Slashing 2 respecialised") + ", 402 points left");
    QCOMPARE(spoken(table, 3, 0),
             "On screen, level 21: " + lines.arg("Slashing 2") + ", 444 points left");
    // The column is named after the class on screen. In row 0 the same slot is Swords, so the cell
    // is read by its own skill's name and not by the heading.
    const int slashing = columnOf(table, "Slashing");
    QCOMPARE(spoken(table, 0, slashing), "Swords: 1");
    QCOMPARE(spoken(table, 0, columnOf(table, "Thrusting")), "Thrusting: not a line of Berserker");
    QCOMPARE(spoken(table, 1, slashing), "Slashing: 3, changed since level 10: Swords before");
    QCOMPARE(spoken(table, 2, slashing),
             "Slashing: 2, respecialised: lowered from 3 since level 15");
    QCOMPARE(spoken(table, 1, columnOf(table, "Class")),
             "Class: Armsman, another class than at level 10");
    QCOMPARE(spoken(table, 2, columnOf(table, "Points left")), "402 points left");
    // Going from Slashing 3 back to 2 lowers the points spent from 5 to 2, which is read as 3
    // fewer. The sign is the typographic minus, not a hyphen.
    QCOMPARE(spoken(table, 2, columnOf(table, "Points spent")),
             "2 points spent, \u22123 since level 15");

    // Both buttons work on the table's current row, so their spoken names have to change with it.
    auto *open = window->findChild<QPushButton *>("cmdOpenMilestone");
    auto *remove = window->findChild<QPushButton *>("cmdRemoveMilestone");
    const auto name = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    run("Down");
    QCOMPARE(name(open), "Open Milestone at Level 15");
    QCOMPARE(name(remove), "Remove Milestone at Level 15");
    // The last row is the plan on screen, which can be neither opened nor removed. The buttons are
    // off, and the name no longer gives a level.
    run("End");
    QVERIFY(!open->isEnabled() && !remove->isEnabled());
    QCOMPARE(name(open), "Open Milestone");
    // The label names the table and says what the marks mean.
    auto *label = window->findChild<QLabel *>("lblMilestones");
    QCOMPARE(label->buddy(), table);
    QVERIFY(label->text().contains("marked *") && label->text().contains("(respecialised) \u2193"));
}

namespace {

// Everything a kept plan holds of each milestone and of the plan on screen.
QString keptOf(const PlanDocument &document) {
    // Writes one plan as one line of text, used for the milestones and for the plan on screen, so
    // that two documents can be compared as strings and a failure shows where they part.
    const auto plan = [](const PlanSnapshot &p) {
        QStringList lines;
        // An inactive slot gets a trailing "-", so "2 1-" is a slot at 2 and an inactive one at 1.
        // Two plans with the same values but other active slots therefore differ.
        for (std::size_t slot = 0; slot < p.plan.values.size(); ++slot)
            lines << QString::fromStdString(p.plan.values[slot]) + (p.plan.active[slot] ? "" : "-");
        // Holds the level taken and the text in the level box separately: a plan at 21 with 7
        // typed reads level 21 "7".
        return QStringLiteral("%1/%2 level %3 \"%4\" points %5 %6 [%7]")
            .arg(int(p.realm))
            .arg(p.classPosition)
            .arg(QString::fromStdString(p.plan.level.toText()),
                 QString::fromStdString(p.plan.levelText))
            .arg(p.plan.points)
            .arg(p.plan.entryOpen ? "open" : "locked", lines.join(' '));
    };
    QStringList kept;
    for (const PlanSnapshot &milestone : document.milestones())
        kept << plan(milestone);
    // Comes last and is there even without milestones, so the result is never empty.
    kept << "on screen " + plan(document.snapshot());
    return kept.join('\n');
}

// A road through a class change: a Berserker at 10, then an Armsman at 15 and 20, respecialised
// at 20, and the plan on screen at 21 with 7 typed in the level box.
void makeRoad(MilestonesFixture &f, const std::function<void(const QString &)> &run) {
    // The script runner is passed in because it is a private member of the test class. It has to
    // drive the same window as f: the realm is chosen on f directly, the words go through the
    // runner. The level box is left as the script leaves it, and a caller that wants other text
    // there types it itself.
    WindowFixture::choose(f.ui.cmbRealm, 2);
    run("five raise0 mark");
    WindowFixture::choose(f.ui.cmbRealm, 0);
    run("five five raise4 raise4 mark five lower4 mark up");
}

} // namespace

// Each text is both the name of the data row and the value the test branches on. A new way needs a
// branch there, or it falls into the last one, the command line.
void TestMilestones::keptWithTheMilestones_data() {
    QTest::addColumn<QString>("how");
    for (const char *how :
         {"paste the code", "open the file", "drop the file", "drop the code",
          "the file on the command line", "the code on the command line", "paste the text"})
        QTest::addRow("%s", how) << how;
}

// A plan with milestones goes out as its long code, its file or its text, and comes back into
// a fresh window whole, by every way a plan comes in; the opening is one step.
void TestMilestones::keptWithTheMilestones() {
    QFETCH(QString, how);
    makeRoad(f, [this](const QString &script) { run(script); });
    // Set without being taken, so the level stays 21 while the box reads 7. The comparison at the
    // end shows that both survive the journey.
    f.ui.txtLevel->setText(QStringLiteral("7"));
    const QString kept = keptOf(f.document());
    QCOMPARE(f.document().milestones().size(), 3);

    f.ui.mnuCopyPlanCode->trigger();
    // Read before the text is copied, since that replaces the clipboard.
    const QString code = QGuiApplication::clipboard()->text();
    // Codes with milestones begin with PWM, codes of a plan alone with PW1. The limit of 200
    // characters is part of what is tested.
    QVERIFY2(code.startsWith("PWM") && code.size() <= 200, qPrintable(code));
    f.ui.mnuCopyPlanText->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    // The text ends with the code, which is what lets the pasted text bring back the whole plan.
    QVERIFY2(text.endsWith("Plan code: " + code + "\n"), qPrintable(text));
    const QString path = m_dir.filePath(QStringLiteral("road.planwick"));
    f.chosenFile = path;
    f.ui.mnuSavePlanAs->trigger();
    QVERIFY2(f.problems.isEmpty(), qPrintable(f.problems.join('\n')));

    // A second window with a keeper of its own, so nothing can reach it except by the clipboard,
    // the file, the drop or the argument.
    MilestonesFixture target;
    QVERIFY(target.start());
    const QString fresh = keptOf(target.document());
    // A drop is preceded by an enter event, and a drop follows only where that was accepted, so
    // both are sent. They go to a label inside the window, as when the user lets go over one of
    // its controls.
    const auto drop = [&target](QMimeData &dropped) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.ui.lblPoints, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent event(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.ui.lblPoints, &event);
    };
    // The events keep a pointer to this object and do not own it, so it is declared outside the
    // lambda and outlives both.
    QMimeData data;
    if (how == QLatin1String("paste the code") || how == QLatin1String("paste the text")) {
        QGuiApplication::clipboard()->setText(how.endsWith("code") ? code : text);
        target.ui.mnuPastePlanCode->trigger();
    } else if (how == QLatin1String("open the file")) {
        target.chosenFile = path;
        target.ui.mnuOpenPlan->trigger();
    } else if (how == QLatin1String("drop the file")) {
        data.setUrls({QUrl::fromLocalFile(path)});
        drop(data);
    } else if (how == QLatin1String("drop the code")) {
        // The words in front check that a code is found inside other text.
        data.setText("my road: " + code);
        drop(data);
    } else {
        // Returns its problem as text instead of presenting it, so the empty string here is the
        // check that the argument was taken.
        QCOMPARE(target.window->planKeeper()->openArgument(how.contains("file") ? path : code),
                 QString());
    }
    QVERIFY2(target.problems.isEmpty(), qPrintable(target.problems.join('\n')));
    QCOMPARE(keptOf(target.document()), kept);
    // One step brought plan and milestones; undone, the window is as fresh as it was.
    target.ui.mnuUndo->trigger();
    QCOMPARE(keptOf(target.document()), fresh);
}

// A code or file of a plan alone, as every earlier Planwick wrote them, opens as it always did:
// the milestones there were go with the plan they belonged to, and Undo brings both back.
void TestMilestones::todaysCodeOpensWithoutMilestones() {
    makeRoad(f, [this](const QString &script) { run(script); });
    const QString before = keptOf(f.document());
    QGuiApplication::clipboard()->setText(QStringLiteral("PW1XsNQAZCcAAAAx48"));
    f.ui.mnuPastePlanCode->trigger();
    QVERIFY(f.problems.isEmpty());
    // The pasted code holds no milestones, and those of the old plan must not be left standing
    // beside the new one.
    QVERIFY(f.document().milestones().empty());
    QCOMPARE(f.ui.cmbClass->currentText(), "Berserker");
    QCOMPARE(f.ui.txtLevel->text(), "20");
    // Copied, it is the same short code again.
    QGuiApplication::clipboard()->clear();
    f.ui.mnuCopyPlanCode->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), "PW1XsNQAZCcAAAAx48");
    f.ui.mnuUndo->trigger();
    QCOMPARE(keptOf(f.document()), before);

    // A plan without milestones is saved in the first format, as before.
    MilestonesFixture plain;
    // A separate window, because f holds milestones again after the undo.
    QVERIFY(plain.start());
    plain.chosenFile = m_dir.filePath(QStringLiteral("plain.planwick"));
    plain.ui.mnuSavePlanAs->trigger();
    QFile file(plain.chosenFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\"formatVersion\": 1,"));
}

// Copy Plan as Text lists the milestones as training steps before the plan on screen.
void TestMilestones::roadAsText() {
    makeRoad(f, [this](const QString &script) { run(script); });
    f.ui.mnuCopyPlanText->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    // Going from 1 to 2 costs 2 points. The first step is counted from an untrained plan, and a
    // step that changes class names the class and its realm.
    QVERIFY2(text.startsWith("Planwick plan\nTraining steps:\n"
                             "Level 10, as Berserker (Midgard): Left Axe 1 \u2192 2 (2 points "
                             "spent, 92 left)\n"
                             "Level 15, as Armsman (Albion): "),
             qPrintable(text));
    // Level 20 is of the same class as the step before it, so the class is not repeated. Lowering
    // Slashing from 3 to 2 gives back the 3 points it had cost. The plan on screen follows after
    // the steps.
    QVERIFY2(text.contains("\nLevel 20: Slashing 3 \u2192 2 (3 points back, 402 left)\n"
                           "Realm: Albion\nClass: Armsman\nLevel: 21\nPoints left: 444\n"),
             qPrintable(text));
}

// So many milestones that no code holds them: Copy Plan Code says so and keeps the clipboard;
// the file keeps them all.
void TestMilestones::tooManyMilestonesForACode() {
    // Each round goes one level up from 5, so 45 rounds end at level 50. The remainder by 8 raises
    // the eight lines in turn, which keeps the milestones different. The loop ends with the first
    // problem shown.
    for (int marked = 0; marked < 45 && f.problems.isEmpty(); ++marked) {
        run(QStringLiteral("up raise%1 mark").arg(marked % 8));
        // Put back before each copy. After a refused copy the clipboard must still hold this word,
        // while a successful one replaces it until the next round.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        f.ui.mnuCopyPlanCode->trigger();
    }
    // Also fails if all rounds pass without a refusal, since the list is empty then.
    QCOMPARE(f.problems.size(), 1);
    QVERIFY2(f.problems.first().startsWith("Copy Plan Code: This plan and its milestones are too "
                                           "long for a plan code."),
             qPrintable(f.problems.first()));
    QCOMPARE(QGuiApplication::clipboard()->text(), "kept");
    f.problems.clear();

    const QString kept = keptOf(f.document());
    f.chosenFile = m_dir.filePath(QStringLiteral("long.planwick"));
    f.ui.mnuSavePlanAs->trigger();
    // Opens the file in a fresh window, so what is compared comes from the file and not from the
    // window that wrote it.
    MilestonesFixture target;
    QVERIFY(target.start());
    target.chosenFile = f.chosenFile;
    target.ui.mnuOpenPlan->trigger();
    QVERIFY(target.problems.isEmpty());
    QCOMPARE(keptOf(target.document()), kept);
}

namespace {

// The texts of every row of a comparison, the row's name first.
QList<QStringList> comparisonRows(const QTreeWidget *table) {
    QList<QStringList> rows;
    for (int row = 0; row < table->topLevelItemCount(); ++row)
        rows << rowTexts(table, row);
    return rows;
}

} // namespace

// Another class's plan from a file: every row that differs is marked, slots name both skills,
// and the window closes without touching either plan.
void TestMilestones::compareWithAFile() {
    // Supplies the other plan: a Berserker at level 10 with Left Axe 2, saved by the planner
    // itself and not written by hand.
    MilestonesFixture source;
    QVERIFY(source.start());
    WindowFixture::choose(source.ui.cmbRealm, 2);
    QTest::mouseClick(source.ui.cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(source.ui.fraSkill[0]->cmdPlus, Qt::LeftButton);
    const QString path = m_dir.filePath(QStringLiteral("berserker.planwick"));
    source.chosenFile = path;
    source.ui.mnuSavePlanAs->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Kept to show at the end that comparing did not write to the file.
    const QByteArray bytes = file.readAll();
    file.close();

    // Level 6 against 10, so the Level row differs as well.
    run("up");
    const QStringList before = visibleState(f);
    const QString undo = f.undoText();
    f.source = PlanKeeper::Source::File;
    f.chosenFile = path;
    f.ui.mnuCompareWith->trigger();
    // Asked once, and with no clipboard to offer, because init() emptied it.
    QCOMPARE(f.offered, QList<bool>{false});
    QDialog *window = f.compare();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), "Compare");
    QVERIFY(!window->isModal());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTreeWidget *table = f.lstCompare();
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(::headings(table), (QStringList{"", "On screen", "berserker.planwick"}));
    const QString differs = QStringLiteral(" \u2260");
    // Skills are paired by slot. Slashing 1 and Swords 1 differ although the numbers agree,
    // because the skills do; a slot the other class lacks shows a dash and "no line". Parry is the
    // same skill at the same value in both, so it is the one row without a mark.
    QCOMPARE(comparisonRows(table),
             (QList<QStringList>{{"Class" + differs, "Armsman (Albion)", "Berserker (Midgard)"},
                                 {"Level" + differs, "6", "10"},
                                 {"Points left" + differs, "26", "92"},
                                 {"Crossbows / Left Axe" + differs, "Crossbows 1", "Left Axe 2"},
                                 {"Parry", "Parry 1", "Parry 1"},
                                 {"Thrusting / no line" + differs, "Thrusting 1", "\u2014"},
                                 {"Two Handed / no line" + differs, "Two Handed 1", "\u2014"},
                                 {"Slashing / Swords" + differs, "Slashing 1", "Swords 1"},
                                 {"Crushing / Axes" + differs, "Crushing 1", "Axes 1"},
                                 {"Shields / Hammers" + differs, "Shields 1", "Hammers 1"},
                                 {"Polearms / no line" + differs, "Polearms 1", "\u2014"},
                                 {"Points spent" + differs, "0", "2"}}));
    // Row 4 is Parry. The bold covers all three columns of a differing row, so the mark does not
    // depend on the sign in the first column alone.
    for (int row = 0; row < table->topLevelItemCount(); ++row)
        for (int column = 0; column < 3; ++column)
            QCOMPARE(table->topLevelItem(row)->font(column).bold(), row != 4);
    QCOMPARE(table->topLevelItem(3)->toolTip(1), "The plans differ here");
    // As in the milestones table, the first column reads the row as a sentence, and another column
    // reads its own cell with the plan's name.
    QCOMPARE(spoken(table, 3, 0),
             "Crossbows / Left Axe: Crossbows 1 on screen, Left Axe 2 in the other plan, differs");
    QCOMPARE(spoken(table, 4, 0), "Parry: Parry 1 on screen, Parry 1 in the other plan, the same");
    QCOMPARE(spoken(table, 1, 2), "Level in berserker.planwick: 10");
    QCOMPARE(QAccessible::queryAccessibleInterface(table)->text(QAccessible::Name),
             "The plan on screen compared with berserker.planwick");
    QCOMPARE(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name), "Compare");
    auto *label = window->findChild<QLabel *>("lblCompare");
    QCOMPARE(label->buddy(), table);
    QVERIFY(label->text().contains("marked \u2260"));

    // The arrows should move within the table and change nothing, which the state taken before the
    // comparison then confirms.
    run("Down Down Escape");
    QVERIFY(!window->isVisible());
    QCOMPARE(visibleState(f), before);
    QCOMPARE(f.undoText(), undo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

// The code on the clipboard, of the same class: the skills name the rows, and only the rows
// that differ are marked.
void TestMilestones::compareWithTheClipboard() {
    // A second window of the same class makes the code: level 10 with Parry 2.
    MilestonesFixture source;
    QVERIFY(source.start());
    QTest::mouseClick(source.ui.cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(source.ui.fraSkill[1]->cmdPlus, Qt::LeftButton);
    source.ui.mnuCopyPlanCode->trigger();
    // The other window was started later and may be the active one, so the tested planner is
    // brought back to the front before it is used.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));

    // Also level 10, with Parry 3. The plans differ in one skill and in the points that follow
    // from it.
    run("five raise1 raise1");
    f.source = PlanKeeper::Source::Clipboard;
    f.ui.mnuCompareWith->trigger();
    QCOMPARE(f.offered, QList<bool>{true});
    QTreeWidget *table = f.lstCompare();
    QVERIFY(table && table->isVisible());
    QCOMPARE(::headings(table), (QStringList{"", "On screen", "Plan code"}));
    QStringList marked;
    for (int row = 0; row < table->topLevelItemCount(); ++row)
        if (table->topLevelItem(row)->text(0).endsWith(QStringLiteral(" \u2260")))
            marked << table->topLevelItem(row)->text(0);
    // Level is missing from the list because both are at 10. One more step of Parry changes three
    // rows: its own, the points left and the points spent.
    QCOMPARE(marked, (QStringList{"Points left \u2260", "Parry \u2260", "Points spent \u2260"}));
    // With one class on both sides the row's name says the skill, so the cells hold bare numbers.
    QCOMPARE(rowTexts(table, 4), (QStringList{"Parry \u2260", "3", "2"}));
    QCOMPARE(rowTexts(table, 3), (QStringList{"Crossbows", "1", "1"}));
}

// The comparison follows the plan on screen, whatever changes it, and Compare With again
// puts another plan in the same window.
void TestMilestones::comparisonFollowsThePlanOnScreen() {
    // Marks the plan before copying it. The milestone is what "list Enter" opens further down to
    // return to this class.
    run("five raise1 menu-mark");
    f.ui.mnuCopyPlanCode->trigger();
    f.source = PlanKeeper::Source::Clipboard;
    f.ui.mnuCompareWith->trigger();
    QTreeWidget *table = f.lstCompare();
    auto *label = f.compare()->findChild<QLabel *>("lblCompare");
    // The plan is compared with its own code, which gives the starting point of no differences.
    QVERIFY(label->text().contains("are the same"));
    QCOMPARE(rowTexts(table, 4), (QStringList{"Parry", "2", "2"}));

    QTest::mouseClick(f.ui.fraSkill[1]->cmdPlus, Qt::LeftButton);
    QTRY_COMPARE(rowTexts(table, 4), (QStringList{"Parry \u2260", "3", "2"}));
    QVERIFY(label->text().contains("marked \u2260"));
    // Going back makes the plans equal again, so the mark has to disappear as well as appear.
    f.ui.mnuUndo->trigger();
    QTRY_COMPARE(rowTexts(table, 4), (QStringList{"Parry", "2", "2"}));
    // A level typed and not yet taken is part of the plan.
    f.ui.txtLevel->setText(QStringLiteral("30"));
    // The level taken is still 10 on both sides. The row counts as different because of the text
    // in the box, and the cell shows both.
    QTRY_COMPARE(rowTexts(table, 1),
                 (QStringList{"Level \u2260", "10 (the level box reads \"30\")", "10"}));
    // Another class, through the milestones window: the plan on screen is what is compared.
    WindowFixture::choose(f.ui.cmbClass, 1);
    QTRY_COMPARE(rowTexts(table, 0),
                 (QStringList{"Class \u2260", "Cabalist (Albion)", "Armsman (Albion)"}));
    // The first row is the Armsman milestone at level 10. Opening it takes the plan on screen back
    // to that class, and the Class row loses its mark.
    run("list Enter");
    QTRY_COMPARE(rowTexts(table, 0),
                 (QStringList{"Class", "Armsman (Albion)", "Armsman (Albion)"}));

    QGuiApplication::clipboard()->setText(QStringLiteral("PW1XsNQAZCcAAAAx48"));
    f.ui.mnuCompareWith->trigger();
    // One dialog, and the table pointer from before shows the new plan: the second comparison
    // refills the window already open.
    QCOMPARE(f.window->findChildren<QDialog *>("frmCompare").size(), 1);
    QCOMPARE(rowTexts(table, 0),
             (QStringList{"Class \u2260", "Armsman (Albion)", "Berserker (Midgard)"}));
}

// The source is carried as an int and turned back into the enum in the test. The input is written
// to a file for File and put on the clipboard otherwise.
void TestMilestones::refusedComparisons_data() {
    QTest::addColumn<int>("source");      // PlanKeeper::Source
    QTest::addColumn<QString>("input");   // the file's contents ("MISSING": none), or the clipboard
    QTest::addColumn<bool>("offered");    // the clipboard was offered
    QTest::addColumn<QString>("problem"); // empty: none is shown
    const int file = int(PlanKeeper::Source::File);
    const int clipboard = int(PlanKeeper::Source::Clipboard);
    // The rows for files leave the clipboard empty, so it is not offered in them.
    QTest::addRow("a damaged file") << file << "{\"format\": " << false << "not a plan file";
    QTest::addRow("no such file") << file << "MISSING" << false << "There is no file";
    QTest::addRow("a newer file") << file << R"({"format": "Planwick plan", "formatVersion": 7})"
                                  << false << "newer Planwick";
    // This code and the cut one below it are offered and then refused: an offer does not yet mean
    // that the code can be read.
    QTest::addRow("a damaged code") << clipboard << "PW1AAAA" << true << "damaged";
    QTest::addRow("a cut long code")
        << clipboard << "PWMX4agADCYQMAAArthqABQJCAgAAyT4AY" << true << "damaged";
    // The keeper is told to use the clipboard although it was not offered, so the refusal itself
    // is tested and not just the question.
    QTest::addRow("no code on the clipboard")
        << clipboard << "hello" << false << "not a Planwick plan code";
    QTest::addRow("an empty clipboard") << clipboard << "" << false << "holds no plan code";
    // A readable code is there and is offered, so the missing comparison comes from the cancelling
    // alone.
    QTest::addRow("cancelled") << int(PlanKeeper::Source::Cancel) << "PW1XsNQAZCcAAAAx48" << true
                               << "";
    QTest::addRow("no file chosen") << file << "" << false << "";
}

// A refused plan says why, titled as the item is, as Open Plan and Paste Plan Code say it; no
// comparison is shown and the plan on screen stays as it was.
void TestMilestones::refusedComparisons() {
    QFETCH(int, source);
    QFETCH(QString, input);
    QFETCH(bool, offered);
    QFETCH(QString, problem);
    // Gives the plan something to lose; a fresh plan would look the same if it had been replaced
    // by another fresh one.
    run("five raise0");
    const QStringList before = visibleState(f);
    f.source = PlanKeeper::Source(source);
    if (f.source == PlanKeeper::Source::File) {
        // Named after the data row, so rows do not find each other's files. For "MISSING" the path
        // is set but nothing is written there.
        f.chosenFile =
            input.isEmpty()
                ? QString()
                : m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()) + ".planwick");
        // Declared inside this block, so it is closed and its contents are on disk before Compare
        // With reads them.
        QFile file(f.chosenFile);
        if (!input.isEmpty() && input != QLatin1String("MISSING")) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(input.toUtf8());
        }
    } else {
        QGuiApplication::clipboard()->setText(input);
    }
    f.ui.mnuCompareWith->trigger();
    QCOMPARE(f.offered, QList<bool>{offered});
    if (problem.isEmpty()) {
        QCOMPARE(f.problems, QStringList());
    } else {
        // Exactly one message, whose title is the start of the entry as the presenter joined it.
        QCOMPARE(f.problems.size(), 1);
        QVERIFY2(f.problems.first().startsWith("Compare With: ") &&
                     f.problems.first().contains(problem),
                 qPrintable(f.problems.first()));
    }
    // Allows both outcomes, a window never made and one that is hidden.
    QVERIFY(!f.compare() || !f.compare()->isVisible());
    QCOMPARE(visibleState(f), before);
}

// The real question of where the other plan comes from, by keyboard: the clipboard is offered
// only when it holds a code, and is then the default.
void TestMilestones::theChoiceOfTheOtherPlan() {
    // The plain fixture is used here because MilestonesFixture replaces the question with a ready
    // answer, and this test needs the message box itself.
    WindowFixture plain;
    QVERIFY(plain.start());
    const QString path = m_dir.filePath(QStringLiteral("chosen.planwick"));
    // The file chooser is still answered without a dialog. The same path serves the saving below
    // and the comparison later.
    plain.window->planKeeper()->setFileChooser(
        [&path](QWidget *, bool, const QString &) { return path; });
    plain.ui.mnuSavePlanAs->trigger();
    // A function and not a pointer, since the dialog does not exist before the first comparison.
    const auto compare = [&plain] { return plain.window->findChild<QDialog *>("frmCompare"); };

    QGuiApplication::clipboard()->setText(QStringLiteral("no code here"));
    QString text;
    // Starts as true, so the check also fails if no button with the expected text is found.
    bool clipboardEnabled = true;
    answerNextBox([&plain] { plain.ui.mnuCompareWith->trigger(); },
                  [&](QMessageBox *box) {
                      QCOMPARE(box->windowTitle(), "Compare With");
                      text = box->text();
                      for (QAbstractButton *button : box->buttons())
                          if (button->text() == QLatin1String("&Clipboard"))
                              clipboardEnabled = button->isEnabled();
                      QTest::keyClick(box, Qt::Key_Escape);
                  });
    QVERIFY2(text.contains("holds no plan code"), qPrintable(text));
    QVERIFY(!clipboardEnabled);
    // Escape in the question cancels, and the comparison window is not even created.
    QVERIFY(!compare());

    // Answers by the access key, which also shows that choosing a file needs no mouse.
    answerNextBox([&plain] { plain.ui.mnuCompareWith->trigger(); },
                  [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_F, Qt::AltModifier); });
    QVERIFY(compare() && compare()->isVisible());
    QCOMPARE(compare()->findChild<QTreeWidget *>()->headerItem()->text(2), "chosen.planwick");
    // Hidden before the second question, so the planner stands alone again when the menu item is
    // triggered.
    compare()->close();

    QGuiApplication::clipboard()->setText(QStringLiteral("PW1XsNQAZCcAAAAx48"));
    // Stored in the callback and checked after the box is gone. A check that failed inside would
    // leave the callback before the key that closes the box.
    QString defaultButton;
    answerNextBox([&plain] { plain.ui.mnuCompareWith->trigger(); },
                  [&](QMessageBox *box) {
                      defaultButton = box->defaultButton()->text();
                      QTest::keyClick(box->defaultButton(), Qt::Key_Return);
                  });
    QCOMPARE(defaultButton, "&Clipboard");
    // The second column of values now bears the code's heading in place of the file's name.
    QCOMPARE(compare()->findChild<QTreeWidget *>()->headerItem()->text(2), "Plan code");
}

// The test class is declared in a source file, so the meta-object code that moc makes for it is
// included right after this, where the class is known.
PLANWICK_WIDGET_TEST_MAIN(TestMilestones)
#include "tst_milestones.moc"

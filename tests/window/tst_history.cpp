/*
 * Puts a planner window through user actions and checks that undo and redo bring back exactly what
 * was shown before and after each one. States are compared as lists of text lines: windowShown
 * reads the controls, documentShown builds the same lines from a document, and shownPlan and
 * visibleState come from the test helpers. replay turns a walk's action name into the matching
 * operation on a document without a window, so the two can be compared step by step. Each test,
 * and each of its data rows, begins with init, which puts a newly started window into the shared
 * fixture.
 */
#include "plandocument.h"
#include "planfile.h"
#include "planhistory.h"
#include "plankeeper.h"
#include "plannerpane.h"
#include "quietoffscreen.h"
#include "widgettestmain.h"
#include "windowfixture.h"
#include "windowwalk.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// One recorded undo step: undoing it must show the lines in before, and redoing it the lines in
// after.
struct Step {
    QString action;
    QStringList before;
    QStringList after;
};

// The window's undo and redo items, found by name.
struct HistoryItems {
    QAction *undo;
    QAction *redo;
    // findChild gives null when no action has the name, so a test can check both pointers before
    // it relies on them.
    explicit HistoryItems(const frmPlanwick *w)
        : undo(w->findChild<QAction *>("mnuUndo"))
        , redo(w->findChild<QAction *>("mnuRedo")) {}
    // Looks for the stack among the children of the undo action's parent, and gives null without
    // an undo action. Tests count steps on it, as the menu items show only captions and enabled
    // states.
    QUndoStack *stack() const { return undo ? undo->parent()->findChild<QUndoStack *>() : nullptr; }
};

// The walk's action, taken on a document without a window as the window's controls would hand
// it over: a disabled button does nothing, typing is no step.
void replay(PlanDocument &document, const QString &action) {
    Plan &plan = document.plan();
    const std::string name = action.toStdString();
    // Runs a Plan operation that takes no argument through document.act, under the action's full
    // name, so that it can become a history step like the window's own.
    const auto step = [&](void (Plan::*operation)()) {
        document.act(name, [&] { (plan.*operation)(); });
    };
    // The walk may type and act in one step. For an action such as type "20", click cmdCalculate
    // the first capture is 20 and the second is the comma and all that follows it.
    static const QRegularExpression typed(QStringLiteral("^type \"([^\"]*)\"(, .*)?$"));
    if (const auto match = typed.match(action); match.hasMatch()) {
        // Set on the plan directly, not through act, because typed text by itself must not add to
        // the history. The rest of the action, if there is one, is replayed afterwards, when the
        // text is already in place; mid(2) drops the comma and space.
        plan.setLevelText(match.captured(1).toStdString());
        if (match.capturedLength(2) > 0)
            replay(document, match.captured(2).mid(2));
        return;
    }
    // Actions other than typing have at least two words: the first tells the kind of action and
    // the second its target or number.
    const QStringList words = action.split(QLatin1Char(' '));
    const QString &what = words.at(1);
    if (words.at(0) == QLatin1String("realm")) {
        document.act(name, [&] { document.selection().chooseRealm(what.toInt()); });
    } else if (words.at(0) == QLatin1String("class")) {
        document.act(name, [&] { document.selection().chooseClass(what.toInt()); });
    } else if (words.at(0) == QLatin1String("toggle")) {
        // The slot is the last character of the word, so this works for one-digit slots only.
        const int slot = what.right(1).toInt();
        document.act(name, [&] { plan.ToggleSkillLine(slot); });
    } else if (what == QLatin1String("cmdLevelUp")) {
        step(&Plan::LevelUp);
    } else if (what == QLatin1String("cmdLevelDown")) {
        step(&Plan::LevelDown);
    } else if (what == QLatin1String("cmdFiveUp")) {
        step(&Plan::LevelUpFive);
    } else if (what == QLatin1String("cmdFiveDown")) {
        step(&Plan::LevelDownFive);
    } else if (what == QLatin1String("cmdClear")) {
        step(&Plan::ClearPlan);
    } else if (what == QLatin1String("cmdCalculate")) {
        // Calculate counts only while the level can be entered; otherwise the window's button is
        // disabled and the document must stay as it is too.
        if (plan.levelEntryOpen())
            step(&Plan::CalculateLevel);
    } else {
        // What remains is a button of a skill line, with the slot as its last digit: cmdPlus3 is
        // cmdPlus on slot 3, and cmdPlus53 is cmdPlus5 on slot 3. A new window button needs its
        // own branch above, or it ends up here and is taken for one of these four.
        const int slot = what.right(1).toInt();
        const QString button = what.chopped(1);
        void (Plan::*operation)(int) = button == QLatin1String("cmdPlus")    ? &Plan::RaiseSkill
                                       : button == QLatin1String("cmdMinus") ? &Plan::LowerSkill
                                       : button == QLatin1String("cmdPlus5")
                                           ? &Plan::RaiseSkillFive
                                           : &Plan::LowerSkillFive;
        // The buttons of an omitted skill do nothing in the window, so no operation is run for an
        // inactive slot.
        if (plan.skillActive(slot))
            document.act(name, [&] { (plan.*operation)(slot); });
    }
}

// The document as the window should show it, in the window's terms, one line each.
QStringList documentShown(const PlanDocument &document) {
    // These lines must match those of windowShown in wording and order, since the two lists are
    // compared as they are; change a format in both places.
    const Plan &plan = document.plan();
    const ClassSelection &selection = document.selection();
    QStringList classes;
    // A string_view need not end in a null character, so its length is passed along.
    for (std::string_view name : selection.classNames())
        classes << QString::fromUtf8(name.data(), qsizetype(name.size()));
    QStringList shown{
        QStringLiteral("realm %1 %2")
            .arg(selection.realmPosition())
            .arg(QString::fromUtf8(selection.realmText().data(),
                                   qsizetype(selection.realmText().size()))),
        QStringLiteral("classes %1 of %2").arg(selection.classPosition()).arg(classes.join('|')),
        QStringLiteral("level text \"%1\" read-only %2")
            .arg(QString::fromStdString(plan.levelText()))
            .arg(!plan.levelEntryOpen()),
        QStringLiteral("points %1").arg(QString::fromStdString(plan.pointsCaption())),
    };
    for (int slot = 0; slot < PlanView::SkillLines; ++slot) {
        // The tip has three cases: omit, activate, or none of these, which must show as an empty
        // tooltip.
        const PlanView::FrameTip tip = plan.frameTip(slot);
        shown << QStringLiteral("line %1 \"%2\" enabled %3 tip \"%4\"")
                     .arg(slot)
                     .arg(QString::fromStdString(plan.skillText(slot)))
                     .arg(plan.skillActive(slot))
                     .arg(tip == PlanView::FrameTip::Omit       ? "Double click to omit skill"
                          : tip == PlanView::FrameTip::Activate ? "Double click to activate skill"
                                                                : "");
    }
    return shown;
}

// Reads the controls alone and does not ask the document, so a control the window failed to update
// shows up as a difference from documentShown.
QStringList windowShown(const WindowFixture &f) {
    const PlannerControls &ui = f.ui;
    QStringList classes;
    for (int i = 0; i < ui.cmbClass->count(); ++i)
        classes << ui.cmbClass->itemText(i);
    QStringList shown{
        QStringLiteral("realm %1 %2")
            .arg(ui.cmbRealm->currentIndex())
            .arg(ui.cmbRealm->currentText()),
        QStringLiteral("classes %1 of %2").arg(ui.cmbClass->currentIndex()).arg(classes.join('|')),
        QStringLiteral("level text \"%1\" read-only %2")
            .arg(ui.txtLevel->text())
            .arg(ui.txtLevel->isReadOnly()),
        QStringLiteral("points %1").arg(ui.lblPoints->text()),
    };
    // The lines come in the order of the frame array, but each reports its own slot, so a frame in
    // the wrong place changes the list as well.
    for (SkillLine *line : ui.fraSkill)
        shown << QStringLiteral("line %1 \"%2\" enabled %3 tip \"%4\"")
                     .arg(line->slot())
                     .arg(line->lblSkill->text())
                     .arg(line->lblSkill->isEnabled())
                     .arg(line->toolTip());
    return shown;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row. All rows share the one fixture, which is why init has to replace it.
class TestHistory : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, whereas init runs again before each test and row.
    void initTestCase() { installQuietMessageHandler(); }
    void init();
    void undoAndRedoRetraceARandomWalk_data();
    void undoAndRedoRetraceARandomWalk();
    void aDocumentWithoutAWindowFollowsTheWalk_data();
    void aDocumentWithoutAWindowFollowsTheWalk();
    void captions_data();
    void captions();
    void actionsThatChangeNothingMakeNoStep_data();
    void actionsThatChangeNothingMakeNoStep();
    void typingIsTheBoxsOwnToUndo();
    void historyIsBounded();
    void historyIsBoundedInMemory_data();
    void historyIsBoundedInMemory();
    void openingAPlanIsOneStep();
    void guidePagesOnlyForAnotherClass_data();
    void guidePagesOnlyForAnotherClass();
    void undoKeysInTheLevelBox_data();
    void undoKeysInTheLevelBox();

private:
    WindowFixture f;
};

// The new fixture takes the place of the last one, so no history or plan carries over from row to
// row. If the window does not start, the check fails here and Qt Test does not run the test
// itself.
void TestHistory::init() {
    f = WindowFixture();
    QVERIFY(f.start());
}

void TestHistory::undoAndRedoRetraceARandomWalk_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {3u, 77u, 20261222u})
        QTest::addRow("seed %u", seed) << seed;
}

// Every step of a long walk is undone back to the start-up state, state for state, and redone
// to the end.
void TestHistory::undoAndRedoRetraceARandomWalk() {
    QFETCH(unsigned, seed);
    const HistoryItems items(f.window.get());
    QVERIFY(items.undo && items.redo);
    // This also serves as the state before the first step, which is later compared with shownPlan,
    // so at start-up both helpers must give the same lines.
    const QStringList start = visibleState(f);
    QVERIFY(!items.undo->isEnabled() && !items.redo->isEnabled());

    WindowWalk walk(f, seed);
    QStringList before;
    // The hook records the plan as it is just before an action, with text typed earlier in the
    // same step already in the box. A step that only types leaves before empty.
    walk.beforeAction = [&] { before = shownPlan(f); };
    QList<Step> steps;
    // The first step is made by hand, so that the history has a known step leading away from the
    // start-up state.
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    steps.append({"click cmdLevelUp", start, shownPlan(f)});
    // Counts recorded steps, not actions, as many actions change nothing. 300 stays well below the
    // 1000 steps the history keeps; in a full history the count would no longer rise and the check
    // below would fail.
    while (steps.size() < 300) {
        const int count = items.stack()->count();
        // Cleared each time, so that a state left from an earlier action can't be taken for this
        // one's.
        before.clear();
        const QString action = walk.step();
        const QStringList after = shownPlan(f);
        // An action makes an undo step exactly when it changed the plan; typing is the
        // box's own.
        if (items.stack()->count() == count) {
            QVERIFY2(before.isEmpty() || after == before, qPrintable(action));
            continue;
        }
        // Even an action that types first and then acts may add one step only.
        QCOMPARE(items.stack()->count(), count + 1);
        QVERIFY2(!before.isEmpty() && after != before, qPrintable(action));
        steps.append({action, before, after});
    }
    // The decrement is part of the condition, so with 300 steps the body sees 299 down to 0. The
    // index is signed, like the list's size.
    for (qsizetype i = steps.size(); i-- > 0;) {
        QVERIFY2(items.undo->isEnabled(), qPrintable(steps[i].action));
        items.undo->trigger();
        // QCOMPARE would report the differing lines but not the action, so the warning names it
        // first.
        if (shownPlan(f) != steps[i].before)
            qWarning("undoing step %lld, %s", qlonglong(i), qPrintable(steps[i].action));
        QCOMPARE(shownPlan(f), steps[i].before);
    }
    // With all steps undone the wider visible state must be back as well, not just the plan.
    QCOMPARE(visibleState(f), start);
    QVERIFY(!items.undo->isEnabled());
    // Redo goes forwards through the same list and compares with the states after each step, which
    // must survive the undoing unchanged.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        QVERIFY2(items.redo->isEnabled(), qPrintable(steps[i].action));
        items.redo->trigger();
        QCOMPARE(shownPlan(f), steps[i].after);
    }
    QVERIFY(!items.redo->isEnabled());
}

void TestHistory::aDocumentWithoutAWindowFollowsTheWalk_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {5u, 1222u})
        QTest::addRow("seed %u", seed) << seed;
}

// The walk's actions on the window and the same actions on a document without one: after each,
// the window shows its document, and both documents hold the same plan and the same history.
void TestHistory::aDocumentWithoutAWindowFollowsTheWalk() {
    QFETCH(unsigned, seed);
    // A reference to the window's live document, so it follows the walk without being read anew.
    const PlanDocument &shownDocument = f.window->document();
    PlanDocument document;
    // Brings the second document to the state in which the window starts; the two can only be
    // compared from a common beginning.
    document.StartUp();
    QCOMPARE(windowShown(f), documentShown(document));
    WindowWalk walk(f, seed);
    for (int i = 0; i < 600; ++i) {
        const QString action = walk.step();
        replay(document, action);
        // The window's refusal timer may have run out meanwhile.
        if (document.plan().refusalShown() && !shownDocument.plan().refusalShown())
            document.plan().RestorePointsCaption();
        // The window is compared with its own document first. A failure here means that the window
        // shows its document wrongly, while a failure in the next comparison means that the two
        // documents went different ways.
        QCOMPARE(windowShown(f), documentShown(shownDocument));
        if (windowShown(f) != documentShown(document))
            qWarning("step %d, %s", i, qPrintable(action));
        QCOMPARE(windowShown(f), documentShown(document));
        // Equal text is not enough: the snapshots must be equal, and so must the number of steps
        // held and the number of them now done.
        QVERIFY(document.snapshot() == shownDocument.snapshot());
        QCOMPARE(document.stepCount(), shownDocument.stepCount());
        QCOMPARE(document.doneSteps(), shownDocument.doneSteps());
    }
}

// The action's form chooses how it is carried out: a name with a dot is a button within a skill
// line, fraSkill with a digit alone toggles that line, and the others name a control of the
// window.
void TestHistory::captions_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("undo");
    QTest::addRow("level up") << "cmdLevelUp"
                              << "&Undo Level Up";
    QTest::addRow("five up") << "cmdFiveUp"
                             << "&Undo Five Levels Up";
    QTest::addRow("raise") << "fraSkill1.cmdPlus"
                           << "&Undo Raise Parry";
    QTest::addRow("raise by five") << "fraSkill1.cmdPlus5"
                                   << "&Undo Raise Parry by Five";
    QTest::addRow("omit") << "fraSkill6"
                          << "&Undo Omit Shields";
    QTest::addRow("clear") << "cmdClear"
                           << "&Undo Clear";
    QTest::addRow("realm") << "cmbRealm"
                           << "&Undo Choose Midgard";
    QTest::addRow("calculate") << "cmdCalculate"
                               << "&Undo Calculate";
}

// After a typical action, Undo names it and Redo is off; after Undo, Redo names it.
void TestHistory::captions() {
    QFETCH(QString, action);
    QFETCH(QString, undo);
    const HistoryItems items(f.window.get());
    QCOMPARE(items.undo->text(), "&Undo");
    QCOMPARE(items.redo->text(), "&Redo");
    // Gives every row an earlier step, so the caption checked below has to come from the latest
    // action and not just from the only one.
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    // Calculate needs an open level box with a text in it, and Clear opens the box. For the Clear
    // row, five levels are added again, since a Clear with nothing to clear makes no step and
    // would leave the caption as it was.
    if (action == "cmdCalculate" || action == "cmdClear") {
        f.ui.cmdClear->click();
        if (action == "cmdClear")
            QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
        else
            f.ui.txtLevel->setText("20");
    }
    if (action == "cmbRealm") {
        WindowFixture::choose(f.ui.cmbRealm, 2);
    } else if (action.startsWith("fraSkill") && !action.contains('.')) {
        // The prefix fraSkill has eight characters, so mid(8) leaves the slot: fraSkill6 gives 6.
        f.toggle(action.mid(8).toInt());
    } else if (action.contains('.')) {
        // Here only one character is taken, as the button's name follows: fraSkill1.cmdPlus5 gives
        // slot 1, and the final 5 picks the button for five.
        SkillLine *line = f.ui.fraSkill[action.mid(8, 1).toUInt()];
        QTest::mouseClick(action.endsWith("5") ? line->cmdPlus5 : line->cmdPlus, Qt::LeftButton);
    } else {
        QTest::mouseClick(f.window->findChild<QPushButton *>(action), Qt::LeftButton);
    }
    QCOMPARE(items.undo->text(), undo);
    QVERIFY(items.undo->isEnabled());
    QVERIFY(!items.redo->isEnabled());
    items.undo->trigger();
    // The step keeps its name when it moves to Redo, so the expected text differs in its first
    // word only. replace edits in place, hence the copy.
    QCOMPARE(items.redo->text(), QString(undo).replace("&Undo", "&Redo"));
    QVERIFY(items.redo->isEnabled());
}

void TestHistory::actionsThatChangeNothingMakeNoStep_data() {
    QTest::addColumn<QString>("action");
    QTest::addRow("the realm shown chosen again") << "realm";
    QTest::addRow("the class shown chosen again") << "class";
    QTest::addRow("clear on a fresh plan") << "clear";
    QTest::addRow("lowering a line at 1, locked") << "lower";
    QTest::addRow("level up at 50") << "fifty";
    QTest::addRow("the refusal caption's timer") << "timer";
}

void TestHistory::actionsThatChangeNothingMakeNoStep() {
    QFETCH(QString, action);
    const HistoryItems items(f.window.get());
    // Both rows need a level gained first; this adds a step of its own, which is why the count is
    // taken only after all preparation.
    if (action == "lower" || action == "timer")
        QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    // Points are put into two lines and then the level is taken back, which is refused: the
    // caption asks for points to be freed and the timer that restores it is running.
    if (action == "timer") {
        f.ui.fraSkill[0]->cmdPlus5->click();
        f.ui.fraSkill[1]->cmdPlus->click();
        f.ui.cmdLevelDown->click();
        QCOMPARE(f.ui.lblPoints->text(), "Free Up Points");
    }
    if (action == "fifty") {
        f.ui.txtLevel->setText("50");
        f.ui.cmdCalculate->click();
        QCOMPARE(f.ui.txtLevel->text(), "50");
    }
    const int steps = items.stack()->count();
    // The last case does nothing but wait: QTRY_COMPARE keeps handling events until the caption
    // shows the number of points again.
    if (action == "realm")
        WindowFixture::choose(f.ui.cmbRealm, 0);
    else if (action == "class")
        WindowFixture::choose(f.ui.cmbClass, 0);
    else if (action == "clear")
        QTest::mouseClick(f.ui.cmdClear, Qt::LeftButton);
    else if (action == "lower")
        QTest::mouseClick(f.ui.fraSkill[0]->cmdMinus, Qt::LeftButton);
    else if (action == "fifty")
        QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    else
        QTRY_COMPARE(f.ui.lblPoints->text(), QString::number(f.window->plan().points()));
    QCOMPARE(items.stack()->count(), steps);
}

// Ctrl+Z in the open level box undoes the typing; once the box has nothing to undo, and once
// a step has used the text, Ctrl+Z undoes plan steps.
void TestHistory::typingIsTheBoxsOwnToUndo() {
    const HistoryItems items(f.window.get());
    // Five levels up leaves 5 in the box, and Clear opens the box without changing that text.
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    f.ui.cmdClear->click();
    f.ui.txtLevel->setFocus();
    // With all selected, typing 20 replaces the 5. A single Ctrl+Z must then bring back the 5 and
    // leave the plan's Clear undone by nobody.
    f.ui.txtLevel->selectAll();
    QTest::keyClicks(f.ui.txtLevel, "20");
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QCOMPARE(items.undo->text(), "&Undo Clear");
    // Moves to the end without a selection, so the 0 is added to the 5 to give 50 instead of
    // replacing it.
    f.ui.txtLevel->end(false);
    QTest::keyClicks(f.ui.txtLevel, "0");
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Return);
    QCOMPARE(f.ui.txtLevel->text(), "50");
    QCOMPARE(items.undo->text(), "&Undo Calculate");
    // The locked box has no typing to undo: the plan's step is undone, typed text and all.
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Z, Qt::ControlModifier);
    // The text stays 50, as the state before Calculate included what had been typed; only the lock
    // is gone.
    QCOMPARE(f.ui.txtLevel->text(), "50");
    QVERIFY(!f.ui.txtLevel->isReadOnly());
    QCOMPARE(items.undo->text(), "&Undo Clear");
    // With no typing to redo in the box, the key redoes the plan's Calculate, which locks the box
    // again.
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(f.ui.txtLevel->isReadOnly());
    QCOMPARE(f.ui.txtLevel->text(), "50");
}

// However long the session, the history keeps only so many steps.
void TestHistory::historyIsBounded() {
    const HistoryItems items(f.window.get());
    for (int i = 0; i < 3000; ++i)
        f.toggle(0);
    // Toggles alternate between omitting and activating, so the 3000th activates. The oldest steps
    // are the ones dropped, and the newest still gives the caption.
    QCOMPARE(items.stack()->count(), 1000);
    QCOMPARE(items.undo->text(), "&Undo Activate Crossbows");
}

// allSteps tells which limit is reached first: with a short text the number of steps, with the
// longest texts the memory.
void TestHistory::historyIsBoundedInMemory_data() {
    QTest::addColumn<QString>("levelText");
    QTest::addColumn<bool>("allSteps");
    // A level box holds at most 32,767 characters, as does a plan's level text.
    QTest::addRow("a short level text") << QString("20") << true;
    QTest::addRow("the longest level text") << QString(32767, QChar('9')) << false;
    // These texts are as long as the first but larger in UTF-8: this character takes three bytes,
    // so 32,767 of them come to 98,301 bytes. The next one takes two QChars, so 16,383 copies make
    // 32,766, just within the box's limit.
    QTest::addRow("the longest, not ASCII") << QString(32767, QChar(0x20AC)) << false;
    QTest::addRow("the longest, beyond the BMP")
        << QString::fromUcs4(U"\U0001F600").repeated(16383) << false;
}

// However large the plan, the history keeps its memory within its budget, dropping the oldest
// steps; the newest steps still undo and redo, level text and all.
void TestHistory::historyIsBoundedInMemory() {
    QFETCH(QString, levelText);
    QFETCH(bool, allSteps);
    const HistoryItems items(f.window.get());
    const auto *history = f.window->findChild<PlanHistory *>();
    QVERIFY(history);
    f.ui.txtLevel->setText(levelText);
    // Makes sure that the box took the whole text; a shortened one would make the test easier than
    // its row says.
    QCOMPARE(f.ui.txtLevel->text(), levelText);
    QList<QStringList> last;
    for (int i = 0; i < 1200; ++i) {
        // Slots 0 and 6 take turns, 600 toggles each. The last, at 1199, is the 600th of slot 6
        // and so activates it again, which gives the caption expected below.
        f.toggle(i % 2 == 0 ? 0 : 6);
        // Checked after every step, so the budget may not be exceeded even for a moment between
        // steps.
        QVERIFY2(history->memoryUsed() <= PlanHistory::MemoryBudget,
                 qPrintable(QString::number(i)));
        // Keeps the states after steps 1179 to 1199, 21 in all: the final one and the twenty
        // before it that undo will visit.
        if (i >= 1200 - 21)
            last << shownPlan(f);
    }
    // Memory may push out old steps, but at least the 20 undone below must remain.
    QVERIFY(allSteps ? items.stack()->count() == PlanHistory::Depth
                     : items.stack()->count() >= 20 && items.stack()->count() < PlanHistory::Depth);
    QCOMPARE(items.undo->text(), "&Undo Activate Shields");
    for (int undone = 1; undone <= 20; ++undone) {
        items.undo->trigger();
        // After one undo this is last[19], the state after step 1198; after twenty it is last[0].
        QCOMPARE(shownPlan(f), last[20 - undone]);
        QCOMPARE(f.ui.txtLevel->text(), levelText);
    }
    for (int i = 0; i < 20; ++i)
        items.redo->trigger();
    QCOMPARE(shownPlan(f), last.back());
    QVERIFY(!items.redo->isEnabled());
}

// Opening a plan is one step, undone back to the plan it replaced, class and guide page too.
void TestHistory::openingAPlanIsOneStep() {
    const HistoryItems items(f.window.get());
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    const QStringList before = visibleState(f);
    // openArgument answers with an empty string when the plan was opened.
    QCOMPARE(f.window->planKeeper()->openArgument("PW1XsNQAZCcAAAAx48"), QString());
    QCOMPARE(f.ui.cmbRealm->currentText(), "Midgard");
    QCOMPARE(items.undo->text(), "&Undo Open Plan");
    items.undo->trigger();
    QCOMPARE(visibleState(f), before);
    // The opened plan was of another class, so undoing it has to ask for the first class's page
    // again.
    QCOMPARE(f.requests.last(), "g/albion/armsman.shtml");
    // Puts the plan back on screen, so that the next call opens the plan already shown. That must
    // succeed too, but add no step.
    QCOMPARE(f.window->planKeeper()->openArgument("PW1XsNQAZCcAAAAx48"), QString());
    const int steps = items.stack()->count();
    QCOMPARE(f.window->planKeeper()->openArgument("PW1XsNQAZCcAAAAx48"), QString());
    QCOMPARE(items.stack()->count(), steps);
}

void TestHistory::guidePagesOnlyForAnotherClass_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("otherClass");
    QTest::addColumn<QStringList>("pages");
    for (const char *how : {"paste", "file", "argument", "undo", "redo"}) {
        QTest::addRow("%s, the same class", how) << how << false << QStringList();
        // All ways but redo end on the Midgard plan. Redo repeats the switch away from it, so it
        // ends on the Albion class and asks for that page.
        QTest::addRow("%s, another class", how)
            << how << true
            << QStringList{QString(how) == "redo" ? "g/albion/armsman.shtml"
                                                  : "g/midgard/berserker.shtml"};
    }
}

// A plan put on screen, opened or by undo and redo, asks for its class's guide page only when
// its class is not the one shown: within one class the guide stays where the user took it.
void TestHistory::guidePagesOnlyForAnotherClass() {
    QFETCH(QString, how);
    QFETCH(bool, otherClass);
    QFETCH(QStringList, pages);
    const HistoryItems items(f.window.get());
    auto *planner = f.window->findChild<PlannerPane *>("Frame1");
    QVERIFY(planner);
    WindowFixture::choose(f.ui.cmbRealm, 2);
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    // The plan to return to. The test now moves away from it, either to another realm and so
    // another class, or by one level within the same class.
    const PlanSnapshot plan = f.window->document().snapshot();
    if (otherClass)
        WindowFixture::choose(f.ui.cmbRealm, 0);
    else
        QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    const QStringList last = shownPlan(f);
    // Redo needs a step that has been undone. It must happen before the counts below are taken, as
    // this undo may itself ask for a page.
    if (how == "redo")
        items.undo->trigger();
    // Only requests and navigations from here on count; the preparation has already made some.
    const qsizetype requests = f.requests.size();
    const int navigations = f.pane->navigations;
    const QString code = QString::fromStdString(plancode::write(plan).value_or(""));
    QTemporaryDir folder;
    const QString file = folder.filePath("plan.planwick");
    if (how == "paste") {
        QGuiApplication::clipboard()->setText(code);
        f.window->findChild<QAction *>("mnuPastePlanCode")->trigger();
    } else if (how == "file") {
        QCOMPARE(planfile::write(file, plan), QString());
        QCOMPARE(f.window->planKeeper()->openArgument(file), QString());
    } else if (how == "argument") {
        QCOMPARE(f.window->planKeeper()->openArgument(code), QString());
    } else if (how == "undo") {
        items.undo->trigger();
    } else {
        items.redo->trigger();
    }
    // Redo leads back to the state after moving away; the other ways lead to the saved plan.
    if (how == "redo")
        QCOMPARE(shownPlan(f), last);
    else
        QVERIFY(f.window->document().snapshot() == plan);
    QCOMPARE(f.requests.mid(requests), pages);
    // Besides asking for the right page, the guide must have been sent there exactly once for
    // each, and not at all within one class.
    QCOMPARE(f.pane->navigations - navigations, pages.size());
}

// typing is empty for an untouched box, typed for a 2 added to it, and undone when that 2 was
// taken back again. An empty boxText means that the result depends on whether the box itself takes
// the key for redo.
void TestHistory::undoKeysInTheLevelBox_data() {
    QTest::addColumn<QString>("typing");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("step"); // the plan's step taken by the key, or ""
    QTest::addColumn<QString>("boxText");
    const QKeySequence undo(Qt::CTRL | Qt::Key_Z);
    const QKeySequence redo(Qt::CTRL | Qt::Key_Y);
    const QKeySequence shiftRedo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::addRow("undo, the open box has no typing") << "" << undo << "undo"
                                                      << "5";
    QTest::addRow("undo, the open box has typing") << "typed" << undo << ""
                                                   << "5";
    // The box reads 52 before the key. The redone step brings back the plan's state with its own
    // level text, so 5 is expected.
    QTest::addRow("redo, the box has typing to undo only") << "typed" << redo << "redo"
                                                           << "5";
    QTest::addRow("shift redo, the box has typing to undo only") << "typed" << shiftRedo << "redo"
                                                                 << "5";
    QTest::addRow("redo, the box has typing to redo") << "undone" << redo << ""
                                                      << "";
    QTest::addRow("shift redo, the box has typing to redo") << "undone" << shiftRedo << ""
                                                            << "";
}

// The undo and redo keys in the open level box are the box's own only while the box has typing
// to undo or redo; otherwise they undo and redo the plan's steps.
void TestHistory::undoKeysInTheLevelBox() {
    QFETCH(QString, typing);
    QFETCH(QKeySequence, key);
    QFETCH(QString, step);
    QFETCH(QString, boxText);
    const HistoryItems items(f.window.get());
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    f.ui.cmdClear->click();
    // Omitting slot 0 comes after Clear, so there are two plan steps with different captions and
    // the box is still open.
    f.toggle(0);
    const QStringList omitted = shownPlan(f);
    // The redo rows need this step undone, while the undo row needs it still done.
    if (key != QKeySequence(Qt::CTRL | Qt::Key_Z))
        items.undo->trigger();
    QVERIFY(!f.ui.txtLevel->isReadOnly());
    f.ui.txtLevel->setFocus();
    f.ui.txtLevel->end(false);
    if (!typing.isEmpty())
        QTest::keyClicks(f.ui.txtLevel, "2");
    if (typing == "undone") {
        f.ui.txtLevel->undo();
        QVERIFY(f.ui.txtLevel->isRedoAvailable());
    }
    // Taken just before the key, so that a key used by the box can be shown to have left the
    // plan's history alone.
    const QString undoText = items.undo->text();
    const QString redoText = items.redo->text();
    // A key the box does not take for redo on this platform (on X11 Ctrl+Y) is the window's.
    const bool boxRedoes = QKeySequence::keyBindings(QKeySequence::Redo).contains(key);
    // The row expects the box to act; where it doesn't know the key, the plan's omission is redone
    // instead.
    if (typing == "undone" && !boxRedoes)
        step = "redo";
    const QKeyCombination pressed = key[0];
    QTest::keyClick(f.ui.txtLevel, pressed.key(), pressed.keyboardModifiers());
    if (step == "undo") {
        QCOMPARE(items.undo->text(), "&Undo Clear");
        QCOMPARE(items.redo->text(), "&Redo Omit Crossbows");
    } else if (step == "redo") {
        QCOMPARE(shownPlan(f), omitted);
        QCOMPARE(items.undo->text(), "&Undo Omit Crossbows");
    } else {
        QCOMPARE(items.undo->text(), undoText);
        QCOMPARE(items.redo->text(), redoText);
    }
    // For the undone rows, the box's own redo brings back the 2 and gives 52; a redo of the plan
    // leaves 5.
    QCOMPARE(f.ui.txtLevel->text(), !boxText.isEmpty() ? boxText : boxRedoes ? "52" : "5");
}

// The moc file is included at the end because the Q_OBJECT class is defined in this source file,
// and its generated code needs the full definition.
PLANWICK_WIDGET_TEST_MAIN(TestHistory)
#include "tst_history.moc"

/*
 * Checks in which order choosing a realm or a class shows guide pages and resets the plan. One
 * Harness stands in for both lists and the class view, and its nested View for the plan's view;
 * they write to the same log, so pages and resets can be compared as one sequence. The tests of
 * later choices call StartUp() first, change the plan, empty the log, and then make the choice
 * under test.
 */
#include "classselection.h"
#include "plan.h"
#include "recordingview.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Lists, class set-ups and plan resets, all written to one log in the order they happen.
struct Harness : SelectionView, ClassView {
    // In the log, opening the level entry stands for a plan reset, and the Omit tip on slot 7 for
    // the whole run over the frames. Both calls go on to RecordingView, whose entryOpen and tips
    // the tests read.
    struct View : RecordingView {
        Log *log = nullptr;
        void setLevelEntryOpen(bool open) override {
            if (open)
                log->push_back("clear");
            RecordingView::setLevelEntryOpen(open);
        }
        void setFrameTip(int slot, FrameTip tip) override {
            if (slot == 7 && tip == FrameTip::Omit)
                log->push_back("tips");
            RecordingView::setFrameTip(slot, tip);
        }
    };

    // Members are built from top to bottom, and the order matters: plan takes view, and selection
    // takes plan.
    Log log;
    View view;
    Plan plan{&view};
    ClassSelection selection{*this, *this, plan};
    int realm = -1;
    std::vector<std::string> classes;
    int klass = -1;

    // The log pointer is still null while plan and selection are being built, so neither
    // constructor may open the level entry.
    Harness() { view.log = &log; }

    void setRealmPosition(int p) override { realm = p; }
    void clearClassList() override {
        classes.clear();
        klass = -1;
    }
    void addClass(std::string_view name) override {
        classes.emplace_back(name);
        // The first entry added becomes the selected one, without a call to the selection's
        // handler.
        if (klass < 0)
            klass = 0;
    }
    void setClassPosition(int p) override { klass = p; }

    void showGuidePage(std::string_view path) override { log.push_back("g/" + std::string(path)); }
    void setSkillFrameVisible(int, bool) override {}
    void setSkillFrameCaption(int, std::string_view) override {}

    // The user's choices: the list moves, then its handler runs.
    void chooseRealm(int p) {
        realm = p;
        selection.chooseRealm(p);
    }
    void chooseClass(int p) {
        klass = p;
        selection.chooseClass(p);
    }
    // Takes the plan from level 5 to 6, so that a later 5 shows a reset and a 6 a kept plan.
    void planSomething() {
        plan.LevelUp();
        plan.RaiseSkill(4);
    }
};

} // namespace

class TestClassSelection : public QObject {
    Q_OBJECT

private slots:
    void startUp();
    void sequences_data();
    void sequences();
    void sameClassAgainKeepsThePlan();
};

void TestClassSelection::startUp() {
    Harness h;
    h.selection.StartUp();
    // The first class's page is shown twice, and no reset is logged.
    QCOMPARE(h.log, (Log{"g/albion/armsman.shtml", "g/albion/armsman.shtml"}));
    QCOMPARE(h.realm, 0);
    QCOMPARE(h.klass, 0);
    QCOMPARE(h.classes.size(), std::size_t(12));
    QCOMPARE(h.plan.pointsMultiplier(), "2"_cy);
    QCOMPARE(h.view.tips[0], PlanView::FrameTip::None);
    QCOMPARE(h.selection.lastRealm(), 0);
    QCOMPARE(h.selection.lastClass(), 0);
}

void TestClassSelection::sequences_data() {
    QTest::addColumn<int>("fromClass");
    QTest::addColumn<int>("toRealm");
    QTest::addColumn<int>("toClass"); // -1: a realm choice
    QTest::addColumn<Log>("expected");
    // From Cleric the class position moves from 2 to 0, and a reset follows each of the two pages.
    // From Armsman it is 0 before and after, and a single reset follows both pages.
    QTest::addRow("another realm from Cleric")
        << 2 << 2 << -1 << Log{"g/midgard/berserker.shtml", "clear", "tips",
                               "g/midgard/berserker.shtml", "clear", "tips"};
    QTest::addRow("another realm from Armsman")
        << 0 << 1 << -1 << Log{"g/hibernia/bard.shtml", "g/hibernia/bard.shtml", "clear", "tips"};
    QTest::addRow("the realm already handled") << 3 << 0 << -1 << Log{};
    QTest::addRow("another class") << 0 << 0 << 7 << Log{"g/albion/paladin.shtml", "clear", "tips"};
}

void TestClassSelection::sequences() {
    QFETCH(int, fromClass);
    QFETCH(int, toRealm);
    QFETCH(int, toClass);
    QFETCH(Log, expected);
    Harness h;
    h.selection.StartUp();
    if (fromClass != 0)
        h.chooseClass(fromClass);
    h.planSomething();
    h.log.clear();

    if (toClass < 0)
        h.chooseRealm(toRealm);
    else
        h.chooseClass(toClass);
    QCOMPARE(h.log, expected);
    QCOMPARE(h.selection.lastRealm(), toRealm);
    // An empty log means the choice changed nothing, so the raised level must survive.
    if (expected.empty()) {
        QCOMPARE(h.plan.level(), "6"_cy);
    } else {
        QCOMPARE(h.plan.level(), "5"_cy);
        QCOMPARE(h.plan.points(), 14);
        QVERIFY(h.view.entryOpen);
        for (PlanView::FrameTip tip : h.view.tips)
            QCOMPARE(tip, PlanView::FrameTip::Omit);
        QCOMPARE(h.selection.lastClass(), toClass < 0 ? 0 : toClass);
    }
}

// Choosing the class already selected brings its page back and keeps the plan.
void TestClassSelection::sameClassAgainKeepsThePlan() {
    Harness h;
    h.selection.StartUp();
    h.chooseClass(4);
    h.planSomething();
    h.plan.ToggleSkillLine(5);
    h.log.clear();
    h.chooseClass(4);
    QCOMPARE(h.log, (Log{"g/albion/infiltrator.shtml"}));
    QCOMPARE(h.plan.level(), "6"_cy);
    QVERIFY(!h.view.active[5]);

    // Nothing selected applies nothing, but counts as a change of position.
    h.log.clear();
    h.chooseClass(-1);
    QCOMPARE(h.log, (Log{"clear", "tips"}));
}

QTEST_GUILESS_MAIN(TestClassSelection)
#include "tst_classselection.moc"

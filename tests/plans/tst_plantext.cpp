/*
 * Checks the texts made from a plan: the summary to copy, the same summary for a terminal, and the
 * list of training steps. Exact texts are compared for chosen plans, while the round-trip tests
 * hand a whole summary to plancode::find and expect the same plan, and its milestones, back. The
 * escaping used for terminals is also tested alone, byte by byte. Plans without a code, or with
 * too many milestones for one, have their own expected endings.
 */
#include "plancode.h"
#include "planfixtures.h"
#include "plantext.h"

#include <QTest>

class TestPlanText : public QObject {
    Q_OBJECT

private slots:
    void summaries_data();
    void summaries();
    // The fixture has to add a column named "plan", as that is what the test fetches.
    void summaryOpensAgain_data() { fixtures::addGoodPlans(); }
    void summaryOpensAgain();
    void summaryForATerminal();
    void forTerminal_data();
    void forTerminal();
    void roads_data();
    void roads();
    void summaryWithMilestones();
    void summaryWithMilestonesOpensAgain_data() { fixtures::addPlansWithMilestones(); }
    void summaryWithMilestonesOpensAgain();
    void summaryOfTooManyMilestones();
};

void TestPlanText::summaries_data() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<QString>("text");
    // The codes in this table are written out in full, so a change to how plans are encoded shows
    // up here even if writing and reading still agree with each other.
    QTest::addRow("fresh Armsman")
        << fixtures::plan(Realm::Albion, 0)
        << "Planwick plan\nRealm: Albion\nClass: Armsman\nLevel: 5\nPoints left: 14\n"
           "Crossbows: 1\nParry: 1\nThrusting: 1\nTwo Handed: 1\nSlashing: 1\nCrushing: 1\n"
           "Shields: 1\nPolearms: 1\nPlan code: PW1ADDUADgAAAAAAAAA4e0\n";
    QTest::addRow("Berserker, a line omitted")
        << fixtures::omitting(fixtures::locked(Realm::Midgard, 0, "20", 100, {20}), 1)
        << "Planwick plan\nRealm: Midgard\nClass: Berserker\nLevel: 20\nPoints left: 100\n"
           "Left Axe: 20\nParry: 1 (omitted)\nSwords: 1\nAxes: 1\nHammers: 1\n"
           "Plan code: PW1XsNQAZCcAAAAx48\n";
    // Typed text does not move the plan: its level stays 5 with 14 points left, and the box's text
    // is quoted beside it.
    QTest::addRow("a typed level in the box")
        << fixtures::withText(fixtures::plan(Realm::Midgard, 1), "33")
        << "Planwick plan\nRealm: Midgard\nClass: Healer\nLevel: 5 (the level box reads "
           "\"33\")\nPoints left: 14\nMending: 1\nAugmentation: 1\nPacification: 1\n"
           "Plan code: PW1YDDUADgAABEZg8Qc\n";
    // The last line is still there when no code can be made, and gives the reason in place of the
    // code.
    QTest::addRow("no code fits")
        << fixtures::withText(fixtures::plan(Realm::Midgard, 1), "far too long for any code")
        << "Planwick plan\nRealm: Midgard\nClass: Healer\nLevel: 5 (the level box reads \"far "
           "too long for any code\")\nPoints left: 14\nMending: 1\nAugmentation: 1\n"
           "Pacification: 1\nPlan code: none (the level box's text is too long for one)\n";
}

void TestPlanText::summaries() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(plantext::summary(plan)), text);
}

// A copied summary is a plan to paste: its last line's code opens the same plan.
void TestPlanText::summaryOpensAgain() {
    QFETCH(PlanSnapshot, plan);
    // A plan that gets no code has nothing to open again, so its row passes without further
    // checks.
    if (!plancode::write(plan))
        return;
    const auto found = plancode::find(plantext::summary(plan));
    QVERIFY(found);
    // These macros return from the test on failure, so the plan is not dereferenced below unless
    // there is one.
    QVERIFY2(found->plan, found->problem.c_str());
    QVERIFY(*found->plan == plan);
}

// On a terminal the level box's own text is shown, never obeyed; the clipboard's summary keeps
// it as it stands.
void TestPlanText::summaryForATerminal() {
    // The length 11 is needed because of the NUL in the middle: without it the string would end
    // after six characters and the clear-screen sequence would be lost.
    const PlanSnapshot plan = fixtures::withText(fixtures::plan(Realm::Midgard, 1),
                                                 std::string("\x1b]0;x\x07\0\x1b[2J", 11));
    const std::string shown = plantext::summary(plan, plantext::forTerminal);
    QVERIFY2(
        shown.find("(the level box reads \"\\x1b]0;x\\x07\\x00\\x1b[2J\")\nPoints left: 14\n") !=
            std::string::npos,
        shown.c_str());
    // The code is the plan's own, of the text as it stands.
    const std::string copied = plantext::summary(plan);
    QVERIFY(copied.find(plan.plan.levelText) != std::string::npos);
    // The search runs from the end, so the same words earlier in the text would not be taken for
    // the last line.
    const std::string lastLine = copied.substr(copied.rfind("Plan code: "));
    // Without this check the next one would also pass if both texts ended on "Plan code: none".
    QVERIFY(lastLine.starts_with("Plan code: PW1"));
    QVERIFY(shown.ends_with(lastLine));
}

// The columns are byte arrays, not QString, so that NULs and malformed UTF-8 reach the comparison
// unaltered.
void TestPlanText::forTerminal_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::addRow("plain") << QByteArray("Midgard 20.5") << QByteArray("Midgard 20.5");
    // Well-formed sequences of two, three and four bytes pass through as they are.
    QTest::addRow("non-ASCII letters") << QByteArray("\xc3\xb6 \xe2\x82\xac \xf0\x9f\x99\x82")
                                       << QByteArray("\xc3\xb6 \xe2\x82\xac \xf0\x9f\x99\x82");
    QTest::addRow("window title") << QByteArray("\x1b]0;owned\x07")
                                  << QByteArray("\\x1b]0;owned\\x07");
    QTest::addRow("clear screen") << QByteArray("\x1b[2J\x1b[H") << QByteArray("\\x1b[2J\\x1b[H");
    // The explicit length keeps the NUL and the letter after it in the array.
    QTest::addRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
    QTest::addRow("line breaks and tabs") << QByteArray("a\nb\r\tc") << QByteArray("a\\nb\\r\\tc");
    QTest::addRow("DEL") << QByteArray("a\x7f") << QByteArray("a\\x7f");
    // The literal is split because a hex escape takes in all the hex digits that follow, and would
    // read the 2 as part of it. The bytes c2 9b are well-formed UTF-8 for U+009B, so the character
    // is shown by its code point, not byte by byte.
    QTest::addRow("C1 CSI") << QByteArray("\xc2\x9b"
                                          "2J")
                            << QByteArray("\\u009b2J");
    QTest::addRow("C1 next line") << QByteArray("\xc2\x85") << QByteArray("\\u0085");
    // U+00A0 is the first character after the C1 controls, which end at U+009F, so this row holds
    // the upper edge of the escaped range.
    QTest::addRow("no-break space stays") << QByteArray("\xc2\xa0") << QByteArray("\xc2\xa0");
    QTest::addRow("a lone CSI byte") << QByteArray("\x9b"
                                                   "2J")
                                     << QByteArray("\\x9b2J");
    // These are the first two of the euro sign's three bytes; each gets an escape of its own.
    QTest::addRow("a cut sequence") << QByteArray("\xe2\x82") << QByteArray("\\xe2\\x82");
    // A lax decoder would read c0 af as 2f, a slash. UTF-8 forbids the longer spelling, so the two
    // bytes are escaped as malformed.
    QTest::addRow("an overlong slash") << QByteArray("\xc0\xaf") << QByteArray("\\xc0\\xaf");
    // A backslash is doubled so that text which spells out \x1b cannot be confused with an escaped
    // ESC.
    QTest::addRow("backslash") << QByteArray("C:\\x1b") << QByteArray("C:\\\\x1b");
}

void TestPlanText::forTerminal() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    // The view is given its size, since one made from the pointer alone would stop at the first
    // NUL.
    const std::string safe = plantext::forTerminal(std::string_view(text.constData(), text.size()));
    QCOMPARE(QByteArray::fromStdString(safe), shown);
}

void TestPlanText::roads_data() {
    using fixtures::locked;
    QTest::addColumn<Milestones>("milestones");
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<QString>("road");
    // The plan on screen gets no step of its own. It matters here for its class: a first milestone
    // of another class has that class named.
    const PlanSnapshot armsman40 = locked(Realm::Albion, 0, "40", 50, {0, 20, 0, 0, 15});
    // Parry at 10 costs 54 and Slashing at 15 costs 119, which gives the 173 points in the rows
    // below; the 12 left is just the figure passed in.
    const PlanSnapshot at20 = locked(Realm::Albion, 0, "20", 12, {0, 10, 0, 0, 15});
    QTest::addRow("none") << Milestones() << armsman40 << "";
    QTest::addRow("one step from a fresh plan")
        << fixtures::milestonesOf({at20}) << armsman40
        << "Level 20: Parry 1 \u2192 10, Slashing 1 \u2192 15 (173 points spent, 12 left)\n";
    // The milestones are given highest first and come out in level order. Slashing stays at 15 and
    // is not listed, so the second step is 209 - 54 = 155 points.
    QTest::addRow("each step from the one before")
        << fixtures::milestonesOf({locked(Realm::Albion, 0, "30", 40, {0, 20, 0, 0, 15}), at20})
        << armsman40
        << "Level 20: Parry 1 \u2192 10, Slashing 1 \u2192 15 (173 points spent, 12 left)\n"
           "Level 30: Parry 10 \u2192 20 (155 points spent, 40 left)\n";
    // A step shows the net of its lines: Parry gives back 40 and Polearms takes 209, hence 169
    // spent. A net below zero is worded as points back, as in 119 - 14 = 105.
    QTest::addRow("respecialisations")
        << fixtures::milestonesOf({at20,
                                   locked(Realm::Albion, 0, "35", 30, {0, 5, 0, 0, 15, 0, 0, 20}),
                                   locked(Realm::Albion, 0, "36", 150, {0, 5, 0, 0, 5, 0, 0, 20})})
        << armsman40
        << "Level 20: Parry 1 \u2192 10, Slashing 1 \u2192 15 (173 points spent, 12 left)\n"
           "Level 35: Parry 10 \u2192 5, Polearms 1 \u2192 20 (169 points spent, 30 left)\n"
           "Level 36: Slashing 15 \u2192 5 (105 points back, 150 left)\n";
    QTest::addRow("a line omitted")
        << fixtures::milestonesOf(
               {at20, fixtures::omitting(locked(Realm::Albion, 0, "21", 80, {0, 0, 0, 0, 15}), 1)})
        << armsman40
        << "Level 20: Parry 1 \u2192 10, Slashing 1 \u2192 15 (173 points spent, 12 left)\n"
           "Level 21: Parry 10 \u2192 1 (omitted) (54 points back, 80 left)\n";
    QTest::addRow("no training") << fixtures::milestonesOf({locked(Realm::Albion, 0, "25", 40)})
                                 << armsman40
                                 << "Level 25: no training (0 points spent, 40 left)\n";
    QTest::addRow("a half level")
        << fixtures::milestonesOf({locked(Realm::Albion, 0, "40.5", 1, {40})}) << armsman40
        << "Level 40.5: Crossbows 1 \u2192 40 (819 points spent, 1 left)\n";
    // Slot 0 keeps its value of 10 but changes skill, so it is listed with both names, while
    // Parry, the same in both classes, is not. The points are 95 - 73 = 22.
    QTest::addRow("through a class change")
        << fixtures::milestonesOf({locked(Realm::Midgard, 6, "20", 40, {10, 5, 0, 0, 3}),
                                   locked(Realm::Midgard, 0, "30", 99, {10, 5, 0, 0, 7})})
        << locked(Realm::Midgard, 0, "40", 12, {20, 5, 0, 0, 7})
        << "Level 20, as Skald (Midgard): Battlesongs 1 \u2192 10, Parry 1 \u2192 5, Swords 1 "
           "\u2192 3 (73 points spent, 40 left)\n"
           "Level 30, as Berserker (Midgard): Battlesongs 10 \u2192 Left Axe 10, Swords 3 "
           "\u2192 7 (22 points spent, 99 left)\n";
    // Lines at 1 that come or go with the class are not listed, though PlanRoad marks their slots
    // as changed. The cost falls from 14 to 9, so 5 points come back.
    QTest::addRow("to a class of fewer lines")
        << fixtures::milestonesOf({locked(Realm::Albion, 0, "10", 20, {3, 0, 0, 0, 4}),
                                   locked(Realm::Midgard, 1, "11", 40, {0, 0, 0, 0, 4})})
        << armsman40
        << "Level 10: Crossbows 1 \u2192 3, Slashing 1 \u2192 4 (14 points spent, 20 left)\n"
           "Level 11, as Healer (Midgard): Crossbows 3 \u2192 no line, Slashing 4 \u2192 "
           "Mending 4 (5 points back, 40 left)\n";
}

// The road as training steps, one line a milestone: what to train at its level and what it
// costs, from the milestone before.
void TestPlanText::roads() {
    QFETCH(Milestones, milestones);
    QFETCH(PlanSnapshot, plan);
    QFETCH(QString, road);
    QCOMPARE(QString::fromStdString(plantext::road(milestones, plan)), road);
}

// The summary of a plan with milestones lists the steps after its heading, then the plan on
// screen as always, and ends on the code of both; a plan without gives today's summary.
void TestPlanText::summaryWithMilestones() {
    const PlanSnapshot plan =
        fixtures::omitting(fixtures::locked(Realm::Midgard, 0, "20", 100, {20}), 1);
    const Milestones milestones =
        fixtures::milestonesOf({fixtures::locked(Realm::Midgard, 0, "10", 11, {10})});
    // The code is computed here, not written out, so this test is about the layout around it and
    // not about the encoding.
    const std::string code = *plancode::write(plan, milestones);
    QCOMPARE(QString::fromStdString(plantext::summary(plan, milestones)),
             "Planwick plan\nTraining steps:\nLevel 10: Left Axe 1 \u2192 10 (54 points spent, "
             "11 left)\nRealm: Midgard\nClass: Berserker\nLevel: 20\nPoints left: 100\n"
             "Left Axe: 20\nParry: 1 (omitted)\nSwords: 1\nAxes: 1\nHammers: 1\n"
             "Plan code: " +
                 QString::fromStdString(code) + "\n");
    // An empty list of milestones must leave no heading behind.
    QCOMPARE(plantext::summary(plan, Milestones()), plantext::summary(plan));
}

// A copied summary with milestones opens again as the plan with the same milestones.
void TestPlanText::summaryWithMilestonesOpensAgain() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(Milestones, milestones);
    const auto found = plancode::find(plantext::summary(plan, milestones));
    QVERIFY(found);
    QVERIFY2(found->plan, found->problem.c_str());
    QVERIFY(*found->plan == plan);
    QVERIFY(found->milestones == milestones);
}

// Milestones too many for one code: the summary ends on the plan's own code and says so.
void TestPlanText::summaryOfTooManyMilestones() {
    const PlanSnapshot plan = fixtures::locked(Realm::Albion, 0, "40", 14);
    std::vector<PlanSnapshot> many;
    // Levels 6 to 30 make 25 milestones.
    for (int level = 6; level <= 30; ++level)
        many.push_back(fixtures::locked(Realm::Albion, 0, std::to_string(level).c_str(), 14));
    const Milestones milestones = fixtures::milestonesOf(many);
    // The premise of the test: should a code ever hold this many milestones, it fails here and the
    // list has to grow.
    QVERIFY(!plancode::write(plan, milestones));
    const std::string text = plantext::summary(plan, milestones);
    QVERIFY2(text.ends_with("Plan code: " + *plancode::write(plan) +
                            " (the plan alone: its milestones make a code too long)\n"),
             text.c_str());
    // Here the code is followed by a remark on the same line, so find must end the code at the
    // space.
    const auto found = plancode::find(text);
    QVERIFY(found && found->plan && *found->plan == plan);
    // The milestones do not survive this copy, which is what the remark tells the user.
    QVERIFY(found->milestones.empty());
}

QTEST_GUILESS_MAIN(TestPlanText)
#include "tst_plantext.moc"

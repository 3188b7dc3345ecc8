/*
 * Checks how a PlanRoad turns milestones and the plan on screen into rows: their order, the points
 * spent since the row before, and the marks on changed, lowered or omitted lines. Most cases sit
 * in a table and go through roadText, which flattens a road into one string so that all its rows
 * are compared at once. Three further tests look at what that string leaves out: skill names,
 * milestone numbers and the spoken form. The plans come from the fixtures, and the tests share no
 * state.
 */
#include "planfixtures.h"
#include "planroad.h"

#include <QTest>

#include <vector>

// The macro specialises a Qt template, so it stands outside the unnamed namespace and ahead of the
// addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(std::vector<PlanSnapshot>)

namespace {

// A row as "L<level> P<unspent> S<spent><since>[ as <class>]: " and each slot's value, marked
// * changed, v lowered (a respecialisation) and o omitted; "-" for a slot the class does not use.
QString rowText(const PlanRoad::Row &row) {
    // A negative spentSince brings its own minus sign, so a plus is added just from zero up:
    // "+14", "+0", "-49".
    QString text = QStringLiteral("L%1 P%2 S%3%4%5")
                       .arg(QString::fromStdString(row.levelText))
                       .arg(row.points)
                       .arg(row.spent)
                       .arg(row.spentSince < 0 ? "" : "+")
                       .arg(row.spentSince);
    // className is a view with no promise of a closing NUL, so its length is passed along.
    if (row.classChanged)
        text += " as " + QString::fromUtf8(row.className.data(), qsizetype(row.className.size()));
    text += ':';
    for (const PlanRoad::Line &line : row.lines) {
        text += ' ';
        // The marks below are added for an unused slot too: one that lost its line in a class
        // change reads "-*".
        text += line.name.empty() ? QStringLiteral("-") : QString::fromStdString(line.value);
        if (line.changed)
            text += '*';
        if (line.lowered)
            text += 'v';
        if (line.omitted)
            text += 'o';
    }
    return text;
}

QString roadText(const PlanRoad &road) {
    QStringList rows;
    for (const PlanRoad::Row &row : road.rows())
        rows << rowText(row);
    return rows.join(" | ");
}

} // namespace

class TestPlanRoad : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by the _data suffix, so the two have to be renamed
    // together.
    void rows_data();
    void rows();
    void aClassChangeNamesBothSkills();
    void rowsSayWhichMilestoneTheyShow();
    void rowsInWords();
};

// The S figures follow from the lines: raising one from 1 to v costs v(v+1)/2 - 1, so 5 costs 14
// and 10 costs 54. The P figures are simply those handed to locked. A 0 in locked's list, or a
// value left off its end, shows as 1.
void TestPlanRoad::rows_data() {
    using fixtures::locked;
    using fixtures::omitting;
    QTest::addColumn<std::vector<PlanSnapshot>>("milestones");
    QTest::addColumn<PlanSnapshot>("onScreen");
    QTest::addColumn<QString>("road");
    const Realm albion = Realm::Albion;
    const Realm midgard = Realm::Midgard;
    // The empty list has to spell out its element type, as there is no plan in it to deduce the
    // type from.
    QTest::addRow("no milestones: the plan on screen alone")
        << std::vector<PlanSnapshot>{} << fixtures::plan(albion, 0)
        << "L5 P14 S0+0: 1 1 1 1 1 1 1 1";
    // 10 costs 54 and 8 costs 35, which makes 89 spent, 75 more than the 14 of the row before.
    QTest::addRow("the first milestone is read against a fresh plan")
        << std::vector{locked(albion, 0, "10", 60, {0, 5})}
        << locked(albion, 0, "20", 100, {0, 10, 0, 0, 8})
        << "L10 P60 S14+14: 1 5* 1 1 1 1 1 1 | L20 P100 S89+75: 1 10* 1 1 8* 1 1 1";
    QTest::addRow("in level order, whatever order they were marked in")
        << std::vector{locked(albion, 0, "30", 9, {0, 20}), locked(albion, 0, "10", 60, {0, 5})}
        << locked(albion, 0, "30", 9, {0, 20})
        << "L10 P60 S14+14: 1 5* 1 1 1 1 1 1 | L30 P9 S209+195: 1 20* 1 1 1 1 1 1 | "
           "L30 P9 S209+0: 1 20 1 1 1 1 1 1";
    // The v mark belongs to a line and the sign to the whole row: Parry drops from 10 to 6, yet
    // the row spends 43 more because Slashing rises to 12.
    QTest::addRow("a lowered line is a respecialisation")
        << std::vector{locked(albion, 0, "20", 100, {0, 10})}
        << locked(albion, 0, "25", 80, {0, 6, 0, 0, 12})
        << "L20 P100 S54+54: 1 10* 1 1 1 1 1 1 | L25 P80 S97+43: 1 6*v 1 1 12* 1 1 1";
    QTest::addRow("a respecialisation that gives points back")
        << std::vector{locked(albion, 0, "20", 10, {12, 10})}
        << locked(albion, 0, "20", 150, {12, 3})
        << "L20 P10 S131+131: 12* 10* 1 1 1 1 1 1 | L20 P150 S82-49: 12 3*v 1 1 1 1 1 1";
    // Omitting the line takes it back to 1, so one slot carries all three marks and its 54 points
    // return.
    QTest::addRow("a line omitted since")
        << std::vector{locked(albion, 0, "20", 100, {0, 10})}
        << omitting(locked(albion, 0, "20", 154), 1)
        << "L20 P100 S54+54: 1 10* 1 1 1 1 1 1 | L20 P154 S0-54: 1 1*vo 1 1 1 1 1 1";
    // Leaving a line out, or taking it back in, counts as a change even though its value stays 1.
    QTest::addRow("a line omitted from the start")
        << std::vector{omitting(locked(albion, 0, "10", 74), 7)} << locked(albion, 0, "10", 74)
        << "L10 P74 S0+0: 1 1 1 1 1 1 1 1*o | L10 P74 S0+0: 1 1 1 1 1 1 1 1*";
    // The plan on screen stays last and is read against the highest milestone, even when its own
    // level is lower.
    QTest::addRow("the plan on screen below its last milestone")
        << std::vector{locked(albion, 0, "10", 60, {0, 5}), locked(albion, 0, "20", 100, {0, 10})}
        << locked(albion, 0, "10", 60, {0, 5})
        << "L10 P60 S14+14: 1 5* 1 1 1 1 1 1 | L20 P100 S54+40: 1 10* 1 1 1 1 1 1 | "
           "L10 P60 S14-40: 1 5*v 1 1 1 1 1 1";
    QTest::addRow("a half level")
        << std::vector{locked(albion, 0, "40.5", 12, {40})} << locked(albion, 0, "41", 94, {40})
        << "L40.5 P12 S819+819: 40* 1 1 1 1 1 1 1 | L41 P94 S819+0: 40 1 1 1 1 1 1 1";
    // The first row names its class because it differs from that of the plan on screen; later rows
    // do so when the class differs from the row before.
    QTest::addRow("through a class change, by slot")
        << std::vector{locked(midgard, 6, "20", 40, {10, 5, 0, 0, 3})}
        << locked(midgard, 0, "30", 100, {10, 5, 0, 0, 7})
        << "L20 P40 S73+73 as Skald: 10* 5* - - 3* 1 1 - | "
           "L30 P100 S95+22 as Berserker: 10* 5 - - 7* 1 1 -";
    // Slot 0 goes from 10 to 4 but holds a different skill, so it gets no v. Parry and the slot
    // after the gap keep their skills and do.
    QTest::addRow("another skill lower is no respecialisation")
        << std::vector{locked(midgard, 6, "20", 40, {10, 5, 0, 0, 3})}
        << locked(midgard, 0, "30", 100, {4, 2})
        << "L20 P40 S73+73 as Skald: 10* 5* - - 3* 1 1 - | "
           "L30 P100 S11-62 as Berserker: 4* 2*v - - 1*v 1 1 -";
    QTest::addRow("to a class of fewer lines")
        << std::vector{locked(albion, 0, "10", 20, {3, 0, 0, 0, 4})}
        << locked(midgard, 1, "10", 40, {0, 0, 0, 0, 4})
        << "L10 P20 S14+14 as Armsman: 3* 1 1 1 4* 1 1 1 | "
           "L10 P40 S9-5 as Healer: -* -* -* -* 4* 1* 1* -*";
    // Slot 0 stays at 3 throughout, yet is marked at both class changes because its skill is
    // another one. Parry is in both classes and stays unmarked.
    QTest::addRow("back to the class before")
        << std::vector{locked(albion, 0, "10", 20, {3}), locked(midgard, 0, "20", 20, {3}),
                       locked(albion, 0, "30", 20, {3})}
        << locked(albion, 0, "30", 20, {3})
        << "L10 P20 S5+5: 3* 1 1 1 1 1 1 1 | L20 P20 S5+0 as Berserker: 3* 1 -* -* 1* 1* 1* -* | "
           "L30 P20 S5+0 as Armsman: 3* 1 1* 1* 1* 1* 1* 1* | L30 P20 S5+0: 3 1 1 1 1 1 1 1";
}

void TestPlanRoad::rows() {
    // QFETCH finds a column by the variable's name and checks its type, so both must match
    // rows_data.
    QFETCH(std::vector<PlanSnapshot>, milestones);
    QFETCH(PlanSnapshot, onScreen);
    QFETCH(QString, road);
    QCOMPARE(roadText(PlanRoad(fixtures::milestonesOf(milestones), onScreen)), road);
}

// Across a class change each row names its own class's skills, and a slot that holds another
// skill than the row before names that one too, so that a face can show both.
void TestPlanRoad::aClassChangeNamesBothSkills() {
    // Both arguments are temporaries that end with this statement, so the checks below also need
    // rows that do not refer back into them.
    const PlanRoad road(
        fixtures::milestonesOf({fixtures::locked(Realm::Midgard, 6, "20", 40, {10})}),
        fixtures::locked(Realm::Midgard, 0, "30", 100, {10}));
    const PlanRoad::Row &skald = road.rows().at(0);
    const PlanRoad::Row &berserker = road.rows().at(1);
    QCOMPARE(skald.className, std::string_view("Skald"));
    QCOMPARE(skald.lines[0].name, std::string_view("Battlesongs"));
    // The first row has no row before it to take a skill name from, so nameBefore is empty even
    // though its class is named.
    QCOMPARE(skald.lines[0].nameBefore, std::string_view());
    QCOMPARE(berserker.className, std::string_view("Berserker"));
    QCOMPARE(berserker.lines[0].name, std::string_view("Left Axe"));
    QCOMPARE(berserker.lines[0].nameBefore, std::string_view("Battlesongs"));
    QCOMPARE(berserker.lines[1].name, std::string_view("Parry"));
    QCOMPARE(berserker.lines[1].nameBefore, std::string_view());
}

// Opening a row needs the milestone it shows; the last row is the plan on screen.
void TestPlanRoad::rowsSayWhichMilestoneTheyShow() {
    const PlanRoad road(
        fixtures::milestonesOf({fixtures::locked(Realm::Albion, 0, "30", 9, {0, 20}),
                                fixtures::locked(Realm::Albion, 0, "10", 60, {0, 5})}),
        fixtures::plan(Realm::Albion, 0));
    QCOMPARE(road.rows().size(), std::size_t(3));
    // Level 10 was marked second but is milestone 0: the numbers count in level order, not in the
    // order of marking.
    QCOMPARE(road.rows()[0].milestone, 0);
    QCOMPARE(road.rows()[0].levelText, std::string("10"));
    QCOMPARE(road.rows()[1].milestone, 1);
    QCOMPARE(road.rows()[2].milestone, -1);
}

// What a screen reader says of each row, marks included.
void TestPlanRoad::rowsInWords() {
    using fixtures::locked;
    // The three plans give a first row, a row after a class change and the plan on screen with
    // lowered lines, so that the wordings "changed", "was", "lowered" and "omitted" all occur.
    const PlanRoad road(
        fixtures::milestonesOf({locked(Realm::Midgard, 6, "20", 40, {10, 5, 0, 0, 3}),
                                locked(Realm::Midgard, 0, "30", 99, {10, 5, 0, 0, 7})}),
        fixtures::omitting(locked(Realm::Midgard, 0, "30", 120, {10, 0, 0, 0, 4}), 1));
    QStringList said;
    for (const PlanRoad::Row &row : road.rows())
        said << QString::fromStdString(PlanRoad::spoken(row));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Slots without a line are left unsaid, and a lowered line is called just that, not
    // changed as well.
    QCOMPARE(said, (QStringList{
                       "Milestone at level 20, as Skald: 40 points left, 73 spent. Battlesongs "
                       "10 (changed), Parry 5 (changed), Swords 3 (changed), Axes 1, Hammers 1",
                       "Milestone at level 30, as Berserker: 99 points left, 95 spent. Left Axe "
                       "10 (was Battlesongs), Parry 5, Swords 7 (changed), Axes 1, Hammers 1",
                       "Plan on screen at level 30: 120 points left, 63 spent. Left Axe 10, Parry "
                       "omitted (lowered), Swords 4 (lowered), Axes 1, Hammers 1"}));
}

QTEST_GUILESS_MAIN(TestPlanRoad)
#include "tst_planroad.moc"

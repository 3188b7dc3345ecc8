/*
 * Checks how two plan snapshots are set side by side. The data rows build pairs of snapshots with
 * the fixtures, PlanComparison turns each pair into rows, and comparisonText flattens those rows
 * so that one string comparison covers labels, values, order and difference marks at once. The
 * remaining tests look at what that text leaves out: the row kinds, slots and skill names behind
 * the cells, the sentence made for a row, and that neither snapshot is altered by being compared.
 */
#include "plancode.h"
#include "plancompare.h"
#include "planfixtures.h"

#include <QTest>

namespace {

// The comparison as one line a row, "label: on screen | other", a trailing " *" on a row that
// differs; a slot the class does not use shows as "-".
QString comparisonText(const PlanComparison &comparison) {
    QStringList rows;
    for (const PlanComparison::Row &row : comparison.rows()) {
        // An empty cell text means the plan's class has no line in that slot, so it gets a dash to
        // keep it apart from a line that stands at 1.
        const auto cell = [](const PlanComparison::Cell &c) {
            return c.text.empty() ? QStringLiteral("-") : QString::fromStdString(c.text);
        };
        rows << QString::fromStdString(row.label) + ": " + cell(row.cells[0]) + " | " +
                    cell(row.cells[1]) + (row.differs ? " *" : "");
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace

class TestPlanCompare : public QObject {
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void cellsNameEachPlansSkill();
    void aComparisonChangesNeitherPlan();
    void rowsInWords();
};

void TestPlanCompare::rows_data() {
    using fixtures::locked;
    // rows() fetches these columns by name and type, so a renamed or retyped column has to change
    // in both functions.
    QTest::addColumn<PlanSnapshot>("onScreen");
    QTest::addColumn<PlanSnapshot>("other");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("differs");
    // The list gives values by slot and a 0 comes out as 1, the lowest value a line shows. Raising
    // a line to n costs 2 + 3 + ... + n, so 20 costs 209 and 3 costs 5, which makes the 214 points
    // spent.
    const PlanSnapshot berserker = locked(Realm::Midgard, 0, "20", 100, {20, 0, 0, 0, 3});
    QTest::addRow("the same plan") << berserker << berserker
                                   << "Class: Berserker (Midgard) | Berserker (Midgard)\n"
                                      "Level: 20 | 20\n"
                                      "Points left: 100 | 100\n"
                                      "Left Axe: 20 | 20\n"
                                      "Parry: 1 | 1\n"
                                      "Swords: 3 | 3\n"
                                      "Axes: 1 | 1\n"
                                      "Hammers: 1 | 1\n"
                                      "Points spent: 214 | 214"
                                   << false;
    // Omitting slot 1 marks the Parry row although both values are 1. The single 25 costs 324, and
    // Swords falls back to 1 because the list stops after the first slot.
    QTest::addRow("other values, levels and points")
        << berserker << fixtures::omitting(locked(Realm::Midgard, 0, "25", 40, {25}), 1)
        << "Class: Berserker (Midgard) | Berserker (Midgard)\n"
           "Level: 20 | 25 *\n"
           "Points left: 100 | 40 *\n"
           "Left Axe: 20 | 25 *\n"
           "Parry: 1 | 1 (omitted) *\n"
           "Swords: 3 | 1 *\n"
           "Axes: 1 | 1\n"
           "Hammers: 1 | 1\n"
           "Points spent: 214 | 324 *"
        << true;
    // Only the text in the level box differs here, the level itself being 20 in both plans, and
    // that alone is enough to mark the row and the whole comparison.
    QTest::addRow("a level box's own text") << berserker << fixtures::withText(berserker, "33")
                                            << "Class: Berserker (Midgard) | Berserker (Midgard)\n"
                                               "Level: 20 | 20 (the level box reads \"33\") *\n"
                                               "Points left: 100 | 100\n"
                                               "Left Axe: 20 | 20\n"
                                               "Parry: 1 | 1\n"
                                               "Swords: 3 | 3\n"
                                               "Axes: 1 | 1\n"
                                               "Hammers: 1 | 1\n"
                                               "Points spent: 214 | 214"
                                            << true;
    // Rows pair up by slot, so 20 in Left Axe against 20 in Battlesongs is still a difference,
    // while Parry, the same skill in both classes, is not.
    QTest::addRow("two classes, by slot")
        << berserker << locked(Realm::Midgard, 6, "20", 100, {20, 0, 0, 0, 3})
        << "Class: Berserker (Midgard) | Skald (Midgard) *\n"
           "Level: 20 | 20\n"
           "Points left: 100 | 100\n"
           "Left Axe / Battlesongs: 20 | 20 *\n"
           "Parry: 1 | 1\n"
           "Swords: 3 | 3\n"
           "Axes: 1 | 1\n"
           "Hammers: 1 | 1\n"
           "Points spent: 214 | 214"
        << true;
    // The Healer uses only slots 4 to 6, and a slot used by just one of the classes still gets a
    // row. Armsman spends 5 for the 3 and 9 for the 4, 14 in all; Healer spends 9 and 2, making
    // 11.
    QTest::addRow("two realms, one class of fewer lines")
        << locked(Realm::Albion, 0, "10", 20, {3, 0, 0, 0, 4})
        << locked(Realm::Midgard, 1, "10", 20, {0, 0, 0, 0, 4, 2})
        << "Class: Armsman (Albion) | Healer (Midgard) *\n"
           "Level: 10 | 10\n"
           "Points left: 20 | 20\n"
           "Crossbows / no line: 3 | - *\n"
           "Parry / no line: 1 | - *\n"
           "Thrusting / no line: 1 | - *\n"
           "Two Handed / no line: 1 | - *\n"
           "Slashing / Mending: 4 | 4 *\n"
           "Crushing / Augmentation: 1 | 2 *\n"
           "Shields / Pacification: 1 | 1 *\n"
           "Polearms / no line: 1 | - *\n"
           "Points spent: 14 | 11 *"
        << true;
    // Slots the class does not use count for nothing, whatever they hold.
    QTest::addRow("the fresh plan and the plan at 50")
        << fixtures::plan(Realm::Hibernia, 0)
        << locked(Realm::Hibernia, 0, "50", 0, {50, 50, 50, 50, 50, 50, 50, 50})
        << "Class: Bard (Hibernia) | Bard (Hibernia)\n"
           "Level: 5 | 50 *\n"
           "Points left: 14 | 0 *\n"
           "Blades: 1 | 50 *\n"
           "Blunt: 1 | 50 *\n"
           "Nurture: 1 | 50 *\n"
           "Regrowth: 1 | 50 *\n"
           "Music: 1 | 50 *\n"
           "Points spent: 0 | 6370 *"
        << true;
}

// Rows per line, level, points and class, each difference marked, the points spent last.
void TestPlanCompare::rows() {
    QFETCH(PlanSnapshot, onScreen);
    QFETCH(PlanSnapshot, other);
    QFETCH(QString, rows);
    QFETCH(bool, differs);
    const PlanComparison comparison(onScreen, other);
    QCOMPARE(comparisonText(comparison), rows);
    QCOMPARE(comparison.differs(), differs);
    // A class position counts within its realm, so position 0 in two realms is two classes and
    // both fields must match.
    QCOMPARE(comparison.sameClass(),
             onScreen.realm == other.realm && onScreen.classPosition == other.classPosition);
}

// Across two classes each cell says its own plan's skill, for a face that shows it beside the
// value; a slot one class does not use has none.
void TestPlanCompare::cellsNameEachPlansSkill() {
    const PlanComparison comparison(fixtures::locked(Realm::Albion, 0, "10", 20),
                                    fixtures::locked(Realm::Midgard, 1, "10", 20));
    // The class, level and points rows come first, so slot 0 is at index 3.
    const PlanComparison::Row &first = comparison.rows().at(3);
    QCOMPARE(first.kind, PlanComparison::Kind::Line);
    QCOMPARE(first.slot, 0);
    QCOMPARE(first.cells[0].name, std::string_view("Crossbows"));
    QCOMPARE(first.cells[1].name, std::string_view());
    // Armsman uses slots 0 to 3 as well, so each of them has a row and slot 4 lands at index 3 + 4
    // = 7.
    const PlanComparison::Row &fifth = comparison.rows().at(7);
    QCOMPARE(fifth.slot, 4);
    QCOMPARE(fifth.cells[0].name, std::string_view("Slashing"));
    QCOMPARE(fifth.cells[1].name, std::string_view("Mending"));
    QCOMPARE(comparison.rows().back().kind, PlanComparison::Kind::Spent);
}

// The plan compared with comes from a code or a file and is only read.
void TestPlanCompare::aComparisonChangesNeitherPlan() {
    const PlanSnapshot onScreen = fixtures::locked(Realm::Midgard, 0, "20", 100, {20});
    const plancode::Reading other = plancode::read("PW1XsNQAZCcAAAAx48");
    // The reading holds a plan only when the code could be read, so this must pass before the plan
    // is dereferenced below.
    QVERIFY(other.plan);
    // Copied before the comparison is built, so that a change made through the reading's plan
    // would show against it.
    const PlanSnapshot kept = *other.plan;
    const PlanComparison comparison(onScreen, *other.plan);
    QVERIFY(comparison.differs());
    QVERIFY(*other.plan == kept);
    // A freshly built fixture serves as the untouched original of the first plan.
    QVERIFY(onScreen == fixtures::locked(Realm::Midgard, 0, "20", 100, {20}));
}

// What a screen reader says of a row: both plans' cells and whether they differ.
void TestPlanCompare::rowsInWords() {
    const PlanComparison comparison(fixtures::locked(Realm::Albion, 0, "10", 20, {3}),
                                    fixtures::locked(Realm::Midgard, 1, "10", 20));
    // Equal levels end without the word "differs", which the next check expects on a row whose
    // second cell is empty and is spoken as "no line".
    QCOMPARE(PlanComparison::spoken(comparison.rows().at(1)),
             std::string("Level: 10 on screen, 10 compared"));
    QCOMPARE(PlanComparison::spoken(comparison.rows().at(3)),
             std::string("Crossbows / no line: 3 on screen, no line compared, differs"));
}

// No test here needs a window, so the main function sets up a core application only. The moc file
// is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPlanCompare)
#include "tst_plancompare.moc"

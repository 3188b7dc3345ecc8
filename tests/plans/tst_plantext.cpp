#include "planfixtures.h"
#include "plantext.h"

#include <QTest>

class TestPlanText : public QObject {
    Q_OBJECT

private slots:
    void summaries_data();
    void summaries();
};

void TestPlanText::summaries_data() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<QString>("text");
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
    QTest::addRow("a typed level in the box")
        << fixtures::withText(fixtures::plan(Realm::Midgard, 1), "33")
        << "Planwick plan\nRealm: Midgard\nClass: Healer\nLevel: 5 (the level box reads "
           "\"33\")\nPoints left: 14\nMending: 1\nAugmentation: 1\nPacification: 1\n"
           "Plan code: PW1YDDUADgAABEZg8Qc\n";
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

QTEST_GUILESS_MAIN(TestPlanText)
#include "tst_plantext.moc"

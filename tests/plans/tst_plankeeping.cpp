#include "planfixtures.h"
#include "plankeeping.h"

#include <QTest>

// What keeping a plan suggests and refuses, the same for every face.
class TestPlanKeeping : public QObject {
    Q_OBJECT

private slots:
    void suggestedFileName_data();
    void suggestedFileName();
};

void TestPlanKeeping::suggestedFileName_data() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<QString>("name");
    QTest::newRow("start-up plan") << fixtures::plan(Realm::Albion, 0) << "Armsman 5.planwick";
    QTest::newRow("half level") << fixtures::locked(Realm::Hibernia, 0, "40.5", 12)
                                << "Bard 40.5.planwick";
    // A class the list does not have (a plan read from a file of a later catalogue) still
    // gets a name that ends as a plan file does.
    QTest::newRow("no such class") << fixtures::plan(Realm::Midgard, 99) << " 5.planwick";
}

void TestPlanKeeping::suggestedFileName() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(plankeeping::suggestedFileName(plan)), name);
}

QTEST_APPLESS_MAIN(TestPlanKeeping)
#include "tst_plankeeping.moc"

#include <QTest>
class TestPlanCompare : public QObject {
    Q_OBJECT
};
QTEST_GUILESS_MAIN(TestPlanCompare)
#include "tst_plancompare.moc"

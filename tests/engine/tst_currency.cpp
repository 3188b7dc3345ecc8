/*
 * Checks the fixed-point number type that levels and multipliers use: ten-thousandths held in a
 * 64-bit integer. Each test reads rows of inputs and expected results, so a failure names the one
 * case that broke. Together the rows pin down three rules: results are rounded half to even,
 * values beyond the range stop at its ends, and floor goes toward minus infinity.
 */
#include "currency.h"

#include <QTest>

Q_DECLARE_METATYPE(Currency)

class TestCurrency : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row,
    // so the two names must change together.
    void text_data();
    void text();
    void product_data();
    void product();
    void fromDouble_data();
    void fromDouble();
    void floorRoundsDown_data();
    void floorRoundsDown();
};

void TestCurrency::text_data() {
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    QTest::addRow("whole") << qint64(50000) << "5";
    QTest::addRow("half level") << qint64(405000) << "40.5";
    QTest::addRow("four places") << qint64(1) << "0.0001";
    QTest::addRow("trailing zeros dropped") << qint64(12500) << "1.25";
    QTest::addRow("zero") << qint64(0) << "0";
    QTest::addRow("negative fraction") << qint64(-2500) << "-0.25";
    QTest::addRow("largest") << qint64(Currency::MaxRaw) << "922337203685477.5807";
    // The range is symmetric: the lowest raw value is minus the highest, one above the least
    // 64-bit integer, so a value can be negated without overflow.
    QTest::addRow("smallest") << qint64(Currency::MinRaw) << "-922337203685477.5807";
}

void TestCurrency::text() {
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(Currency::fromRaw(raw).toText()), text);
}

void TestCurrency::product_data() {
    QTest::addColumn<Currency>("a");
    QTest::addColumn<Currency>("b");
    QTest::addColumn<qint64>("raw");
    QTest::addRow("10 x 2.2 is exactly 22") << "10"_cy
                                            << "2.2"_cy << qint64(220000);
    QTest::addRow("40.5 x 2.2") << "40.5"_cy
                                << "2.2"_cy << qint64(891000);
    QTest::addRow("7 x 1.5") << "7"_cy
                             << "1.5"_cy << qint64(105000);
    // Raw products are divided by 10000: 1 times 5000 gives 0.5 and goes to 0, 3 times 5000 gives
    // 1.5 and goes to 2.
    QTest::addRow("half rounds to even, down") << Currency::fromRaw(1) << "0.5"_cy << qint64(0);
    QTest::addRow("half rounds to even, up") << Currency::fromRaw(3) << "0.5"_cy << qint64(2);
    QTest::addRow("above half rounds up") << Currency::fromRaw(3) << "0.6"_cy << qint64(2);
    QTest::addRow("negative half to even") << Currency::fromRaw(-3) << "0.5"_cy << qint64(-2);
    QTest::addRow("overflow saturates")
        << Currency::fromRaw(Currency::MaxRaw) << "2"_cy << qint64(Currency::MaxRaw);
    QTest::addRow("negative overflow saturates")
        << Currency::fromRaw(Currency::MinRaw) << "2"_cy << qint64(Currency::MinRaw);
}

void TestCurrency::product() {
    QFETCH(Currency, a);
    QFETCH(Currency, b);
    QFETCH(qint64, raw);
    QCOMPARE((a * b).raw(), raw);
    QCOMPARE((b * a).raw(), raw);
}

void TestCurrency::fromDouble_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::addRow("2.2") << 2.2 << qint64(22000);
    // Scaled by 10000 these are 0.5, 3.5 and 4.5, which go to the even neighbours 0, 4 and 4.
    QTest::addRow("0.00005 to even, down") << 0.00005 << qint64(0);
    QTest::addRow("0.00035 to even, up") << 0.00035 << qint64(4);
    QTest::addRow("0.00045 to even, down") << 0.00045 << qint64(4);
    // NaN has no place in the order, so it becomes 0 instead of an end of the range.
    QTest::addRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    QTest::addRow("infinity") << std::numeric_limits<double>::infinity()
                              << qint64(Currency::MaxRaw);
    QTest::addRow("minus infinity")
        << -std::numeric_limits<double>::infinity() << qint64(Currency::MinRaw);
    QTest::addRow("1e300") << 1e300 << qint64(Currency::MaxRaw);
}

void TestCurrency::fromDouble() {
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QCOMPARE(Currency::fromDouble(value).raw(), raw);
}

void TestCurrency::floorRoundsDown_data() {
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("whole");
    QTest::addRow("89.1") << qint64(891000) << qint64(89);
    QTest::addRow("exact") << qint64(220000) << qint64(22);
    // C++ integer division would cut -0.5 to 0; floor must give -1.
    QTest::addRow("-0.5 toward minus infinity") << qint64(-5000) << qint64(-1);
    QTest::addRow("-2") << qint64(-20000) << qint64(-2);
}

void TestCurrency::floorRoundsDown() {
    QFETCH(qint64, raw);
    QFETCH(qint64, whole);
    QCOMPARE(Currency::fromRaw(raw).floor(), whole);
}

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"

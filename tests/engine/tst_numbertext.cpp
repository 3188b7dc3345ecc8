#include "numbertext.h"

#include <QTest>

#include <random>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void readers_data();
    void readers();
    void comparisonIsExact_data();
    void comparisonIsExact();
    void randomTextsAgree();
};

void TestNumberText::readers_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<qint64>("leadingRaw"); // leading number as a level, ten-thousandths
    QTest::addColumn<double>("leadingDouble");

    const qint64 max = Currency::MaxRaw;
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addRow("plain") << QByteArray("12") << true << qint64(120000) << 12.0;
    QTest::addRow("half level") << QByteArray("40.5") << true << qint64(405000) << 40.5;
    QTest::addRow("leading zeros") << QByteArray("0045") << true << qint64(450000) << 45.0;
    QTest::addRow("plus sign") << QByteArray("+7") << true << qint64(70000) << 7.0;
    QTest::addRow("minus sign") << QByteArray("-6") << true << qint64(-60000) << -6.0;
    QTest::addRow("trailing point") << QByteArray("5.") << true << qint64(50000) << 5.0;
    QTest::addRow("leading point") << QByteArray(".5") << true << qint64(5000) << 0.5;
    QTest::addRow("minus zero") << QByteArray("-0") << true << qint64(0) << -0.0;
    QTest::addRow("five places, half to even")
        << QByteArray("0.00005") << true << qint64(0) << 0.00005;
    QTest::addRow("five places, odd half up")
        << QByteArray("0.00015") << true << qint64(2) << 0.00015;
    QTest::addRow("five places above half")
        << QByteArray("0.000051") << true << qint64(1) << 0.000051;
    QTest::addRow("empty") << QByteArray("") << false << qint64(0) << 0.0;
    QTest::addRow("blank") << QByteArray(" ") << false << qint64(0) << 0.0;
    QTest::addRow("leading blank") << QByteArray(" 5") << false << qint64(0) << 0.0;
    QTest::addRow("trailing blank") << QByteArray("5 ") << false << qint64(50000) << 5.0;
    QTest::addRow("sign alone") << QByteArray("-") << false << qint64(0) << 0.0;
    QTest::addRow("plus alone") << QByteArray("+") << false << qint64(0) << 0.0;
    QTest::addRow("point alone") << QByteArray(".") << false << qint64(0) << 0.0;
    QTest::addRow("sign and point") << QByteArray("-.") << false << qint64(0) << 0.0;
    QTest::addRow("double sign") << QByteArray("--5") << false << qint64(0) << 0.0;
    QTest::addRow("two points") << QByteArray("5..5") << false << qint64(50000) << 5.0;
    QTest::addRow("exponent") << QByteArray("1e999") << false << qint64(10000) << 1.0;
    QTest::addRow("hexadecimal") << QByteArray("0x10") << false << qint64(0) << 0.0;
    QTest::addRow("grouping") << QByteArray("1,000") << false << qint64(10000) << 1.0;
    QTest::addRow("letters") << QByteArray("abc") << false << qint64(0) << 0.0;
    QTest::addRow("infinity word") << QByteArray("inf") << false << qint64(0) << 0.0;
    QTest::addRow("nul inside") << QByteArray("4\0"
                                              "5",
                                              3)
                                << false << qint64(40000) << 4.0;
    QTest::addRow("arabic digit") << QByteArray("\xd9\xa3") << false << qint64(0) << 0.0;
    QTest::addRow("fullwidth digit") << QByteArray("\xef\xbc\x95") << false << qint64(0) << 0.0;
    QTest::addRow("ten thousand digits") << QByteArray(10000, '9') << true << max << inf;
    QTest::addRow("ten thousand negative digits")
        << (QByteArray("-") + QByteArray(10000, '9')) << true << -max << -inf;
    QTest::addRow("just beyond the range")
        << QByteArray("922337203685477.5808") << true << max << 922337203685477.5808;
    QTest::addRow("the range's end")
        << QByteArray("922337203685477.5807") << true << max << 922337203685477.5807;
    QTest::addRow("long fraction")
        << (QByteArray("1.") + QByteArray(5000, '0') + "1") << true << qint64(10000) << 1.0;
}

void TestNumberText::readers() {
    QFETCH(QByteArray, text);
    QFETCH(bool, isNumber);
    QFETCH(qint64, leadingRaw);
    QFETCH(double, leadingDouble);

    const std::string_view view(text.constData(), text.size());
    const auto number = numberOfText(view);
    const TextNumber leading = leadingNumber(view);
    QCOMPARE(number.has_value(), isNumber);
    QCOMPARE(leading.toCurrency().raw(), leadingRaw);
    QCOMPARE(leading.toDouble(), leadingDouble);
    if (number) {
        QCOMPARE(number->toCurrency().raw(), leading.toCurrency().raw());
        QCOMPARE(number->toDouble(), leading.toDouble());
    }
}

void TestNumberText::comparisonIsExact_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("levelRaw");
    QTest::addColumn<int>("order");
    QTest::addRow("equal") << QByteArray("5") << qint64(50000) << 0;
    QTest::addRow("trailing zeros are equal") << QByteArray("41.50") << qint64(415000) << 0;
    QTest::addRow("just above 5") << QByteArray("5.00001") << qint64(50000) << 1;
    QTest::addRow("just below 50") << QByteArray("49.99999") << qint64(500000) << -1;
    QTest::addRow("rounds to 50 but is below") << QByteArray("49.99995") << qint64(500000) << -1;
    QTest::addRow("negative just below") << QByteArray("-5.00001") << qint64(-50000) << -1;
    QTest::addRow("negative above") << QByteArray("-4.99999") << qint64(-50000) << 1;
    QTest::addRow("huge above any level") << QByteArray(400, '7') << qint64(Currency::MaxRaw) << 1;
    QTest::addRow("huge negative below any level")
        << (QByteArray("-") + QByteArray(400, '7')) << qint64(Currency::MinRaw) << -1;
}

void TestNumberText::comparisonIsExact() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, levelRaw);
    QFETCH(int, order);
    const auto number = numberOfText(std::string_view(text.constData(), text.size()));
    QVERIFY(number);
    const int got = number->compare(Currency::fromRaw(levelRaw));
    QCOMPARE((got > 0) - (got < 0), order);
}

// The leading number of any text is the number of its longest prefix that is a number, and
// 0 when none is; both readers give one value for a text that is a number.
void TestNumberText::randomTextsAgree() {
    std::mt19937 random(20261222);
    const std::string alphabet = std::string("0123456789+-. e,x\t") + '\0' + "\xc3\xa9\xd9\xa3";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    const Currency probes[] = {"5"_cy, "40"_cy, "40.5"_cy, "50"_cy, Currency(), "-6"_cy};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            text += alphabet[pick(random)];

        const TextNumber leading = leadingNumber(text);
        std::optional<TextNumber> longest;
        for (std::size_t cut = text.size() + 1; cut-- > 0 && !longest;)
            longest = numberOfText(std::string_view(text).substr(0, cut));
        const TextNumber expected = longest.value_or(TextNumber());
        QCOMPARE(leading.toCurrency().raw(), expected.toCurrency().raw());
        QCOMPARE(leading.toDouble(), expected.toDouble());
        for (Currency probe : probes)
            QCOMPARE(leading.compare(probe), expected.compare(probe));

        if (const auto number = numberOfText(text)) {
            QCOMPARE(number->toCurrency().raw(), leading.toCurrency().raw());
            for (Currency probe : probes)
                QCOMPARE(number->compare(probe), leading.compare(probe));
        }
    }
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

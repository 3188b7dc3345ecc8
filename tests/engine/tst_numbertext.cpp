/*
 * Checks both directions between text and numbers: a text read as a number, then turned into a
 * level or a double, and a double written as its shortest text. Tables fix the result for chosen
 * texts and values, and seeded random sweeps then set one implementation against another: the
 * leading-number reader against a search over prefixes, and the portable forms against the native
 * ones. Where the last digit or the sign of zero matters, doubles are compared by their bits.
 * Several tests repeat their checks under a process-wide locale with a decimal comma; the object
 * that switches it must outlive those checks and sets the "C" locale when it goes.
 */
#include "decimalcomma.h"
#include "decimaltext.h"
#include "numbertext.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>

namespace {

// Doubles compared bit for bit: QCOMPARE's own comparison of doubles is fuzzy.
quint64 bitsOf(double value) {
    // Copying the bytes is the defined way to see a double's bits. They tell 0.0 from -0.0, which
    // == does not.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// xorshift64: the same sweep on every library.
struct Xorshift {
    // Must start nonzero: shifts and exclusive-ors of zero give zero, so the sequence would stay
    // there.
    std::uint64_t state;
    // Each of the three steps can be undone, so a nonzero state never turns into zero.
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Gives 0 to n - 1, so n must be positive.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void readers_data();
    void readers();
    void comparisonIsExact_data();
    void comparisonIsExact();
    void randomTextsAgree();
    void writing_data();
    void writing();
    void portableFormsAgree_data();
    void portableFormsAgree();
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
    // The level has no minus zero but the double does, and only the bit comparison in readers()
    // notices a lost sign.
    QTest::addRow("minus zero") << QByteArray("-0") << true << qint64(0) << -0.0;
    // In ten-thousandths this row and the next two are 0.5, 1.5 and 0.51, giving 0, 2 and 1.
    QTest::addRow("five places, half to even")
        << QByteArray("0.00005") << true << qint64(0) << 0.00005;
    QTest::addRow("five places, odd half up")
        << QByteArray("0.00015") << true << qint64(2) << 0.00015;
    QTest::addRow("five places above half")
        << QByteArray("0.000051") << true << qint64(1) << 0.000051;
    QTest::addRow("empty") << QByteArray("") << false << qint64(0) << 0.0;
    QTest::addRow("blank") << QByteArray(" ") << false << qint64(0) << 0.0;
    QTest::addRow("leading blank") << QByteArray(" 5") << false << qint64(0) << 0.0;
    // A text that is no number can still begin with one, and the leading reader then stops at the
    // first character that does not fit: it gives 5 here, 1 for 1e999 and 0 for 0x10.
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
    // The literal is split so that the digit 5 is not taken into the octal escape, and the length
    // is given because the zero byte would otherwise end the text.
    QTest::addRow("nul inside") << QByteArray("4\0"
                                              "5",
                                              3)
                                << false << qint64(40000) << 4.0;
    QTest::addRow("arabic digit") << QByteArray("\xd9\xa3") << false << qint64(0) << 0.0;
    QTest::addRow("fullwidth digit") << QByteArray("\xef\xbc\x95") << false << qint64(0) << 0.0;
    QTest::addRow("ten thousand digits") << QByteArray(10000, '9') << true << max << inf;
    QTest::addRow("ten thousand negative digits")
        << (QByteArray("-") + QByteArray(10000, '9')) << true << -max << -inf;
    // The raw value would be 9223372036854775808, one more than fits, so the level stops at the
    // maximum while the double goes on.
    QTest::addRow("just beyond the range")
        << QByteArray("922337203685477.5808") << true << max << 922337203685477.5808;
    QTest::addRow("the range's end")
        << QByteArray("922337203685477.5807") << true << max << 922337203685477.5807;
    QTest::addRow("long fraction")
        << (QByteArray("1.") + QByteArray(5000, '0') + "1") << true << qint64(10000) << 1.0;
    QTest::addRow("shortest text of 0.1 + 0.2")
        << QByteArray("0.30000000000000004") << true << qint64(3000) << 0.1 + 0.2;
    // From 2^53 to 2^54 doubles lie 2 apart, so ...993 is exactly between ...992 and ...994, and
    // the tie goes to the one with the even significand, ...992. In the next row one far digit
    // breaks the tie, so a reader that drops late digits fails it.
    QTest::addRow("halfway above 2^53 goes to even")
        << QByteArray("9007199254740993") << true << max << 9007199254740992.0;
    QTest::addRow("a hair past halfway above 2^53")
        << QByteArray("9007199254740993.0000000000000000001") << true << max << 9007199254740994.0;
    QTest::addRow("halfway above 1 goes to even")
        << QByteArray("1.00000000000000011102230246251565404236316680908203125") << true
        << qint64(10000) << 1.0;
    QTest::addRow("a hair past halfway above 1")
        << QByteArray("1.000000000000000111022302462515654042363166809082031250001") << true
        << qint64(10000) << std::nextafter(1.0, 2.0);
    QTest::addRow("halfway above 0.1 goes to even")
        << QByteArray("0.100000000000000012490009027033011079765856266021728515625") << true
        << qint64(1000) << 0.1;
    QTest::addRow("a hair past halfway above 0.1")
        << QByteArray("0.1000000000000000124900090270330110797658562660217285156251") << true
        << qint64(1000) << std::nextafter(0.1, 1.0);
    QTest::addRow("one ten-millionth") << QByteArray("0.0000001") << true << qint64(0) << 1e-7;
    QTest::addRow("the largest double")
        << QByteArray("17976931348623157081452742373170435679807056752584499659891747680315726078"
                      "00285387605895586327668781715404589535143824642343213268894641827684675467"
                      "03537516986049910576551282076245490090389328944075868508455133942304583236"
                      "90322294816580855933212334827479782620414472316873817718091929988125040402"
                      "6184124858368")
        << true << max << std::numeric_limits<double>::max();
    QTest::addRow("309 nines are beyond it") << QByteArray(309, '9') << true << max << inf;
    QTest::addRow("the smallest normal double")
        << (QByteArray("0.") + QByteArray(307, '0') + "22250738585072014") << true << qint64(0)
        << std::numeric_limits<double>::min();
    QTest::addRow("the smallest double")
        << (QByteArray("0.") + QByteArray(323, '0') + "49406564584124654") << true << qint64(0)
        << std::numeric_limits<double>::denorm_min();
    // Half the smallest double is about 2.47032822920623272e-324. This row and the next stand just
    // either side of it, so one rounds up to the smallest double and the other down to 0.
    QTest::addRow("just above half the smallest double")
        << (QByteArray("0.") + QByteArray(323, '0') + "24703282292062328") << true << qint64(0)
        << std::numeric_limits<double>::denorm_min();
    QTest::addRow("just below half the smallest double")
        << (QByteArray("0.") + QByteArray(323, '0') + "24703282292062327") << true << qint64(0)
        << 0.0;
    QTest::addRow("negative, too small for a double")
        << (QByteArray("-0.") + QByteArray(400, '0') + "1") << true << qint64(0) << -0.0;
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
    // The fuzzy comparison above would accept 1.0 for the next double after it; this one does not.
    QCOMPARE(bitsOf(leading.toDouble()), bitsOf(leadingDouble));
    if (number) {
        QCOMPARE(number->toCurrency().raw(), leading.toCurrency().raw());
        QCOMPARE(number->toDouble(), leading.toDouble());

        // The web build's reading of the digits, in the "C" locale and with a decimal comma.
        const std::string_view digits = view.substr(view.find_first_not_of("+-"));
        // The sign has been cut off, so the expected value is the magnitude: -6 is read as 6.
        QCOMPARE(bitsOf(decimaltext::readPortable(digits).value()),
                 bitsOf(std::fabs(leadingDouble)));
        // Holds until the end of the block. Without such a locale the comma half is passed over,
        // not reported as a skip, since the row's other checks have run.
        const DecimalCommaLocale comma;
        if (comma.active()) {
            QCOMPARE(bitsOf(decimaltext::readPortable(digits).value()),
                     bitsOf(std::fabs(leadingDouble)));
        }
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
    // Rounded to four places this is 50, yet the comparison must still say below, so it cannot go
    // through the rounded level.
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
    // Reduces the result to -1, 0 or 1, so compare() is free to return a nonzero number of another
    // size.
    QCOMPARE((got > 0) - (got < 0), order);
}

// The leading number of any text is the number of its longest prefix that is a number, and
// 0 when none is; both readers give one value for a text that is a number.
void TestNumberText::randomTextsAgree() {
    // The standard fixes this generator's numbers but not how the distributions use them, so
    // another library may draw other texts from the same seed.
    std::mt19937 random(20261222);
    // The zero byte is added as a character because inside the literal it would end the string.
    // The multi-byte characters are picked byte by byte, so broken UTF-8 occurs as well.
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
        // Tries the whole text first and then ever shorter prefixes, down to the empty one,
        // stopping at the first that is a number: for 5x it tries 5x, then 5.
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

// The text of a double as a value line shows it: the shortest that reads back as the same double,
// fixed or scientific as printf has them, whichever is shorter.
void TestNumberText::writing_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addRow("zero") << 0.0 << QByteArray("0");
    QTest::addRow("minus zero") << -0.0 << QByteArray("-0");
    QTest::addRow("whole") << 4.0 << QByteArray("4");
    QTest::addRow("negative fraction") << -0.9 << QByteArray("-0.9");
    QTest::addRow("0.1 + 0.2") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
    QTest::addRow("1.1 less 1") << 1.1 - 1 << QByteArray("0.10000000000000009");
    QTest::addRow("one ten-millionth") << 1e-7 << QByteArray("1e-07");
    // Fixed form takes six characters, 0.0001, and scientific five. For 0.001 both take five and
    // fixed wins.
    QTest::addRow("scientific when shorter") << 1e-4 << QByteArray("1e-04");
    QTest::addRow("fixed on a tie") << 0.001 << QByteArray("0.001");
    QTest::addRow("six digits") << 123456.0 << QByteArray("123456");
    QTest::addRow("a million") << 1e6 << QByteArray("1e+06");
    QTest::addRow("2^53 less 1") << 9007199254740991.0 << QByteArray("9007199254740991");
    // Fixed form has 21 digits, against 22 characters for 1.2345678901234568e+20.
    QTest::addRow("whole beyond 2^53 shows every digit")
        << 123456789012345683968.0 << QByteArray("123456789012345683968");
    QTest::addRow("ten to the 22nd") << 1e22 << QByteArray("1e+22");
    // 2^-24 is 5.9604644775390625e-08, midway between two 16-digit texts. Doubles just below a
    // power of two lie half as far apart as those above it, so ...062 already reads back as a
    // smaller double while ...063 still returns this one.
    QTest::addRow("2^-24: the nearest 16 digits do not read back")
        << std::ldexp(1.0, -24) << QByteArray("5.960464477539063e-08");
    QTest::addRow("2^89: nor here") << std::ldexp(1.0, 89) << QByteArray("6.189700196426902e+26");
    QTest::addRow("the largest double")
        << std::numeric_limits<double>::max() << QByteArray("1.7976931348623157e+308");
    QTest::addRow("the smallest normal double")
        << std::numeric_limits<double>::min() << QByteArray("2.2250738585072014e-308");
    QTest::addRow("the smallest double")
        << std::numeric_limits<double>::denorm_min() << QByteArray("5e-324");
    QTest::addRow("infinity") << inf << QByteArray("inf");
    QTest::addRow("minus infinity") << -inf << QByteArray("-inf");
}

void TestNumberText::writing() {
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    // Checked before the locale is switched, so a wrong text is reported even where no comma
    // locale can be had.
    QCOMPARE(QByteArray::fromStdString(decimaltext::write(value)), text);
    QCOMPARE(QByteArray::fromStdString(decimaltext::writePortable(value)), text);
    const DecimalCommaLocale comma;
    if (!comma.active())
        QSKIP("no locale with a decimal comma can be had here");
    QCOMPARE(QByteArray::fromStdString(decimaltext::write(value)), text);
    QCOMPARE(QByteArray::fromStdString(decimaltext::writePortable(value)), text);
}

void TestNumberText::portableFormsAgree_data() {
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<quint64>("seed");
    QTest::addRow("C locale") << false << quint64(20261224);
    QTest::addRow("decimal comma") << true << quint64(977);
}

// The web build's forms give what the desktop's library gives, for texts and doubles of every
// kind: any bits, whole numbers, short decimals, next to powers of two, long and tiny texts.
void TestNumberText::portableFormsAgree() {
    QFETCH(bool, decimalComma);
    QFETCH(quint64, seed);
    // Optional so that the comma row alone switches the locale, which then holds to the end of the
    // test; the type cannot be copied, so it is built in place.
    std::optional<DecimalCommaLocale> comma;
    if (decimalComma) {
        comma.emplace();
        if (!comma->active())
            QSKIP("no locale with a decimal comma can be had here");
    }
    Xorshift random{seed};
    for (int round = 0; round < 50000; ++round) {
        double value = 0.0;
        switch (round % 4) {
        case 0: {
            // Any 64 bits, so infinities and NaNs can turn up; the comparison below is of texts,
            // where a NaN can equal a NaN.
            const std::uint64_t bits = random.next();
            std::memcpy(&value, &bits, sizeof value);
            break;
        }
        case 1:
            // The random shift spreads the sizes, up to all 64 bits. C++17 evaluates the left side
            // of >> first, so the two draws keep their order.
            value =
                static_cast<double>(static_cast<std::int64_t>(random.next() >> random.below(64)));
            break;
        case 2:
            // Thousandths from -1 to 998.999, with the error of the subtraction left in.
            value = random.below(1000000) / 1000.0 - 1;
            break;
        default:
            // Exponents -1074 to 1023, from the smallest double to the largest power of two, then
            // up to two steps up or down, where the spacing of doubles changes.
            value = std::ldexp(1.0, random.below(2098) - 1074);
            for (int i = random.below(3); i > 0; --i)
                value = std::nextafter(value, random.below(2) != 0 ? 2 * value : 0.0);
            break;
        }
        QCOMPARE(decimaltext::writePortable(value), decimaltext::write(value));

        std::string digits;
        const int shape = random.below(5);
        // Shape 0 has no point, shape 3 puts up to 329 zeros after it, and shape 4 has up to 399
        // whole digits instead of 19. The text can come out empty or as a lone point, so the
        // readers must also agree on what has no value.
        const int whole = shape == 4 ? random.below(400) : random.below(20);
        for (int i = 0; i < whole; ++i)
            digits += static_cast<char>('0' + random.below(10));
        if (shape != 0) {
            digits += '.';
            if (shape == 3)
                digits.append(static_cast<std::size_t>(random.below(330)), '0');
            for (int i = random.below(30); i > 0; --i)
                digits += static_cast<char>('0' + random.below(10));
        }
        const auto native = decimaltext::read(digits);
        const auto portable = decimaltext::readPortable(digits);
        QCOMPARE(portable.has_value(), native.has_value());
        if (native)
            QCOMPARE(bitsOf(*portable), bitsOf(*native));
    }
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

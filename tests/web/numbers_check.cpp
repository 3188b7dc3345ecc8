// Prints what the engine makes of a fixed table of numbers and of a seeded sweep of many more:
// the values read from texts and the texts written from values, each double as its bits. The
// desktop build and the web build must print the same, byte for byte. Plain C++ on the engine
// alone, so that the web toolchain compiles it as it stands.

#include "decimaltext.h"
#include "numbertext.h"
#include "plan.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

// xorshift64: the same numbers from every library, unlike the standard distributions.
struct Random {
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

std::uint64_t bits(double value) {
    std::uint64_t b = 0;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

double fromBits(std::uint64_t b) {
    double value = 0.0;
    std::memcpy(&value, &b, sizeof value);
    return value;
}

// Texts are printed with their length, as some are long and made of nothing but digits.
void printRead(const std::string &text) {
    const auto number = numberOfText(text);
    const TextNumber leading = leadingNumber(text);
    std::printf("read %zu %s -> %d %016" PRIx64 " %" PRId64 "\n", text.size(),
                text.size() <= 60 ? text.c_str() : "(long)", number ? 1 : 0,
                bits(leading.toDouble()), leading.toCurrency().raw());
}

void printWrite(double value) {
    std::printf("write %016" PRIx64 " -> %s\n", bits(value), decimaltext::write(value).c_str());
}

// A value lowered by one step as the plan does it, which writes the new value as text.
void printLower(const std::string &text) {
    Plan plan;
    PlanState state = plan.state();
    state.values[0] = text;
    state.points = 0;
    plan.restore(state);
    plan.LowerSkill(0);
    std::printf("lower %s -> %s %d\n", text.size() <= 60 ? text.c_str() : "(long)",
                plan.skillText(0).c_str(), plan.points());
}

std::string randomDigits(Random &random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('0' + random.below(10));
    return text;
}

// A text most often of the numbers' own form, sometimes with what ends or spoils one.
std::string randomText(Random &random) {
    static const char *const tails[] = {"", "", "", "", "x", "e5", " ", ",5", ".", "..1"};
    std::string text;
    switch (random.below(4)) {
    case 0:
        text = "-";
        break;
    case 1:
        text = "+";
        break;
    default:
        break;
    }
    const int shape = random.below(8);
    const int whole = shape == 0 ? 0 : random.below(shape == 7 ? 400 : 20);
    text += randomDigits(random, whole);
    if (random.below(3) != 0) {
        text += '.';
        const int fraction = random.below(shape == 6 ? 400 : 25);
        if (shape == 5)
            text += std::string(static_cast<std::size_t>(random.below(330)), '0');
        text += randomDigits(random, fraction);
    }
    text += tails[random.below(10)];
    return text;
}

double randomDouble(Random &random) {
    switch (random.below(4)) {
    case 0: // any bits
        return fromBits(random.next());
    case 1: // a whole number of any size a value can be
        return static_cast<double>(static_cast<std::int64_t>(random.next() >> random.below(64))) -
               1;
    case 2: // short decimals less one, as the plan makes them
        return static_cast<double>(random.below(100000)) / 1000.0 - 1;
    default: { // next to a power of two, where the shortest text is hardest to find
        double value = fromBits((static_cast<std::uint64_t>(random.below(2046) + 1) << 52));
        for (int i = random.below(3); i > 0; --i)
            value = fromBits(bits(value) + (random.below(2) != 0 ? 1 : -1));
        return value;
    }
    }
}

} // namespace

int main() {
    const char *const texts[] = {"0.1",
                                 "0.2",
                                 "0.3",
                                 "0.30000000000000004",
                                 "1.7976931348623157",
                                 "0.5",
                                 "2.5",
                                 "9007199254740993",
                                 "9007199254740992.5",
                                 "9007199254740993.0000000000000000001",
                                 "0.1000000000000000055511151231257827",
                                 "0.1000000000000000055511151231257828",
                                 "123456789012345678901234567890",
                                 "922337203685477.5807",
                                 "922337203685477.5808",
                                 "0.00000001",
                                 "0.0000001",
                                 "4.9406564584124654",
                                 "5.",
                                 ".5",
                                 "-0",
                                 "+7",
                                 "1e5",
                                 "1,5",
                                 "2.2250738585072011",
                                 "2.2250738585072014",
                                 "40.5",
                                 "41.50",
                                 "-6.25"};
    for (const char *text : texts)
        printRead(text);
    // The largest double, the smallest normal and subnormal, and beyond both ends, as digits.
    printRead("179769313486231570814527423731704356798070567525844996598917476803157260780028538760"
              "589558632766878171540458953514382464234321326889464182768467546703537516986049910576"
              "551282076245490090389328944075868508455133942304583236903222948165808559332123348274"
              "797826204144723168738177180919299881250404026184124858368");
    printRead(std::string(309, '9'));
    printRead("0." + std::string(307, '0') + "22250738585072014");
    printRead("0." + std::string(323, '0') + "49406564584124654");
    printRead("0." + std::string(323, '0') + "24703282292062328");
    printRead("0." + std::string(323, '0') + "24703282292062327");
    printRead("0." + std::string(400, '0') + "1");
    printRead(std::string(10000, '9'));

    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1 + 0.2,
                             0.1,
                             -0.9,
                             1e-7,
                             1e-5,
                             1e-4,
                             0.001,
                             123456.0,
                             1e6,
                             1e15,
                             1e16,
                             1e21,
                             1e22,
                             1e23,
                             9007199254740992.0,
                             123456789012345683968.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double value : values)
        printWrite(value);

    const char *const lowered[] = {"5",
                                   "0.1",
                                   "0.3",
                                   "1.1",
                                   "-0",
                                   "40.5",
                                   "1e5",
                                   "0.0000001",
                                   "123456789012345678901234567890",
                                   "9007199254740993"};
    for (const char *text : lowered)
        printLower(text);
    printLower(std::string(400, '9'));

    Random random;
    for (int i = 0; i < 20000; ++i)
        printRead(randomText(random));
    for (int i = 0; i < 20000; ++i)
        printWrite(randomDouble(random));
    for (int i = 0; i < 5000; ++i) {
        std::string text = randomText(random);
        printLower(text);
    }
    return 0;
}

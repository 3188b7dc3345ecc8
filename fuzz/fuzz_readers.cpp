// Any bytes at all through the two text readers: no crash, no undefined behaviour, and the
// readers agree with each other and with themselves.
#include "numbertext.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

const Currency Probes[] = {"5"_cy,
                           "40"_cy,
                           "40.5"_cy,
                           "50"_cy,
                           Currency(),
                           "-6"_cy,
                           Currency::fromRaw(Currency::MaxRaw),
                           Currency::fromRaw(Currency::MinRaw)};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const TextNumber leading = leadingNumber(text);
    const Currency value = leading.toCurrency();
    (void)value.toText();
    (void)Currency::fromDouble(leading.toDouble());
    for (Currency probe : Probes) {
        const int order = leading.compare(probe);
        require(order == 0 ? value == probe : true);
        (void)(value * probe);
        (void)(value + probe);
        (void)(value - probe);
    }

    if (const auto number = numberOfText(text)) {
        require(number->toCurrency() == value);
        require(
            number->toDouble() == leading.toDouble() ||
            (number->toDouble() != number->toDouble() && leading.toDouble() != leading.toDouble()));
        for (Currency probe : Probes)
            require(number->compare(probe) == leading.compare(probe));
        // A number's level text reads back as the same level.
        const auto again = numberOfText(value.toText());
        require(again && again->toCurrency() == value);
    }

    // The leading number is the number of the longest prefix that is one.
    if (size <= 64) {
        std::optional<TextNumber> longest;
        for (std::size_t cut = size + 1; cut-- > 0 && !longest;)
            longest = numberOfText(text.substr(0, cut));
        const TextNumber expected = longest.value_or(TextNumber());
        require(expected.toCurrency() == value);
        for (Currency probe : Probes)
            require(expected.compare(probe) == leading.compare(probe));
    }
    return 0;
}

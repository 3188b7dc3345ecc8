// Any bytes as a plan code, as a text that may hold one, and as text for a terminal: no crash,
// no undefined behaviour; a code that is accepted names a plan the rules can reach, whose own
// code reads back as the same plan; nothing made safe for a terminal holds a control character.
#include "plancode.h"
#include "planrules.h"
#include "plantext.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

void checkAccepted(const plancode::Reading &reading) {
    if (!reading.plan) {
        require(!reading.problem.empty());
        return;
    }
    require(!planrules::problem(*reading.plan));
    const auto again = plancode::write(*reading.plan);
    require(again && again->size() <= plancode::MaxLength);
    const plancode::Reading back = plancode::read(*again);
    require(back.plan && *back.plan == *reading.plan);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char *>(data), size);
    checkAccepted(plancode::read(code));

    // A code alone is found as itself.
    const auto found = plancode::find(code);
    if (found)
        checkAccepted(*found);
    if (plancode::read(code).plan)
        require(found && found->plan && *found->plan == *plancode::read(code).plan);

    const std::string safe = plantext::forTerminal(code);
    require(planrules::utf8Length(safe).has_value());
    for (std::size_t at = 0; at < safe.size(); ++at) {
        const auto c = static_cast<unsigned char>(safe[at]);
        require(c >= 0x20 && c != 0x7F);
        require(!(c == 0xC2 && at + 1 < safe.size() &&
                  static_cast<unsigned char>(safe[at + 1]) < 0xA0));
    }
    return 0;
}

// Any bytes as a plan code: no crash, no undefined behaviour, and a code that is accepted names
// a plan the rules can reach, whose own code reads back as the same plan.
#include "plancode.h"
#include "planrules.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char *>(data), size);
    const plancode::Reading reading = plancode::read(code);
    if (!reading.plan) {
        if (reading.problem.empty())
            std::abort();
        return 0;
    }
    if (planrules::problem(*reading.plan))
        std::abort();
    const auto again = plancode::write(*reading.plan);
    if (!again || again->size() > plancode::MaxLength)
        std::abort();
    const plancode::Reading back = plancode::read(*again);
    if (!back.plan || !(*back.plan == *reading.plan))
        std::abort();
    return 0;
}

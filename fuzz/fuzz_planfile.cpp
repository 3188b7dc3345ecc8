// Any bytes as a plan file: no crash, no undefined behaviour, and a file that is accepted holds
// a plan the rules can reach, which writes and reads back as the same plan.
#include "planfilecontents.h"
#include "planrules.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char *>(data), size);
    const plancode::Reading reading = planfile::readContents(json);
    if (!reading.plan) {
        if (reading.problem.empty())
            std::abort();
        return 0;
    }
    if (planrules::problem(*reading.plan))
        std::abort();
    const plancode::Reading back = planfile::readContents(planfile::contents(*reading.plan));
    if (!back.plan || !(*back.plan == *reading.plan))
        std::abort();
    return 0;
}

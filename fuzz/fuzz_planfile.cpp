// Any bytes as a plan file: no crash, no undefined behaviour, and a file that is accepted holds
// a plan and milestones the rules can reach, which write and read back as the same.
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
    for (const PlanSnapshot &milestone : reading.milestones)
        if (planrules::problem(milestone))
            std::abort();
    const plancode::Reading back =
        planfile::readContents(planfile::contents(*reading.plan, reading.milestones));
    if (!back.plan || !(*back.plan == *reading.plan) || !(back.milestones == reading.milestones))
        std::abort();
    return 0;
}

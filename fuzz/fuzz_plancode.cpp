// Any bytes as a plan code, as a text that may hold one, and as text for a terminal: no crash,
// no undefined behaviour; a code that is accepted names a plan and milestones the rules can
// reach, one milestone a level in level order, whose own code reads back as the same; nothing
// made safe for a terminal holds a control character.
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
    const Milestones &milestones = reading.milestones;
    for (int k = 0; k < milestones.size(); ++k) {
        require(!planrules::problem(milestones.at(k)));
        require(k == 0 ||
                Milestones::levelOf(milestones.at(k - 1)) < Milestones::levelOf(milestones.at(k)));
    }
    const auto again = plancode::write(*reading.plan, milestones);
    require(again && again->size() <= (milestones.empty() ? plancode::MaxLength
                                                          : plancode::MaxLengthWithMilestones));
    const plancode::Reading back = plancode::read(*again);
    require(back.plan && *back.plan == *reading.plan && back.milestones == milestones);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char *>(data), size);
    checkAccepted(plancode::read(code));

    // A code alone is found as itself.
    const auto found = plancode::find(code);
    if (found)
        checkAccepted(*found);
    if (const plancode::Reading alone = plancode::read(code); alone.plan)
        require(found && found->plan && *found->plan == *alone.plan &&
                found->milestones == alone.milestones);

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

#include "planpoints.h"

#include "plan.h"
#include "planrules.h"

#include <array>
#include <cstdint>
#include <limits>

namespace planpoints {

namespace {

using Prices = std::array<int, planrules::MaxValue + 1>;

// The price of a raise is the engine's rule alone, so the table is bought from the engine
// itself: a plan with no view, at the highest level and with points to spare, raised one line
// step by step, the points it has paid noted at every value.
Prices pricesFromTheEngine() {
    constexpr std::int16_t Purse = std::numeric_limits<std::int16_t>::max();
    Plan plan(nullptr, Currency::fromWhole(planrules::MaxValue), Purse);
    Prices spent{};
    for (int value = 2; value <= planrules::MaxValue; ++value) {
        plan.RaiseSkill(0);
        spent[static_cast<std::size_t>(value)] = Purse - plan.points();
    }
    return spent;
}

} // namespace

int spentOn(std::string_view value) {
    static const Prices prices = pricesFromTheEngine();
    const auto whole = planrules::valueOfText(value);
    return whole ? prices[static_cast<std::size_t>(*whole)] : 0;
}

int spent(const PlanSnapshot &plan) {
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    int total = 0;
    for (std::size_t slot = 0; entry && slot < plan.plan.values.size(); ++slot)
        if (!entry->SkillNames[slot].empty())
            total += spentOn(plan.plan.values[slot]);
    return total;
}

} // namespace planpoints

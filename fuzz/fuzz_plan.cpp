// Arbitrary bytes as a sequence of the user's actions on a plan, typed levels included. After
// every action: no negative points, every line at a whole value from 1, and while no typed
// level has been taken over, the ledger holds exactly: the points left plus the points spent on
// the lines are the 14 of a fresh plan plus the grants of the levels climbed.
#include "ledger.h"
#include "plan.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

const Currency Multipliers[] = {"1"_cy, "1.5"_cy, "2"_cy, "2.2"_cy, "2.5"_cy};

struct Input {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;

    bool more() const { return at < size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Input in{data, size};
    Plan plan;
    const Currency m = Multipliers[in.next() % 5];
    plan.setPointsMultiplier(m);
    bool typed = false;

    for (int steps = 0; in.more() && steps < 2000; ++steps) {
        const std::uint8_t op = in.next();
        const int slot = in.next() % 8;
        // The omitted look disables a line's buttons; a locked level box cannot be typed in.
        const bool buttons = plan.skillActive(slot);
        switch (op % 16) {
        case 0:
            plan.LevelUp();
            break;
        case 1:
            plan.LevelDown();
            break;
        case 2:
            plan.LevelUpFive();
            break;
        case 3:
            plan.LevelDownFive();
            break;
        case 4:
            if (buttons)
                plan.RaiseSkill(slot);
            break;
        case 5:
            if (buttons)
                plan.LowerSkill(slot);
            break;
        case 6:
            if (buttons)
                plan.RaiseSkillFive(slot);
            break;
        case 7:
            if (buttons)
                plan.LowerSkillFive(slot);
            break;
        case 8:
            plan.ToggleSkillLine(slot);
            break;
        case 9:
            plan.ClearPlan();
            typed = false;
            break;
        case 10:
            plan.RestorePointsCaption();
            break;
        case 11:
            plan.ResetSkillTips();
            break;
        case 12:
            if (plan.levelEntryOpen())
                plan.CalculateLevel();
            break;
        default:
            if (plan.levelEntryOpen()) {
                std::string text;
                for (int n = in.next() % 12; n > 0 && in.more(); --n)
                    text += static_cast<char>(in.next());
                if (text != plan.levelText())
                    typed = true;
                plan.setLevelText(text);
            }
        }
        if (plan.levelText() == "5" && plan.level() == "5"_cy && plan.levelEntryOpen())
            typed = false; // a cleared plan, or a typed level that was rejected

        require(plan.points() >= 0);
        std::int64_t spent = 0;
        for (int s = 0; s < PlanView::SkillLines; ++s) {
            const std::string &v = plan.skillText(s);
            require(!v.empty() && v.find_first_not_of("0123456789") == std::string::npos);
            require(v.size() < 6);
            const int value = std::stoi(v);
            require(value >= 1);
            if (!plan.skillActive(s))
                require(value == 1);
            spent += ledger::spentOn(value);
        }
        require(plan.pointsCaption() == std::to_string(plan.points()) ||
                (plan.refusalShown() && plan.pointsCaption() == Plan::RefusalCaption));
        if (!typed) {
            require(plan.levelText() == plan.level().toText());
            require(plan.points() + spent == 14 + ledger::grantsUpTo(plan.level(), m));
            for (int s = 0; s < PlanView::SkillLines; ++s)
                require(std::stoi(plan.skillText(s)) <= plan.level().floor());
        }
    }
    return 0;
}

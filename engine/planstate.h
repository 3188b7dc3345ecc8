#pragma once

#include "currency.h"
#include "planview.h"

#include <array>
#include <cstdint>
#include <string>

// Everything of the plan the screen shows and the rules read: the level and points, the level
// text as it stands (typed or written by a step), and each line's value text, look and tip,
// all in the texts the window shows. Taking one and restoring it
// gives the same screen and the same next step. The refusal caption and its timer are not
// part of it: a restored plan shows its points.
struct PlanState {
    Currency level = Currency::fromWhole(5);
    std::int16_t points = 14;
    std::string levelText = "5";
    bool entryOpen = true;
    std::array<std::string, PlanView::SkillLines> values{"1", "1", "1", "1", "1", "1", "1", "1"};
    std::array<bool, PlanView::SkillLines> active{true, true, true, true, true, true, true, true};
    std::array<PlanView::FrameTip, PlanView::SkillLines> tips{};

    friend bool operator==(const PlanState &, const PlanState &) = default;
};

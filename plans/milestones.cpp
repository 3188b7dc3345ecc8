/*
 * Keeps milestones in a vector sorted by level and finds them by binary search, which works only
 * while that order holds; inserting at the lower bound preserves it and keeps one plan per level.
 */
#include "milestones.h"

#include <algorithm>
#include <utility>

namespace {

bool below(const PlanSnapshot &plan, Currency level) {
    return Milestones::levelOf(plan) < level;
}

} // namespace

int Milestones::indexAt(Currency level) const {
    const auto found = std::lower_bound(m_plans.begin(), m_plans.end(), level, below);
    if (found == m_plans.end() || levelOf(*found) != level)
        return -1;
    return static_cast<int>(found - m_plans.begin());
}

std::optional<PlanSnapshot> Milestones::put(PlanSnapshot plan) {
    const Currency level = levelOf(plan);
    const auto place = std::lower_bound(m_plans.begin(), m_plans.end(), level, below);
    if (place != m_plans.end() && levelOf(*place) == level)
        return std::exchange(*place, std::move(plan));
    // place is the first plan above the level, or the end: with 20 and 40 held, a 30 goes in
    // before the 40.
    m_plans.insert(place, std::move(plan));
    return std::nullopt;
}

std::optional<PlanSnapshot> Milestones::take(Currency level) {
    const auto found = std::lower_bound(m_plans.begin(), m_plans.end(), level, below);
    if (found == m_plans.end() || levelOf(*found) != level)
        return std::nullopt;
    PlanSnapshot taken = std::move(*found);
    m_plans.erase(found);
    return taken;
}

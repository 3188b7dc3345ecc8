#pragma once

#include "currency.h"
#include "plansnapshot.h"

#include <optional>
#include <vector>

// The milestones of a plan: whole plans kept along the climb, at most one per level, in level
// order, so that a player can read what to train at 20, at 30 and at 40.
//
// A milestone's level is the level the plan holds (PlanState::level), compared exactly in
// ten-thousandths. A half level (40.5) and a level off the buttons' steps that a typed level
// taken over has reached (7.25) are levels of their own. A level typed into the box but never
// calculated or stepped from is not the plan's level: it is kept with the milestone, as part of
// the plan, so that opening the milestone gives the same screen, but the milestone stands at
// the level the plan holds. A box text is unconfirmed and may be no number at all; the held
// level is the one the points were granted for.
class Milestones {
public:
    static Currency levelOf(const PlanSnapshot &plan) { return plan.plan.level; }

    int size() const { return static_cast<int>(m_plans.size()); }
    bool empty() const { return m_plans.empty(); }
    const PlanSnapshot &at(int index) const { return m_plans.at(static_cast<std::size_t>(index)); }
    const std::vector<PlanSnapshot> &plans() const { return m_plans; }
    std::vector<PlanSnapshot>::const_iterator begin() const { return m_plans.begin(); }
    std::vector<PlanSnapshot>::const_iterator end() const { return m_plans.end(); }

    // The place of the milestone at a level, or -1.
    int indexAt(Currency level) const;
    // Keeps a plan as the milestone of its level, in place of the one there was; returns that
    // one.
    std::optional<PlanSnapshot> put(PlanSnapshot plan);
    // Takes out the milestone at a level and returns it.
    std::optional<PlanSnapshot> take(Currency level);

    friend bool operator==(const Milestones &, const Milestones &) = default;

private:
    std::vector<PlanSnapshot> m_plans;
};

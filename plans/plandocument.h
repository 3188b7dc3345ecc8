#pragma once

#include "catalogue.h"
#include "classselection.h"
#include "milestones.h"
#include "plan.h"
#include "plansnapshot.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The plan document: the plan, the class selection, the plan's milestones and the history of
// the user's steps, and the one thing that the faces of the plan, plan keeping and undo work
// on. A face shows it (it is the document's PlanView, SelectionView and ClassView) and hands it
// the user's actions; a document without a face runs the same rules and keeps the same history.
//
// Each step holds the whole plan before and after, so that undoing one shows the plan exactly as
// it was and the next action behaves as it would have then, and the milestones it took out and
// put in (a milestone is a whole plan too, so a step holds only the ones it changed). The
// history lives in memory only, and only so deep: the last Depth steps, and of those only as
// many of the newest as fit in MemoryBudget (a plan's level text alone may be tens of
// kilobytes, and every step holds it twice, a milestone step as the plan and as the milestone).
class PlanDocument {
public:
    static constexpr int Depth = 1000;
    static constexpr std::size_t MemoryBudget = std::size_t(8) << 20;

    // Without a face.
    PlanDocument();
    // The face is taken to show the start of the design already; it must outlive the document.
    PlanDocument(PlanView &planView, SelectionView &lists, ClassView &classView);
    PlanDocument(const PlanDocument &) = delete;
    PlanDocument &operator=(const PlanDocument &) = delete;

    // The class set-up and list handling of start-up; no step.
    void StartUp();

    Plan &plan() { return m_plan; }
    const Plan &plan() const { return m_plan; }
    ClassSelection &selection() { return m_selection; }
    const ClassSelection &selection() const { return m_selection; }

    // The whole plan, and a plan put back as it was taken, without a step (a step undone or
    // redone). Only a plan of another class sets its class up, guide page included: within one
    // class the guide stays where the user has taken it.
    PlanSnapshot snapshot() const;
    void restore(const PlanSnapshot &snapshot);

    // Runs a user's action and keeps it as one step, under the name given, when it changed the
    // plan; true when it did.
    bool act(const std::string &name, const std::function<void()> &action);
    // Opens a whole plan (a file, a code, the command line) as one step: the milestones it
    // brings take the place of the ones there were. No step when both are as they stand.
    bool open(const PlanSnapshot &snapshot, const Milestones &milestones, const std::string &name);
    // Opens a plan that has no milestones: the ones there were go with the plan they belonged
    // to.
    bool open(const PlanSnapshot &snapshot, const std::string &name);

    // The milestones of the plan, in level order (see Milestones); the road a face shows is
    // PlanRoad(milestones(), snapshot()), its last row following every change of the plan.
    const Milestones &milestones() const { return m_milestones; }
    // Keeps the plan on screen as the milestone of its level, in place of the one at that
    // level, as one step; no step when that milestone is this plan already.
    bool markMilestone(const std::string &name);
    // Takes out the milestone at a level, as one step; no step when there is none.
    bool removeMilestone(Currency level, const std::string &name);
    // Puts the milestone at a level on screen as one step, its class included; the milestones
    // stay as they are. No step when there is none, or when it is the plan on screen.
    bool openMilestone(Currency level, const std::string &name);

    // The kept steps, oldest first; the first `doneSteps()` of them are done, the rest undone.
    int stepCount() const { return static_cast<int>(m_steps.size()); }
    int doneSteps() const { return m_done; }
    const std::string &stepName(int index) const { return m_steps.at(index).name; }
    bool undo();
    bool redo();
    // The memory the kept steps hold, in bytes.
    std::size_t memoryUsed() const { return m_bytes; }

    // Told of every new step, once it is kept (and the oldest dropped as the rules say).
    void setStepListener(std::function<void(const std::string &name)> listener);
    // Told whenever the milestones have changed: a step, or one undone or redone; not when
    // only the plan on screen did (the face's PlanView hears of that).
    void setMilestonesListener(std::function<void()> listener);

private:
    struct Step {
        std::string name;
        PlanSnapshot before;
        // Nothing when the step left the plan as it was (a milestone marked or removed).
        std::optional<PlanSnapshot> after;
        std::vector<PlanSnapshot> taken;
        std::vector<PlanSnapshot> put;
        std::size_t bytes = 0;
    };
    void record(Step step);
    void milestonesChanged();
    void dropOldest();
    bool exchangeMilestones(const std::vector<PlanSnapshot> &out,
                            const std::vector<PlanSnapshot> &in);

    Plan m_plan;
    ClassSelection m_selection;
    Milestones m_milestones;
    std::deque<Step> m_steps;
    int m_done = 0;
    std::size_t m_bytes = 0;
    std::function<void(const std::string &)> m_stepListener;
    std::function<void()> m_milestonesListener;
};

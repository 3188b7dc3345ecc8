/*
 * Keeps a plan, its class and its milestones together and turns changes to them into steps that
 * can be undone. A change is made first and recorded after it, with what is needed to go back and
 * forth; one that altered nothing leaves no step. Undo and redo move a mark along the same list of
 * steps and put stored states back without recording. Listeners hear of a change only once the
 * history and the milestones agree.
 */
#include "plandocument.h"

#include <utility>

namespace {

// The faces of a document that has none.
class NoLists : public SelectionView {
public:
    void setRealmPosition(int) override {}
    void clearClassList() override {}
    void addClass(std::string_view) override {}
    void setClassPosition(int) override {}
};

class NoClassView : public ClassView {
public:
    void showGuidePage(std::string_view) override {}
    void setSkillFrameVisible(int, bool) override {}
    void setSkillFrameCaption(int, std::string_view) override {}
};

NoLists noLists;
NoClassView noClassView;

std::size_t bytesOf(const std::string &text) {
    // Short texts live inside the string itself.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t bytesOf(const PlanSnapshot &snapshot) {
    std::size_t bytes = sizeof snapshot + bytesOf(snapshot.plan.levelText);
    for (const std::string &value : snapshot.plan.values)
        bytes += bytesOf(value);
    return bytes;
}

std::size_t bytesOf(const std::vector<PlanSnapshot> &plans) {
    std::size_t bytes = 0;
    for (const PlanSnapshot &plan : plans)
        bytes += bytesOf(plan);
    return bytes;
}

} // namespace

// m_plan is declared before m_selection in the class, so it already exists when the selection is
// given it.
PlanDocument::PlanDocument()
    : m_selection(noLists, noClassView, m_plan) {}

PlanDocument::PlanDocument(PlanView &planView, SelectionView &lists, ClassView &classView)
    : m_plan(&planView)
    , m_selection(lists, classView, m_plan) {}

void PlanDocument::StartUp() {
    m_selection.StartUp();
}

PlanSnapshot PlanDocument::snapshot() const {
    return {realmAtPosition(m_selection.lastRealm()), m_selection.lastClass(), m_plan.state()};
}

void PlanDocument::restore(const PlanSnapshot &snapshot) {
    if (snapshot.realm != realmAtPosition(m_selection.lastRealm()) ||
        snapshot.classPosition != m_selection.lastClass())
        m_selection.restore(snapshot.realm, snapshot.classPosition);
    // Goes last, so that the saved state is what stands, whatever setting up the class left in the
    // plan.
    m_plan.restore(snapshot.plan);
}

bool PlanDocument::act(const std::string &name, const std::function<void()> &action) {
    PlanSnapshot before = snapshot();
    action();
    PlanSnapshot after = snapshot();
    // Snapshots hold no milestones, so an action that changes only those would go unrecorded; they
    // have methods of their own.
    if (after == before)
        return false;
    record({name, std::move(before), std::move(after), {}, {}});
    return true;
}

bool PlanDocument::open(const PlanSnapshot &snapshot, const std::string &name) {
    return open(snapshot, Milestones(), name);
}

bool PlanDocument::open(const PlanSnapshot &snapshot, const Milestones &milestones,
                        const std::string &name) {
    PlanSnapshot before = this->snapshot();
    const bool otherMilestones = m_milestones != milestones;
    restore(snapshot);
    // Read back from the document instead of copied from the argument, so that the step holds the
    // plan as it stood after opening.
    PlanSnapshot after = this->snapshot();
    if (after == before && !otherMilestones)
        return false;
    Step step{name, std::move(before), std::move(after), {}, {}};
    if (otherMilestones) {
        step.taken = m_milestones.plans();
        step.put = milestones.plans();
        m_milestones = milestones;
    }
    record(std::move(step));
    if (otherMilestones)
        milestonesChanged();
    return true;
}

bool PlanDocument::markMilestone(const std::string &name) {
    PlanSnapshot plan = snapshot();
    const int at = m_milestones.indexAt(Milestones::levelOf(plan));
    if (at >= 0 && m_milestones.at(at) == plan)
        return false;
    // Must be built before put moves the plan away. Marking over an older milestone of level 20
    // stores the old plan as taken and the new one as put.
    Step step{name, plan, std::nullopt, {}, {plan}};
    if (auto replaced = m_milestones.put(std::move(plan)))
        step.taken.push_back(std::move(*replaced));
    record(std::move(step));
    milestonesChanged();
    return true;
}

bool PlanDocument::removeMilestone(Currency level, const std::string &name) {
    std::optional<PlanSnapshot> removed = m_milestones.take(level);
    if (!removed)
        return false;
    record({name, snapshot(), std::nullopt, {std::move(*removed)}, {}});
    milestonesChanged();
    return true;
}

bool PlanDocument::openMilestone(Currency level, const std::string &name) {
    const int at = m_milestones.indexAt(level);
    if (at < 0)
        return false;
    // Copied: the plan on screen is restored from it while the milestones stay put.
    const PlanSnapshot milestone = m_milestones.at(at);
    return act(name, [this, &milestone] { restore(milestone); });
}

// Returns whether the milestones changed; the face is told once the step is undone or redone.
bool PlanDocument::exchangeMilestones(const std::vector<PlanSnapshot> &out,
                                      const std::vector<PlanSnapshot> &in) {
    // Out before in, because milestones are taken by level: when one level 20 plan replaces
    // another, the reverse order would remove the one just put in.
    for (const PlanSnapshot &plan : out)
        m_milestones.take(Milestones::levelOf(plan));
    for (const PlanSnapshot &plan : in)
        m_milestones.put(plan);
    return !out.empty() || !in.empty();
}

void PlanDocument::milestonesChanged() {
    if (m_milestonesListener)
        m_milestonesListener();
}

void PlanDocument::record(Step step) {
    // A new step ends what there was to redo.
    while (stepCount() > m_done) {
        // With five steps of which three are done, the last two go and the new step becomes the
        // fourth.
        m_bytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }
    const std::string name = step.name;
    step.bytes = sizeof step + bytesOf(step.name) + bytesOf(step.before) +
                 (step.after ? bytesOf(*step.after) : 0) + bytesOf(step.taken) + bytesOf(step.put);
    m_bytes += step.bytes;
    m_steps.push_back(std::move(step));
    ++m_done;
    if (stepCount() > Depth) {
        m_bytes -= m_steps.front().bytes;
        m_steps.pop_front();
        --m_done;
    }
    if (m_bytes > MemoryBudget)
        dropOldest();
    if (m_stepListener)
        m_stepListener(name);
}

// Over the budget, the oldest steps go down to three quarters of it, so that steps are not
// dropped at every new one; the newest step always stays.
void PlanDocument::dropOldest() {
    // With steps of 1 MiB each, the ninth exceeds the 8 MiB budget: the newest six fit in 6 MiB,
    // first stops at 3, and the three oldest go.
    std::size_t kept = 0;
    int first = stepCount();
    while (first > 1 &&
           kept + m_steps[static_cast<std::size_t>(first - 1)].bytes <= MemoryBudget / 4 * 3)
        kept += m_steps[static_cast<std::size_t>(--first)].bytes;
    // The newest step alone is over three quarters of the budget, or is the only one; it is kept
    // all the same.
    if (first == stepCount())
        --first;
    for (int i = 0; i < first; ++i) {
        m_bytes -= m_steps.front().bytes;
        m_steps.pop_front();
    }
    // Every step is done when this runs, so the count falls with the list and stays at one or
    // more.
    m_done -= first;
}

bool PlanDocument::undo() {
    if (m_done == 0)
        return false;
    // The count is lowered first: with three steps done, the one at index 2 is undone and two
    // remain done.
    const Step &step = m_steps[static_cast<std::size_t>(--m_done)];
    restore(step.before);
    if (exchangeMilestones(step.put, step.taken))
        milestonesChanged();
    return true;
}

bool PlanDocument::redo() {
    if (m_done == stepCount())
        return false;
    const Step &step = m_steps[static_cast<std::size_t>(m_done++)];
    // A milestone step has no plan after, so the one before it serves.
    restore(step.after ? *step.after : step.before);
    if (exchangeMilestones(step.taken, step.put))
        milestonesChanged();
    return true;
}

// Replaces the earlier listener; an empty function ends the calls.
void PlanDocument::setStepListener(std::function<void(const std::string &name)> listener) {
    m_stepListener = std::move(listener);
}

void PlanDocument::setMilestonesListener(std::function<void()> listener) {
    m_milestonesListener = std::move(listener);
}

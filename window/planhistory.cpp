#include "planhistory.h"

#include "plannerpane.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>
#include <vector>

namespace {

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

class PlanStep : public QUndoCommand {
public:
    PlanStep(PlannerPane *pane, const QString &name, PlanSnapshot before, PlanSnapshot after)
        : QUndoCommand(name)
        , m_pane(pane)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_bytes(sizeof *this + bytesOf(m_before) + bytesOf(m_after) +
                  static_cast<std::size_t>(name.capacity()) * sizeof(QChar)) {}

    void undo() override { m_pane->restore(m_before); }
    // The stack redoes a step as it is pushed; the user has taken it already.
    void redo() override {
        if (std::exchange(m_taken, false))
            return;
        m_pane->restore(m_after);
    }

    std::size_t bytes() const { return m_bytes; }
    // The same step again, to be pushed as taken.
    PlanStep *copy() const { return new PlanStep(m_pane, text(), m_before, m_after); }

private:
    PlannerPane *m_pane;
    PlanSnapshot m_before;
    PlanSnapshot m_after;
    std::size_t m_bytes;
    bool m_taken = true;
};

const PlanStep *stepAt(const QUndoStack *stack, int index) {
    return static_cast<const PlanStep *>(stack->command(index));
}

} // namespace

PlanHistory::PlanHistory(PlannerPane *pane, QObject *parent)
    : QObject(parent)
    , m_pane(pane)
    , m_stack(new QUndoStack(this)) {
    m_stack->setUndoLimit(Depth);
}

void PlanHistory::record(const QString &name, const PlanSnapshot &before,
                         const PlanSnapshot &after) {
    m_stack->push(new PlanStep(m_pane, name, before, after));
    if (memoryUsed() > MemoryBudget)
        dropOldestSteps();
}

std::size_t PlanHistory::memoryUsed() const {
    std::size_t bytes = 0;
    for (int i = 0; i < m_stack->count(); ++i)
        bytes += stepAt(m_stack, i)->bytes();
    return bytes;
}

// A new step has just been pushed, so there is nothing to redo. The stack drops its oldest
// steps only by their number: it is built anew from the newest steps, down to three quarters
// of the budget, so that it is not built anew at every step.
void PlanHistory::dropOldestSteps() {
    std::size_t kept = 0;
    int first = m_stack->count();
    while (first > 1 && kept + stepAt(m_stack, first - 1)->bytes() <= MemoryBudget / 4 * 3)
        kept += stepAt(m_stack, --first)->bytes();
    if (first == m_stack->count())
        --first;
    std::vector<PlanStep *> newest;
    for (int i = first; i < m_stack->count(); ++i)
        newest.push_back(stepAt(m_stack, i)->copy());
    m_stack->clear();
    for (PlanStep *step : newest)
        m_stack->push(step);
}

#include "planhistory.h"

#include "plannerpane.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {

class PlanStep : public QUndoCommand {
public:
    PlanStep(PlannerPane *pane, const QString &name, PlanSnapshot before, PlanSnapshot after)
        : QUndoCommand(name)
        , m_pane(pane)
        , m_before(std::move(before))
        , m_after(std::move(after)) {}

    void undo() override { m_pane->restore(m_before, PlannerPane::ClassSetUp::OnChange); }
    // The stack redoes a step as it is pushed; the user has taken it already.
    void redo() override {
        if (std::exchange(m_taken, false))
            return;
        m_pane->restore(m_after, PlannerPane::ClassSetUp::OnChange);
    }

private:
    PlannerPane *m_pane;
    PlanSnapshot m_before;
    PlanSnapshot m_after;
    bool m_taken = true;
};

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
}

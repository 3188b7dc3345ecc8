#include "planhistory.h"

#include <QPointer>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {

class PlanStep : public QUndoCommand {
public:
    PlanStep(PlanDocument &document, const QString &name)
        : QUndoCommand(name)
        , m_document(document) {}

    void undo() override { m_document.undo(); }
    // The stack redoes a step as it is pushed; the document has taken it already.
    void redo() override {
        if (std::exchange(m_taken, false))
            return;
        m_document.redo();
    }

private:
    PlanDocument &m_document;
    bool m_taken = true;
};

} // namespace

PlanHistory::PlanHistory(PlanDocument &document, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_stack(new QUndoStack(this)) {
    m_stack->setUndoLimit(Depth);
    // The window takes the document and the history down in either order.
    m_document.setStepListener([history = QPointer<PlanHistory>(this)](const std::string &name) {
        if (history)
            history->stepTaken(name);
    });
}

// A new step leaves nothing to redo. The stack drops its oldest steps only by their number, as
// the document does; when the document has dropped more (its memory budget), the stack is
// built anew from the names of the steps it kept.
void PlanHistory::stepTaken(const std::string &name) {
    m_stack->push(new PlanStep(m_document, QString::fromStdString(name)));
    if (m_stack->count() == m_document.stepCount())
        return;
    m_stack->clear();
    for (int i = 0; i < m_document.stepCount(); ++i)
        m_stack->push(new PlanStep(m_document, QString::fromStdString(m_document.stepName(i))));
}

#pragma once

#include "plandocument.h"

#include <QObject>

#include <cstddef>

class QUndoStack;

// The desktop's face of the document's history: Qt's undo stack, for the Edit menu's Undo and
// Redo and their names. What a step is, when there is one and how many are kept is the
// document's; the stack holds one command per kept step, and a command undone or redone
// undoes or redoes it in the document.
class PlanHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int Depth = PlanDocument::Depth;
    static constexpr std::size_t MemoryBudget = PlanDocument::MemoryBudget;

    PlanHistory(PlanDocument &document, QObject *parent);

    QUndoStack *stack() const { return m_stack; }
    // The memory the kept steps hold, in bytes.
    std::size_t memoryUsed() const { return m_document.memoryUsed(); }

private:
    // The document has just kept a new step.
    void stepTaken(const std::string &name);

    PlanDocument &m_document;
    QUndoStack *m_stack;
};

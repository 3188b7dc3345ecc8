#pragma once

#include "plansnapshot.h"

#include <QObject>

#include <cstddef>

class PlannerPane;
class QUndoStack;

// The plan's steps, to undo and redo: each holds the whole plan before and after, so that
// undoing one shows the window exactly as it was and the next action behaves as it would have
// then. The history lives in memory only, and only so deep: the last Depth steps, and of
// those only as many of the newest as fit in MemoryBudget (a plan's level text alone may be
// tens of kilobytes, and every step holds it twice).
class PlanHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int Depth = 1000;
    static constexpr std::size_t MemoryBudget = std::size_t(8) << 20;

    PlanHistory(PlannerPane *pane, QObject *parent);

    QUndoStack *stack() const { return m_stack; }
    // A step the user has just taken: it is done already.
    void record(const QString &name, const PlanSnapshot &before, const PlanSnapshot &after);
    // The memory the kept steps hold, in bytes.
    std::size_t memoryUsed() const;

private:
    void dropOldestSteps();

    PlannerPane *m_pane;
    QUndoStack *m_stack;
};

#pragma once

#include "plansnapshot.h"

#include <QObject>

class PlannerPane;
class QUndoStack;

// The plan's steps, to undo and redo: each holds the whole plan before and after, so that
// undoing one shows the window exactly as it was and the next action behaves as it would have
// then. The history lives in memory only, and only so deep.
class PlanHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int Depth = 1000;

    PlanHistory(PlannerPane *pane, QObject *parent);

    QUndoStack *stack() const { return m_stack; }
    // A step the user has just taken: it is done already.
    void record(const QString &name, const PlanSnapshot &before, const PlanSnapshot &after);

private:
    PlannerPane *m_pane;
    QUndoStack *m_stack;
};

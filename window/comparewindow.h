#pragma once

#include "plansnapshot.h"

#include <QDialog>
#include <QString>

class PlanDocument;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

// The plan on screen beside another plan, in a window of its own next to the planner: one
// column per plan, the class, level and points on top, a row per line slot and the points
// each has spent, every row that differs marked. It follows the plan on screen as it changes
// and holds a copy of the other; closing it changes neither.
class CompareWindow : public QDialog {
    Q_OBJECT

public:
    CompareWindow(PlanDocument &document, QWidget *planner);

    // Compares the plan on screen with this one from now on; `name` heads its column (a file's
    // name, or where a code came from).
    void compareWith(const PlanSnapshot &other, const QString &name);
    // The plan on screen changed: the table is made anew once the change is done, and not at
    // all while hidden.
    void documentChanged();
    // Shows the window beside the planner with the table's focus, or brings it back up.
    void present();

protected:
    // Closing gives the planner back the keys, as it is the window the user came from.
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    PlanDocument &m_document;
    QWidget *m_planner;
    PlanSnapshot m_other;
    QString m_otherName;
    QLabel *lblCompare = nullptr;
    QTreeWidget *lstCompare = nullptr;
    QPushButton *cmdCloseCompare = nullptr;
    QTimer *m_refresh = nullptr;
    bool m_placed = false;
};

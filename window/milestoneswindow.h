#pragma once

#include <QDialog>
#include <QtGlobal>

#include <optional>

class PlanDocument;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The milestones of the plan in a window of its own, beside the planner: the road, one row per
// milestone in level order and the plan on screen last, each value that changed since the row
// before marked. Opening or removing a milestone is one step of the document, as from every
// face; the window follows the document whatever changed it.
class MilestonesWindow : public QDialog {
    Q_OBJECT

public:
    MilestonesWindow(PlanDocument &document, QWidget *planner);

    // The document's plan or milestones changed: the table is made anew once the change is
    // done (a step tells the screen of each part it changed), and not at all while hidden.
    void documentChanged();
    // Shows the window beside the planner with the table's focus, or brings it back up.
    void present();

    void openCurrent();
    void removeCurrent();

protected:
    // Closing gives the planner back the keys, as it is the window the user came from.
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void updateButtons();
    // The level of the milestone a row shows, in ten-thousandths, or nothing for the plan on
    // screen.
    static std::optional<qint64> milestoneOf(const QTreeWidgetItem *row);

    PlanDocument &m_document;
    QWidget *m_planner;
    QLabel *lblMilestones = nullptr;
    QTreeWidget *lstMilestones = nullptr;
    QPushButton *cmdOpenMilestone = nullptr;
    QPushButton *cmdRemoveMilestone = nullptr;
    QPushButton *cmdCloseMilestones = nullptr;
    QTimer *m_refresh = nullptr;
    bool m_placed = false;
};

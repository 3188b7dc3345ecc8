#pragma once

#include "informationtexts.h"
#include "layouttable.h"

#include <QList>
#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ClassSelection;
class CompareWindow;
class GuidePane;
class MilestonesWindow;
class Plan;
class PlanDocument;
class PlanHistory;
class PlanKeeper;
class PlannerPane;
class QAction;
class QGroupBox;
class WindowEventFilter;

// The planner's one window: the planner pane above, the guide pane below, the menus, the
// window's sizing and folding, and the information boxes. The rules live in the plan and the
// class selection, which the planner pane holds; the window owns the guide pane, made for its
// guide base, and hands it the pages the class set-ups ask for.
class frmPlanwick : public QMainWindow {
    Q_OBJECT

public:
    // Makes the guide pane's browser for the guide base; called once, after the window's first
    // picture.
    using GuidePaneMaker = std::function<GuidePane *(const QString &guideBase, QWidget *parent)>;
    // Shows an information box and returns when it is closed.
    using InformationPresenter =
        std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    frmPlanwick(const QString &guideBase, GuidePaneMaker makeGuidePane,
                InformationTexts texts = {});
    ~frmPlanwick() override;

    // The class set-up and list handling of start-up, before the window is shown.
    void StartUp();

    const Plan &plan() const;
    const PlanDocument &document() const;
    const ClassSelection &selection() const;
    GuidePane *guidePane() const { return m_guidePane; }
    PlanKeeper *planKeeper() const { return m_keeper; }
    void setInformationPresenter(InformationPresenter presenter);

    // Loads the page at this path under the guide base in the guide pane, or keeps the path
    // until the pane exists.
    void NavigateGuide(const QString &pagePath);
    void GuideBack();
    void GuideForward();
    void LayOutPanes();
    void ToggleBrowser();
    void ExitProgram();
    void ShowSiteInfo();
    void ShowProgramInfo();
    // Keeps the plan on screen as the milestone of its level, as one step.
    void MarkMilestone();
    // The milestones' window beside the planner, made at its first use.
    void ShowMilestones();
    // Asks for another plan and shows it beside the plan on screen, in a window of its own.
    void CompareWith();

    // Outer sizes in twips, frame, title bar and menu bar included.
    int outerWidth() const;
    int outerHeight() const;
    void setOuterWidth(int twips);
    void setOuterHeight(int twips);

    static constexpr std::int16_t MaxWidth = layout::MaxWidth;
    static constexpr std::int16_t CollapsedHeight = layout::CollapsedHeight;
    static constexpr std::int16_t ExpandedHeight = layout::ExpandedHeight;

signals:
    // The address of every page asked of the guide pane, the guide base and the page path
    // joined as they stand, in order, also before the pane exists.
    void guideRequested(const QString &address);
    // The guide pane's browser has been made and shown.
    void guidePaneCreated();
    // A page of the guide pane has finished loading.
    void guidePageLoaded(bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildMenus();
    void centreOnScreen();
    void createGuidePane();

    QGroupBox *fraBrowser = nullptr;
    PlannerPane *Frame1 = nullptr;
    PlanKeeper *m_keeper = nullptr;
    PlanHistory *m_history = nullptr;
    QAction *mnuOpenPlan = nullptr;
    QAction *mnuSavePlanAs = nullptr;
    QAction *mnuCopyPlanCode = nullptr;
    QAction *mnuPastePlanCode = nullptr;
    QAction *mnuCopyPlanText = nullptr;
    QAction *mnuMarkMilestone = nullptr;
    QAction *mnuMilestones = nullptr;
    QAction *mnuCompareWith = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuHideBrowser = nullptr;
    QAction *mnuSkellamere = nullptr;
    QAction *mnuSkellamerePlanwick = nullptr;
    // The actions whose keys win over the key bindings of the window's own controls.
    QList<QAction *> m_windowShortcuts;
    std::unique_ptr<WindowEventFilter> m_eventFilter;
    MilestonesWindow *m_milestones = nullptr;
    CompareWindow *m_compare = nullptr;

    QString m_guideBase;
    GuidePaneMaker m_makeGuidePane;
    GuidePane *m_guidePane = nullptr;
    std::optional<QString> m_pendingPage;
    bool m_shownOnce = false;
    bool m_paneAwaitsPicture = false;
    InformationTexts m_texts;
    InformationPresenter m_presentInformation;
};

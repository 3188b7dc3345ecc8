#pragma once

#include "catalogue.h"
#include "classselection.h"
#include "plan.h"
#include "planview.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class GuidePane;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SkillLine;
class ArrowImage;

// The texts of the two information boxes.
struct InformationTexts {
    QString siteAddress;
    QString siteNotice;
    QString authorName;
    QString authorMail;
};

// The planner's one window. It owns every widget and turns the user's events into plan,
// catalogue and guide operations; the rules themselves live in Plan and ClassSelection, which
// read and write the plan through the PlanView, ClassView and SelectionView this implements.
class frmPlanwick : public QMainWindow, private PlanView, private ClassView, private SelectionView {
    Q_OBJECT

public:
    // Makes the guide pane's browser; called once, after the window is first shown.
    using GuidePaneMaker = std::function<GuidePane *(QWidget *parent)>;
    // Shows an information box and returns when it is closed.
    using InformationPresenter =
        std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    frmPlanwick(const QString &guideBase, GuidePaneMaker makeGuidePane,
                InformationTexts texts = {});
    ~frmPlanwick() override;

    // The class set-up and list handling of start-up, before the window is shown.
    void StartUp();

    Plan &plan() { return m_plan; }
    const ClassSelection &selection() const { return m_selection; }
    GuidePane *guidePane() const { return m_guidePane; }
    void setInformationPresenter(InformationPresenter presenter);

    void NavigateGuide(const QString &address);
    void GuideBack();
    void GuideForward();
    void LayOutPanes();
    void ToggleBrowser();
    void ExitProgram();
    void ShowSiteInfo();
    void ShowProgramInfo();

    // Outer sizes in twips, frame, title bar and menu bar included.
    int outerWidth() const;
    int outerHeight() const;
    void setOuterWidth(int twips);
    void setOuterHeight(int twips);

    static constexpr std::int16_t MaxWidth = 12000;
    static constexpr std::int16_t CollapsedHeight = 2850;
    static constexpr std::int16_t ExpandedHeight = 10410;

signals:
    // Every page address handed to the guide pane, in order, also before the pane exists.
    void guideRequested(const QString &address);
    // The guide pane's browser has been made and shown.
    void guidePaneCreated();
    // A page of the guide pane has finished loading.
    void guidePageLoaded(bool ok);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPlannerPane();
    void buildMenus();
    void wireEvents();
    void setFocusOrder();
    void createGuidePane();
    bool handleEnter(QWidget *receiver);

    std::string levelText() const override;
    void setLevelText(const std::string &text) override;
    void setLevelEntryOpen(bool open) override;
    void setPointsCaption(const std::string &caption) override;
    std::string skillText(int slot) const override;
    void setSkillText(int slot, const std::string &text) override;
    bool skillActive(int slot) const override;
    void setSkillLook(int slot, bool active) override;
    void setFrameTip(int slot, FrameTip tip) override;
    void startRefusalTimer() override;
    void stopRefusalTimer() override;

    void navigateGuide(const std::string &address) override;
    void setPointsMultiplier(Currency multiplier) override;
    void setSkillFrameVisible(int slot, bool visible) override;
    void setSkillFrameCaption(int slot, std::string_view caption) override;

    int realmPosition() const override;
    std::string realmText() const override;
    void setRealmPosition(int position) override;
    int classPosition() const override;
    void clearClassList() override;
    void addClass(std::string_view name) override;
    void setClassPosition(int position) override;

public:
    QGroupBox *Frame1 = nullptr;
    QGroupBox *fraBrowser = nullptr;
    QComboBox *cmbRealm = nullptr;
    QComboBox *cmbClass = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdFiveDown = nullptr;
    QPushButton *cmdLevelDown = nullptr;
    QLineEdit *txtLevel = nullptr;
    QPushButton *cmdLevelUp = nullptr;
    QPushButton *cmdFiveUp = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblPoints = nullptr;
    QPushButton *cmdCalculate = nullptr;
    QPushButton *cmdClear = nullptr;
    ArrowImage *imgBack = nullptr;
    ArrowImage *imgForward = nullptr;
    QWidget *Line1 = nullptr;
    QTimer *tmrMinusPoints = nullptr;
    std::array<SkillLine *, PlanView::SkillLines> fraSkill{};
    QAction *mnuExit = nullptr;
    QAction *mnuHideBrowser = nullptr;
    QAction *mnuSkellamere = nullptr;
    QAction *mnuSkellamerePlanwick = nullptr;

private:
    Plan m_plan;
    ClassSelection m_selection;
    GuidePaneMaker m_makeGuidePane;
    GuidePane *m_guidePane = nullptr;
    QString m_pendingAddress;
    bool m_shownOnce = false;
    InformationTexts m_texts;
    InformationPresenter m_presentInformation;
};

#pragma once

#include "catalogue.h"
#include "classselection.h"
#include "plandocument.h"
#include "planview.h"
#include "windowlook.h"

#include <QGroupBox>

#include <array>
#include <functional>
#include <optional>

class ArrowImage;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SkillLine;

// The upper pane, Frame1: every control of the planner and the plan document they show. The
// pane is the document's PlanView, SelectionView and ClassView; the guide pages it asks for and the
// clicks on the arrows go to the window, which owns the guide pane.
class PlannerPane : public QGroupBox, private PlanView, private ClassView, private SelectionView {
    Q_OBJECT

public:
    explicit PlannerPane(QWidget *parent);
    ~PlannerPane() override;

    // The class set-up and list handling of start-up.
    void StartUp();

    // The document the pane shows and hands the user's actions to.
    PlanDocument &document() { return m_document; }
    const PlanDocument &document() const { return m_document; }

    // Presses Calculate, the window's default button, when it is enabled.
    void pressDefaultButton();
    void setArrowsVisible(bool visible);
    // The last control of the pane in the focus order.
    QWidget *lastFocusStop() const;

signals:
    // A class set-up asks for its guide page, by its path under the guide's base.
    void guidePageRequested(const QString &pagePath);
    void backClicked();
    void forwardClicked();
    // The screen shows the plan changed (a step, one undone, a typed level, a class set up):
    // the windows that show the plan beside the pane follow it. Raised for each part shown, so
    // several times in one step.
    void planShown();
    // The document's milestones have changed.
    void milestonesChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void wireEvents();
    void setFocusOrder();
    // The design's colours, or their readable forms on a dark palette.
    void applyLook();
    void showLevelEntry(bool open);

    void setLevelText(const std::string &text) override;
    void setLevelEntryOpen(bool open) override;
    void setPointsCaption(const std::string &caption) override;
    void setSkillText(int slot, const std::string &text) override;
    void setSkillLook(int slot, bool active) override;
    void setFrameTip(int slot, FrameTip tip) override;
    void startRefusalTimer() override;
    void stopRefusalTimer() override;

    void showGuidePage(std::string_view pagePath) override;
    void setSkillFrameVisible(int slot, bool visible) override;
    void setSkillFrameCaption(int slot, std::string_view caption) override;

    void setRealmPosition(int position) override;
    void clearClassList() override;
    void addClass(std::string_view name) override;
    void setClassPosition(int position) override;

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

    PlanDocument m_document;
    // The plan's own text on its way into the level box, which the plan holds already.
    bool m_showingLevel = false;
    std::optional<look::Colours> m_look;
};

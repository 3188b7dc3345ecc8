/*
 * Looks up a window's widgets, menu actions and one timer by object name and keeps them as typed
 * pointers, so that test code can drive the window directly. The constructor does all the lookups
 * once, and a lookup that finds nothing leaves a null pointer instead of stopping. complete() then
 * tells whether everything was found. The pointers are borrowed: the window's object tree owns the
 * controls, so they must not be deleted here or used after the window is gone.
 */
#pragma once

#include "arrowimage.h"
#include "skillline.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <array>

// The window's controls, found by their object names as a user's tools would find them.
struct PlannerControls {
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
    // The index matches the number in the object name: fraSkill[4] holds the child named
    // "fraSkill4".
    std::array<SkillLine *, 8> fraSkill{};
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

    // Leaves every pointer null, so a holder can exist before its window does and be assigned a
    // filled one later.
    PlannerControls() = default;
    // The window must not be null and must already have its children, since later additions are
    // not picked up. QObject is enough as the type because actions and timers are found the same
    // way as widgets.
    explicit PlannerControls(QObject *window) {
        // Taking the pointer by reference makes the assignment land in the field itself.
        auto find = [window](auto *&control, const char *name) {
            using Control = std::remove_pointer_t<std::remove_reference_t<decltype(control)>>;
            // The field's own type steers the search through all descendants, so a child with the
            // right name but another class also gives null.
            control = window->findChild<Control *>(QLatin1String(name));
        };
        find(Frame1, "Frame1");
        find(fraBrowser, "fraBrowser");
        find(cmbRealm, "cmbRealm");
        find(cmbClass, "cmbClass");
        find(Label1, "Label1");
        find(cmdFiveDown, "cmdFiveDown");
        find(cmdLevelDown, "cmdLevelDown");
        find(txtLevel, "txtLevel");
        find(cmdLevelUp, "cmdLevelUp");
        find(cmdFiveUp, "cmdFiveUp");
        find(Label2, "Label2");
        find(lblPoints, "lblPoints");
        find(cmdCalculate, "cmdCalculate");
        find(cmdClear, "cmdClear");
        find(imgBack, "imgBack");
        find(imgForward, "imgForward");
        find(Line1, "Line1");
        find(tmrMinusPoints, "tmrMinusPoints");
        for (int slot = 0; slot < 8; ++slot)
            fraSkill[std::size_t(slot)] =
                window->findChild<SkillLine *>(QStringLiteral("fraSkill%1").arg(slot));
        find(mnuOpenPlan, "mnuOpenPlan");
        find(mnuSavePlanAs, "mnuSavePlanAs");
        find(mnuCopyPlanCode, "mnuCopyPlanCode");
        find(mnuPastePlanCode, "mnuPastePlanCode");
        find(mnuCopyPlanText, "mnuCopyPlanText");
        find(mnuMarkMilestone, "mnuMarkMilestone");
        find(mnuMilestones, "mnuMilestones");
        find(mnuCompareWith, "mnuCompareWith");
        find(mnuUndo, "mnuUndo");
        find(mnuRedo, "mnuRedo");
        find(mnuExit, "mnuExit");
        find(mnuHideBrowser, "mnuHideBrowser");
        find(mnuSkellamere, "mnuSkellamere");
        find(mnuSkellamerePlanwick, "mnuSkellamerePlanwick");
    }

    // A field added to this struct needs both a lookup in the constructor and a term here, or its
    // absence goes unnoticed.
    bool complete() const {
        for (const SkillLine *line : fraSkill)
            if (!line)
                return false;
        return Frame1 && fraBrowser && cmbRealm && cmbClass && Label1 && cmdFiveDown &&
               cmdLevelDown && txtLevel && cmdLevelUp && cmdFiveUp && Label2 && lblPoints &&
               cmdCalculate && cmdClear && imgBack && imgForward && Line1 && tmrMinusPoints &&
               mnuOpenPlan && mnuSavePlanAs && mnuCopyPlanCode && mnuPastePlanCode &&
               mnuCopyPlanText && mnuMarkMilestone && mnuMilestones && mnuCompareWith && mnuUndo &&
               mnuRedo && mnuExit && mnuHideBrowser && mnuSkellamere && mnuSkellamerePlanwick;
    }

    // A double click on the frame's right border, where no child of the frame stands.
    static QPoint frameBorder(const SkillLine *line) {
        // In the line's own coordinates, from its size at the time of the call: 200 by 40 gives
        // (197, 20), so the layout must be settled first.
        return {line->width() - 3, line->height() / 2};
    }
};

#pragma once

#include <string>

// What the plan tells a face of it. The plan holds its whole state itself and never asks a
// face for anything: each call says what has just changed, in the texts the window shows. A
// face that lets the user type a level hands the typed text to Plan::setLevelText.
class PlanView {
public:
    static constexpr int SkillLines = 8;

    enum class FrameTip { None, Omit, Activate };

    virtual ~PlanView() = default;

    virtual void setLevelText(const std::string &text) = 0;
    // Open: the level box editable on the window-background colour and Calculate enabled.
    // Locked: read-only on the button-face colour and Calculate disabled.
    virtual void setLevelEntryOpen(bool open) = 0;

    virtual void setPointsCaption(const std::string &caption) = 0;

    virtual void setSkillText(int slot, const std::string &text) = 0;
    // The active look enables the value label and the four buttons and draws the frame caption
    // in blue; the omitted look disables them and greys the caption.
    virtual void setSkillLook(int slot, bool active) = 0;
    virtual void setFrameTip(int slot, FrameTip tip) = 0;

    // The one-shot timer that puts the points back after a refused step down; the face runs it
    // and calls Plan::RestorePointsCaption when it runs out.
    virtual void startRefusalTimer() = 0;
    virtual void stopRefusalTimer() = 0;
};

#pragma once

#include <string>

// What the plan needs of the screen. The controls are the plan's record, not a copy of it: the
// plan reads the level text and the value texts back, so a level typed into the open level box
// counts. The window implements this on its widgets; tests and the built-in guide use
// MemoryView.
class PlanView {
public:
    static constexpr int SkillLines = 8;

    enum class FrameTip { None, Omit, Activate };

    virtual ~PlanView() = default;

    virtual std::string levelText() const = 0;
    virtual void setLevelText(const std::string &text) = 0;
    // Open: the level box editable on the window-background colour and Calculate enabled.
    // Locked: read-only on the button-face colour and Calculate disabled.
    virtual void setLevelEntryOpen(bool open) = 0;
    virtual bool levelEntryOpen() const = 0;

    virtual void setPointsCaption(const std::string &caption) = 0;

    virtual std::string skillText(int slot) const = 0;
    virtual void setSkillText(int slot, const std::string &text) = 0;
    // A line is active while its value label is enabled.
    virtual bool skillActive(int slot) const = 0;
    // The active look enables the value label and the four buttons and draws the frame caption
    // in blue; the omitted look disables them and greys the caption.
    virtual void setSkillLook(int slot, bool active) = 0;
    virtual void setFrameTip(int slot, FrameTip tip) = 0;
    virtual FrameTip frameTip(int slot) const = 0;

    // The one-shot timer that puts the points back after a refused step down.
    virtual void startRefusalTimer() = 0;
    virtual void stopRefusalTimer() = 0;
};

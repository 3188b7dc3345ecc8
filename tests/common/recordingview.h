#pragma once

#include "planview.h"

#include <array>
#include <string>

// A PlanView that keeps what it was last told, starting as the window's design has its
// controls, and counts the refusal timer's starts.
class RecordingView : public PlanView {
public:
    std::string level = "5";
    bool entryOpen = true;
    std::string points = "14";
    std::array<std::string, SkillLines> skills{"1", "1", "1", "1", "1", "1", "1", "1"};
    std::array<bool, SkillLines> active{true, true, true, true, true, true, true, true};
    std::array<FrameTip, SkillLines> tips{};
    bool timerRunning = false;
    int timerStarts = 0;

    void setLevelText(const std::string &text) override { level = text; }
    void setLevelEntryOpen(bool open) override { entryOpen = open; }
    void setPointsCaption(const std::string &caption) override { points = caption; }
    void setSkillText(int slot, const std::string &text) override { skills.at(slot) = text; }
    void setSkillLook(int slot, bool isActive) override { active.at(slot) = isActive; }
    void setFrameTip(int slot, FrameTip tip) override { tips.at(slot) = tip; }
    void startRefusalTimer() override {
        timerRunning = true;
        ++timerStarts;
    }
    void stopRefusalTimer() override { timerRunning = false; }
};

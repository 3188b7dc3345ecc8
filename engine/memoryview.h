/*
 * Keeps what a Plan reports to its view in plain public fields, where it can be read back without
 * a window. Plan's constructor sends its view nothing, so the starting values here have to match
 * the ones Plan begins with.
 */
#pragma once

#include "planview.h"

#include <array>

// A PlanView held in memory, starting as the window's design has its controls.
class MemoryView : public PlanView {
public:
    std::string level = "5";
    bool entryOpen = true;
    std::string points = "14";
    std::array<std::string, SkillLines> skills{"1", "1", "1", "1", "1", "1", "1", "1"};
    std::array<bool, SkillLines> active{true, true, true, true, true, true, true, true};
    std::array<FrameTip, SkillLines> tips{};
    bool timerRunning = false;
    int timerStarts = 0;

    std::string levelText() const override { return level; }
    void setLevelText(const std::string &text) override { level = text; }
    void setLevelEntryOpen(bool open) override { entryOpen = open; }
    bool levelEntryOpen() const override { return entryOpen; }
    void setPointsCaption(const std::string &caption) override { points = caption; }
    std::string skillText(int slot) const override { return skills.at(slot); }
    // at() throws std::out_of_range for a slot outside 0 to 7; a negative slot converts to a huge
    // index and throws too.
    void setSkillText(int slot, const std::string &text) override { skills.at(slot) = text; }
    bool skillActive(int slot) const override { return active.at(slot); }
    void setSkillLook(int slot, bool isActive) override { active.at(slot) = isActive; }
    void setFrameTip(int slot, FrameTip tip) override { tips.at(slot) = tip; }
    FrameTip frameTip(int slot) const override { return tips.at(slot); }
    // No clock runs here: the flag stays set until stopRefusalTimer, while the count also grows on
    // a restart.
    void startRefusalTimer() override {
        timerRunning = true;
        ++timerStarts;
    }
    void stopRefusalTimer() override { timerRunning = false; }
};

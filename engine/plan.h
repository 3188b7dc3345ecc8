#pragma once

#include "currency.h"
#include "planstate.h"
#include "planview.h"

#include <array>
#include <cstdint>
#include <string>

// The plan: the character's level, the unspent points and the rules that move them and the
// eight skill lines. The plan holds all of it, in the texts the window shows, since the rules
// read those texts (a typed level, a value's leading number, the level text's length); a view,
// when there is one, is told of every change.
class Plan {
public:
    static constexpr Currency StartLevel = Currency::fromWhole(5);
    static constexpr std::int16_t StartPoints = 14;
    static constexpr const char *RefusalCaption = "Free Up Points";

    // A plan starts as the window's design has it: level text "5", points "14", every value
    // "1" and active, no tips; a view given is taken to show that already. A plan may also be
    // started at another level and points, which tests use to begin where a case needs.
    explicit Plan(PlanView *view = nullptr, Currency level = StartLevel,
                  std::int16_t points = StartPoints);

    Currency level() const { return Level; }
    std::int16_t points() const { return Points; }

    // The level box's text as it stands: written by a step, or typed. Typing hands the text
    // over as it is, locking nothing and telling the view nothing: it shows the text already.
    const std::string &levelText() const { return m_levelText; }
    void setLevelText(const std::string &text) { m_levelText = text; }
    bool levelEntryOpen() const { return m_entryOpen; }
    // The points, or the refusal caption while a refused step down is shown.
    const std::string &pointsCaption() const { return m_caption; }
    bool refusalShown() const { return m_refusalShown; }
    const std::string &skillText(int slot) const { return m_values.at(slot); }
    bool skillActive(int slot) const { return m_active.at(slot); }
    PlanView::FrameTip frameTip(int slot) const { return m_tips.at(slot); }

    // The multiplier of the applied class; the catalogue sets it, the level steps read it.
    void setPointsMultiplier(Currency multiplier) { PointsMultiplier = multiplier; }
    Currency pointsMultiplier() const { return PointsMultiplier; }

    void ClearPlan();
    void LockLevelEntry();

    void LevelUp();
    void LevelDown();
    void LevelUpFive();
    void LevelDownFive();
    void RestorePointsCaption();

    void RaiseSkill(int slot);
    void LowerSkill(int slot);
    void RaiseSkillFive(int slot);
    void LowerSkillFive(int slot);
    void ToggleSkillLine(int slot);
    void ResetSkillTips();

    void CalculateLevel();

    // The plan as it stands, and the plan put back as it was taken: the view shows it again
    // and the next step behaves as it would have then.
    PlanState state() const;
    void restore(const PlanState &state);

private:
    struct StepDown;
    StepDown wholeStepDown(Currency step) const;
    StepDown halfStepDown() const;
    bool takeOverTypedLevel();
    void showPoints();
    void showLevel();
    void refuse();
    void setPoints(std::int64_t value);
    void setCaption(std::string caption);
    void setEntryOpen(bool open);
    void setSkillText(int slot, std::string text);
    void setSkillLook(int slot, bool active);
    void setFrameTip(int slot, PlanView::FrameTip tip);
    void stopRefusal();

    PlanView *m_view;
    Currency Level;
    std::int16_t Points;
    Currency PointsMultiplier;
    std::string m_levelText;
    bool m_entryOpen = true;
    std::string m_caption;
    bool m_refusalShown = false;
    std::array<std::string, PlanView::SkillLines> m_values{"1", "1", "1", "1", "1", "1", "1", "1"};
    std::array<bool, PlanView::SkillLines> m_active{true, true, true, true, true, true, true, true};
    std::array<PlanView::FrameTip, PlanView::SkillLines> m_tips{};
};

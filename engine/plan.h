#pragma once

#include "currency.h"
#include "planstate.h"
#include "planview.h"

#include <cstdint>

// The plan: the character's level, the unspent points and the rules that move them and the
// eight skill lines. Level and Points live here; everything else of the plan lives in the view.
class Plan {
public:
    static constexpr Currency StartLevel = Currency::fromWhole(5);
    static constexpr std::int16_t StartPoints = 14;
    static constexpr const char *RefusalCaption = "Free Up Points";

    // The view must start as the window's design has it: level text "5", points "14", every
    // value "1" and active. A plan may also be started at another level and points (the view's
    // texts to match), which tests use to begin where a case needs.
    explicit Plan(PlanView &view, Currency level = StartLevel, std::int16_t points = StartPoints);

    Currency level() const { return Level; }
    std::int16_t points() const { return Points; }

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

    PlanView &m_view;
    Currency Level;
    std::int16_t Points;
    Currency PointsMultiplier;
};

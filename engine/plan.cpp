#include "plan.h"

#include "decimaltext.h"
#include "numbertext.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr Currency Half = Currency::fromRaw(Currency::Scale / 2);
constexpr Currency One = Currency::fromWhole(1);
constexpr Currency Forty = Currency::fromWhole(40);
constexpr Currency FortyAndHalf = Currency::fromRaw(405000);
constexpr Currency Fifty = Currency::fromWhole(50);
constexpr Currency Five = Currency::fromWhole(5);

std::int16_t saturateInt16(std::int64_t value) {
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

// Nearest whole number, half to even, saturated to the 16-bit range.
std::int16_t roundToInt16(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(std::nearbyint(value));
}

std::int16_t roundToInt16(Currency value) {
    std::int64_t whole = value.floor();
    const std::int64_t fraction = value.raw() - whole * Currency::Scale; // 0 .. 9999
    if (fraction > Currency::Scale / 2 || (fraction == Currency::Scale / 2 && whole % 2 != 0))
        ++whole;
    return saturateInt16(whole);
}

std::int64_t floorToInt64(double value) {
    const double down = std::floor(value);
    if (!(down > -9.2e18))
        return std::numeric_limits<std::int64_t>::min();
    if (down > 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(down);
}

// A double as the value label shows it: whole numbers without a point ("4").
std::string doubleText(double value) {
    return decimaltext::write(value);
}

} // namespace

Plan::Plan(PlanView *view, Currency level, std::int16_t points)
    : m_view(view)
    , Level(level)
    , Points(points)
    , m_levelText(level.toText())
    , m_caption(std::to_string(points)) {}

// The view is told only what has changed, as the window's controls repaint only on a change.
void Plan::setCaption(std::string caption) {
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    if (m_view)
        m_view->setPointsCaption(m_caption);
}

void Plan::showPoints() {
    setCaption(std::to_string(Points));
}

// Quirk: the level text is written even when it stays the same: the level box then puts its cursor
// at the end and forgets its own undo steps, as it always has.
void Plan::showLevel() {
    m_levelText = Level.toText();
    if (m_view)
        m_view->setLevelText(std::string(m_levelText));
}

void Plan::setEntryOpen(bool open) {
    m_entryOpen = open;
    if (m_view)
        m_view->setLevelEntryOpen(open);
}

void Plan::setSkillText(int slot, std::string text) {
    std::string &value = m_values.at(static_cast<std::size_t>(slot));
    if (text == value)
        return;
    value = std::move(text);
    if (m_view)
        m_view->setSkillText(slot, value);
}

void Plan::setSkillLook(int slot, bool active) {
    m_active.at(static_cast<std::size_t>(slot)) = active;
    if (m_view)
        m_view->setSkillLook(slot, active);
}

void Plan::setFrameTip(int slot, PlanView::FrameTip tip) {
    m_tips.at(static_cast<std::size_t>(slot)) = tip;
    if (m_view)
        m_view->setFrameTip(slot, tip);
}

void Plan::stopRefusal() {
    m_refusalShown = false;
    if (m_view)
        m_view->stopRefusalTimer();
}

void Plan::setPoints(std::int64_t value) {
    Points = saturateInt16(value);
}

void Plan::refuse() {
    setCaption(RefusalCaption);
    m_refusalShown = true;
    if (m_view)
        m_view->startRefusalTimer();
}

void Plan::ClearPlan() {
    Points = StartPoints;
    Level = StartLevel;
    showPoints();
    showLevel();
    setEntryOpen(true);
    for (int i = 0; i < PlanView::SkillLines; ++i) {
        if (!m_active[static_cast<std::size_t>(i)])
            ToggleSkillLine(i);
        setSkillText(i, "1");
    }
}

void Plan::LockLevelEntry() {
    setEntryOpen(false);
}

// Quirk: a level typed while the entry was open is adopted as it stands, without granting or
// taking back the points of the levels in between. Once a step has written the level text it is the
// text of Level, and this changes nothing.
bool Plan::takeOverTypedLevel() {
    const auto typed = numberOfText(m_levelText);
    if (!typed)
        return false;
    if (typed->compare(Five) > 0 && typed->compare(Fifty) < 0)
        Level = typed->toCurrency();
    return true;
}

// The grant of a whole step is the integer part of the new level times M, in fixed point.
void Plan::LevelUp() {
    if (!takeOverTypedLevel()) {
        ClearPlan();
        return;
    }
    const Currency M = PointsMultiplier;
    if (Level >= Fifty) {
        LockLevelEntry();
        return;
    }
    const bool wholeStep = Level < Forty;
    Level = Level + (wholeStep ? One : Half);
    showLevel();
    // Quirk: above 40 the level text's length tells a half level ("40.5") from a whole one ("41").
    if (!wholeStep && m_levelText.size() > 2) {
        // Half levels are granted in double precision, the level halved before it is
        // multiplied; for every multiplier the catalogue holds this is the exact integer part
        // of M × W / 2.
        const Currency W = Level - Half;
        setPoints(floorToInt64(M.toDouble() * (W.toDouble() / 2) + Points));
    } else {
        setPoints((Level * M + Currency::fromWhole(Points)).floor());
    }
    showPoints();
    LockLevelEntry();
}

// A step down to `level` that leaves `points` unspent, or a refusal.
struct Plan::StepDown {
    bool refused = false;
    Currency level;
    std::int16_t points = 0;
};

// Quirk: a refusal compares the full product with the unspent points, while the step takes
// back only its integer part: a product with a fraction needs one point more than it returns.
Plan::StepDown Plan::wholeStepDown(Currency step) const {
    const Currency product = Level * PointsMultiplier;
    if (product > Currency::fromWhole(Points))
        return {true, Level, Points};
    return {false, Level - step, saturateInt16(Points - product.floor())};
}

// The half level's amounts are compared and taken back in double precision.
Plan::StepDown Plan::halfStepDown() const {
    const Currency M = PointsMultiplier;
    const Currency W = Level - Half;
    if ((W * M).toDouble() / 2 > Points)
        return {true, Level, Points};
    const double grant = std::floor(M.toDouble() * (W.toDouble() / 2));
    return {false, W, roundToInt16(Points - grant)};
}

void Plan::LevelDown() {
    // Quirk: lines standing at the level being left come down first, and stay down even when
    // the step is then refused.
    for (int i = 0; i < PlanView::SkillLines; ++i) {
        const TextNumber s = leadingNumber(m_values[static_cast<std::size_t>(i)]);
        if (!(s == Five) && s == Level)
            LowerSkill(i);
    }
    if (!takeOverTypedLevel()) {
        ClearPlan();
        return;
    }
    std::optional<StepDown> step;
    if (Level > Five && Level <= Forty)
        step = wholeStepDown(One);
    else if (Level >= FortyAndHalf && Level <= Fifty)
        step = m_levelText.size() > 2 ? halfStepDown() : wholeStepDown(Half);
    if (step && step->refused) {
        refuse();
    } else if (step) {
        Points = step->points;
        Level = step->level;
        showPoints();
        showLevel();
    }
    LockLevelEntry();
}

// Quirk: each run is a complete step with its own take-over, lowering, refusal and lock; a
// refusal does not end the series.
void Plan::LevelUpFive() {
    for (int i = 0; i < 5; ++i)
        LevelUp();
}

void Plan::LevelDownFive() {
    for (int i = 0; i < 5; ++i)
        LevelDown();
}

void Plan::RestorePointsCaption() {
    showPoints();
    stopRefusal();
}

void Plan::RaiseSkill(int slot) {
    const std::int16_t v = roundToInt16(leadingNumber(skillText(slot)).toCurrency());
    // Quirk: the cap follows the level box, not the stored level, so a typed level counts.
    const Currency L = leadingNumber(m_levelText).toCurrency();
    const std::int32_t cost = std::int32_t{v} + 1;
    if (Currency::fromWhole(v) < L - Half && Points >= cost) {
        setSkillText(slot, std::to_string(cost));
        setPoints(Points - cost);
        showPoints();
    }
    LockLevelEntry();
}

void Plan::LowerSkill(int slot) {
    const std::string text = skillText(slot);
    if (text != "1") {
        const double v = leadingNumber(text).toDouble();
        Points = roundToInt16(Points + v);
        setSkillText(slot, doubleText(v - 1));
        showPoints();
    }
    LockLevelEntry();
}

void Plan::RaiseSkillFive(int slot) {
    for (int i = 0; i < 5; ++i)
        RaiseSkill(slot);
}

void Plan::LowerSkillFive(int slot) {
    for (int i = 0; i < 5; ++i)
        LowerSkill(slot);
}

void Plan::ToggleSkillLine(int slot) {
    if (skillActive(slot)) {
        // Omitting a line gives back everything spent on it, one step at a time.
        while (leadingNumber(skillText(slot)).toDouble() != 1.0)
            LowerSkill(slot);
        setSkillLook(slot, false);
        setFrameTip(slot, PlanView::FrameTip::Activate);
    } else {
        setSkillLook(slot, true);
        setFrameTip(slot, PlanView::FrameTip::Omit);
    }
}

void Plan::ResetSkillTips() {
    for (int i = 0; i < PlanView::SkillLines; ++i)
        setFrameTip(i, PlanView::FrameTip::Omit);
}

void Plan::CalculateLevel() {
    const std::string text = m_levelText;
    const auto typed = numberOfText(text);
    if (!typed) {
        ClearPlan();
        return;
    }
    // A number text is plain ASCII, so its length in bytes is its length in characters.
    const std::size_t n = text.size();
    const bool wholeLevel = typed->compare(Five) > 0 && typed->compare(Fifty) <= 0 && n <= 2;
    const bool halfLevel =
        typed->compare(Forty) > 0 && typed->compare(Fifty) < 0 && n == 4 && text.back() == '5';
    if (!wholeLevel && !halfLevel) {
        ClearPlan();
        return;
    }
    const Currency target = typed->toCurrency();
    m_levelText = StartLevel.toText();
    if (m_view)
        m_view->setLevelText(m_levelText);
    for (;;) {
        const std::string current = m_levelText;
        const auto reached = numberOfText(current);
        if (reached && *reached == target)
            break;
        LevelUp();
        // Every accepted target lies on the climb from 5; should the climb stall (the level
        // already at 50) the loop ends rather than spin.
        if (m_levelText == current)
            break;
    }
    showPoints();
    LockLevelEntry();
}

PlanState Plan::state() const {
    return {Level, Points, m_levelText, m_entryOpen, m_values, m_active, m_tips};
}

void Plan::restore(const PlanState &state) {
    Level = state.level;
    Points = state.points;
    stopRefusal();
    showPoints();
    m_levelText = state.levelText;
    if (m_view)
        m_view->setLevelText(m_levelText);
    setEntryOpen(state.entryOpen);
    for (int i = 0; i < PlanView::SkillLines; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        setSkillText(i, state.values[slot]);
        setSkillLook(i, state.active[slot]);
        setFrameTip(i, state.tips[slot]);
    }
}

/*
 * Holds the rules a plan must meet and the strict readings of its texts. classAt and the number
 * functions find a class across the realms; valueOfText and levelOfText accept one spelling per
 * number. problem builds on these to judge a whole plan and returns the first broken rule as a
 * sentence, or nothing. No state is kept between calls.
 */
#include "planrules.h"

#include <algorithm>
#include <charconv>

namespace planrules {

namespace {

constexpr Currency Five = Currency::fromWhole(5);
constexpr Currency Forty = Currency::fromWhole(40);
constexpr Currency FortyAndHalf = Currency::fromRaw(405000);
constexpr Currency Fifty = Currency::fromWhole(50);

// The levels the buttons step through from a fresh plan: whole ones to 40, then halves.
bool onTheSteps(Currency level) {
    // Level 20 is on the steps and 20.5 is not; 40.5 is, by the second rule. Levels between 40 and
    // 40.5 meet neither.
    if (level >= Five && level <= Forty)
        return level.raw() % Currency::Scale == 0;
    return level >= FortyAndHalf && level <= Fifty && level.raw() % (Currency::Scale / 2) == 0;
}

// The highest value a raise allows at a level: a line below the level less one half may go
// up by one.
int valueCap(Currency level) {
    // The half is taken off and the rest rounded up. Level 10 gives 9.5 and so 10; level 40.5
    // gives exactly 40, which stays 40; level 41 gives 40.5 and so 41.
    const std::int64_t below = level.raw() - Currency::Scale / 2;
    const std::int64_t whole = below / Currency::Scale;
    return static_cast<int>(below % Currency::Scale > 0 ? whole + 1 : whole);
}

// A slot without a skill is named by its place, counted from 1.
std::string lineName(const ClassEntry &entry, std::size_t slot) {
    return entry.SkillNames[slot].empty() ? "line " + std::to_string(slot + 1)
                                          : std::string(entry.SkillNames[slot]);
}

} // namespace

// Numbers the classes through all realms in the order of AllRealms: if the realms before hold 15
// classes, position 2 becomes 17. The position is not checked, and changing the order of realms or
// classes changes the numbers.
int classNumber(Realm realm, std::int16_t position) {
    int number = position;
    for (Realm before : AllRealms) {
        if (before == realm)
            break;
        number += static_cast<int>(realmClasses(before).size());
    }
    return number;
}

// The reverse of classNumber: takes off each realm's count until the rest falls inside one. A
// negative number or one past the last class gives nothing.
std::optional<PlanSnapshot> classOfNumber(int number) {
    if (number < 0)
        return std::nullopt;
    for (Realm realm : AllRealms) {
        const int count = static_cast<int>(realmClasses(realm).size());
        if (number < count) {
            PlanSnapshot plan;
            plan.realm = realm;
            plan.classPosition = static_cast<std::int16_t>(number);
            return plan;
        }
        number -= count;
    }
    return std::nullopt;
}

// Null for a position outside the realm's list, so callers must test the result before using it.
const ClassEntry *classAt(Realm realm, std::int16_t position) {
    const auto classes = realmClasses(realm);
    if (position < 0 || static_cast<std::size_t>(position) >= classes.size())
        return nullptr;
    return &classes[static_cast<std::size_t>(position)];
}

std::optional<Realm> realmOfName(std::string_view name) {
    for (Realm realm : AllRealms)
        if (realmName(realm) == name)
            return realm;
    return std::nullopt;
}

std::optional<int> valueOfText(std::string_view text) {
    // Refusing a leading zero rules out "0" as well as a second spelling such as "07".
    if (text.empty() || text.size() > 2 || text.front() == '0')
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end is compared to
    // refuse "5x". It also reads a minus sign, and the lower bound refuses "-5".
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > MaxValue)
        return std::nullopt;
    return value;
}

std::optional<Currency> levelOfText(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A point needs digits after it, so "40." is refused. The limits on length also keep the sum
    // below from overflowing.
    if (whole.empty() || whole.size() > 2 || !digits(whole) || fraction.size() > 4 ||
        !digits(fraction) || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    std::int64_t raw = 0;
    for (char c : whole)
        raw = raw * 10 + (c - '0');
    // For "40.5" the whole part gives 40 times the scale of 10000, 400000; the 5 then counts 1000
    // each, which makes 405000.
    raw *= Currency::Scale;
    std::int64_t scale = Currency::Scale;
    for (char c : fraction) {
        scale /= 10;
        raw += (c - '0') * scale;
    }
    // "40.50" and "40.5" reach the same raw value here, so only a comparison with the written form
    // can tell them apart.
    const Currency level = Currency::fromRaw(raw);
    // One way of writing each level, the level box's own.
    if (level.toText() != text)
        return std::nullopt;
    return level;
}

std::optional<std::string> problem(const PlanSnapshot &plan) {
    // The class comes first because the checks on the lines need its skill names.
    const ClassEntry *entry = classAt(plan.realm, plan.classPosition);
    if (!entry)
        return "The plan names no class of " + std::string(realmName(plan.realm)) + ".";
    const PlanState &state = plan.plan;
    // Nothing means the text is not valid UTF-8, which is refused like one that is too long.
    const auto textLength = utf8Length(state.levelText);
    if (!textLength || *textLength > MaxLevelTextLength)
        return std::string("The plan's level text is not one the level box can hold.");
    if (!(state.level > LevelAbove && state.level < LevelBelow))
        return "The level " + state.level.toText() +
               " is not one the planner reaches (above 4 and below 50.5).";
    if (state.points < 0)
        return std::string("The plan has negative points.");
    if (state.points > MaxPoints)
        return "The plan has " + std::to_string(state.points) +
               " points, more than any climb grants.";
    for (std::size_t slot = 0; slot < state.values.size(); ++slot) {
        const std::string name = lineName(*entry, slot);
        // Every later check in this loop reads the number, so an unreadable value has to leave
        // first. Unused slots are checked too: they must stand at 1 and be active.
        const auto value = valueOfText(state.values[slot]);
        if (!value)
            return "The value of " + name + " is not a whole number from 1 to " +
                   std::to_string(MaxValue) + ".";
        if (entry->SkillNames[slot].empty() && (*value != 1 || !state.active[slot]))
            return "The plan changes " + name + ", which " + std::string(entry->ClassName) +
                   " does not use.";
        if (!state.active[slot] && *value != 1)
            return name + " is omitted but stands at " + std::to_string(*value) +
                   "; an omitted line stands at 1.";
        // Off the steps, lines may stay above the cap of a level reached on the way down.
        if (onTheSteps(state.level) && *value > std::max(1, valueCap(state.level)))
            return name + " stands at " + std::to_string(*value) + ", above what level " +
                   state.level.toText() + " allows (" + std::to_string(valueCap(state.level)) +
                   ").";
        if (state.entryOpen && *value != 1)
            return "The level entry is open, so every line stands at 1; " + name + " stands at " +
                   std::to_string(*value) + ".";
    }
    // The loop has already made sure that every line stands at 1 when the entry is open; level and
    // points complete the fresh plan.
    if (state.entryOpen && (state.level != Five || state.points != 14))
        return std::string("The level entry is open only on a fresh plan: level 5 and 14 points.");
    return std::nullopt;
}

// Sets every slot's tip from its active flag alone, so the flags must be final before the call.
void giveOpenedTips(PlanState &state) {
    for (std::size_t slot = 0; slot < state.tips.size(); ++slot)
        state.tips[slot] =
            state.active[slot] ? PlanView::FrameTip::Omit : PlanView::FrameTip::Activate;
}

// The length of the text in UTF-16 units, or nothing if any part is not valid UTF-8. An empty text
// has length 0.
std::optional<std::size_t> utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 0xC3 shifted by 5 is 6, so two bytes. A
        // continuation byte in this place matches none and gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x06 ? 2
                                   : (lead >> 4) == 0x0E ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // The mask keeps the bits that belong to the character: five for length 2, four for 3,
        // three for 4. The bytes 0xC3 0xA9 give 3, then 3 times 64 plus 0x29, which is 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x02)
                return std::nullopt;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length and holds the smallest code that needs it: 0xC0 0x80
        // decodes to 0, below 0x80, and is refused.
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        // The level box counts in UTF-16 units, as Qt's text does.
        count += code > 0xFFFF ? 2 : 1;
        i += length;
    }
    return count;
}

} // namespace planrules

#pragma once

#include "plansnapshot.h"

#include <optional>
#include <string>
#include <string_view>

// What a kept plan must be for the planner to open it: a state its rules can reach. The
// readers of codes and files check every plan here before anything reaches the screen.
namespace planrules {

constexpr int ClassCount = 33;
// A level kept in a plan lies strictly between these: a typed level taken over on the way
// down can pass below 5, and one taken over on the way up can pass 50.
constexpr Currency LevelAbove = Currency::fromWhole(4);
constexpr Currency LevelBelow = Currency::fromRaw(505000);
constexpr int MaxPoints = 4095;
constexpr int MaxValue = 50;
// The level box takes at most this many characters.
constexpr std::size_t MaxLevelTextLength = 32767;

// The classes numbered 0 to 32 through the three realms' lists in order.
int classNumber(Realm realm, std::int16_t position);
std::optional<PlanSnapshot> classOfNumber(int number);
// The class at a realm's list position, or nullptr.
const ClassEntry *classAt(Realm realm, std::int16_t position);
std::optional<Realm> realmOfName(std::string_view name);

// A line's value as the value label shows it: "1" to "50", no sign, no leading zero.
std::optional<int> valueOfText(std::string_view text);
// A level as a plan writes it: the level text form, at most four decimals.
std::optional<Currency> levelOfText(std::string_view text);

// Why the plan is not one the rules can reach, or nothing when it is.
std::optional<std::string> problem(const PlanSnapshot &plan);

// An opened plan's frames carry the hints a class change and the toggles leave on them.
void giveOpenedTips(PlanState &state);

// Counts the characters of UTF-8 text; nothing when it is not valid UTF-8.
std::optional<std::size_t> utf8Length(std::string_view text);

} // namespace planrules

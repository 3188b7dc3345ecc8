#pragma once

#include "milestones.h"
#include "plansnapshot.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Plan codes: one short line of letters, digits, "-" and "_" that names a whole plan, for
// chat, forums and addresses. The layout is described in docs/plan-formats.md.
namespace plancode {

// A plan alone; a plan with milestones has a longer code of its own.
constexpr std::size_t MaxLength = 32;
constexpr std::size_t MaxLengthWithMilestones = 200;

struct Reading {
    Reading(std::optional<PlanSnapshot> opened = std::nullopt, std::string refusal = {},
            Milestones kept = {})
        : plan(std::move(opened))
        , problem(std::move(refusal))
        , milestones(std::move(kept)) {}

    std::optional<PlanSnapshot> plan;
    // Why there is no plan, in words for the user.
    std::string problem;
    // The plan's milestones, none for a plan that has none.
    Milestones milestones;
};

// The plan's code, or nothing when the plan does not fit in one (a long level text of its
// own); such a plan still goes into a file.
std::optional<std::string> write(const PlanSnapshot &plan);
// The code of a plan with its milestones: the plan's own code when it has none, else a longer
// one, or nothing when they do not fit in MaxLengthWithMilestones characters.
std::optional<std::string> write(const PlanSnapshot &plan, const Milestones &milestones);
// The plan a code names with its milestones, all checked against the rules, or the reason it
// is refused.
Reading read(std::string_view code);

// A finder looks no further into a text than this: a code in a chat line, a plan's summary or
// a link stands well within it, and a huge clipboard costs no more than a short one.
constexpr std::size_t MaxSearched = 64 * 1024;
// The plan of the code that stands somewhere in a text a person copied or typed: alone, in a
// chat line ("my armsman: PW1…"), on a summary's last line, in a link (".../#PW1…",
// "?plan=PW1…"). Several copies of one code are one code; two different plans are refused,
// as is a text whose codes are all damaged (with the reason for one of them). Nothing when no
// word of the text even begins like a code.
std::optional<Reading> find(std::string_view text);

} // namespace plancode

#pragma once

#include "plansnapshot.h"

#include <optional>
#include <string>
#include <string_view>

// Plan codes: one short line of letters, digits, "-" and "_" that names a whole plan, for
// chat, forums and addresses. The layout is described in docs/plan-formats.md.
namespace plancode {

constexpr std::size_t MaxLength = 32;

struct Reading {
    std::optional<PlanSnapshot> plan;
    // Why there is no plan, in words for the user.
    std::string problem;
};

// The plan's code, or nothing when the plan does not fit in one (a long level text of its
// own); such a plan still goes into a file.
std::optional<std::string> write(const PlanSnapshot &plan);
// The plan a code names, checked against the rules, or the reason it is refused.
Reading read(std::string_view code);

} // namespace plancode

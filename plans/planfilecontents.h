#pragma once

#include "milestones.h"
#include "plancode.h"
#include "plansnapshot.h"

#include <cstdint>
#include <string>
#include <string_view>

// Plan files: UTF-8 JSON a person can read, with the class and the lines by name. The layout
// is described in docs/plan-formats.md. What a file holds, in plain C++ for every face; the
// desktop's reading and writing of paths is in planfile.h.
namespace planfile {

constexpr const char *Extension = ".planwick";
// No plan file comes near this; a larger file is refused before it is read.
constexpr std::int64_t MaxBytes = 1024 * 1024;

// A plan without milestones is written in the first format, as it always was; with milestones,
// in the second, which keeps them in a list of their own.
std::string contents(const PlanSnapshot &plan, const Milestones &milestones = {});
// The plan with its milestones (none from a file of the first format), or the refusal.
plancode::Reading readContents(std::string_view json);

} // namespace planfile

#pragma once

#include "plansnapshot.h"

#include <string>

// The plan as plain text for a forum or a chat: realm, class, level, points left, each line
// with its value, and on the last line the plan code, so that a reader can open it.
namespace plantext {

std::string summary(const PlanSnapshot &plan);

} // namespace plantext

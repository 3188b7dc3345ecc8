#pragma once

#include "plansnapshot.h"

#include <string>
#include <string_view>

// The plan as plain text for a forum or a chat: realm, class, level, points left, each line
// with its value, and on the last line the plan code, so that a reader can open it.
namespace plantext {

// shown, when given, is applied to the texts that come from outside the planner (the level
// box's own text): a terminal needs them made safe, the clipboard takes them as they are.
std::string summary(const PlanSnapshot &plan, std::string (*shown)(std::string_view) = nullptr);

// Text from outside (a level text, a name read from a file, a path) as it may be written to a
// terminal: control characters (C0, DEL, C1) and bytes that are not UTF-8 show as escapes
// ("\n", "\x1b", "\u009b") and a backslash as "\\", so that no text moves the cursor, clears
// the screen, retitles the window, hides what follows or is cut short at a NUL.
std::string forTerminal(std::string_view text);

} // namespace plantext

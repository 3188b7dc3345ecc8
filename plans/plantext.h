#pragma once

#include "milestones.h"
#include "plansnapshot.h"

#include <string>
#include <string_view>

// The plan as plain text for a forum or a chat: realm, class, level, points left, each line
// with its value, and on the last line the plan code, so that a reader can open it. A plan with
// milestones lists them first as training steps, one line a step.
namespace plantext {

// shown, when given, is applied to the texts that come from outside the planner (the level
// box's own text): a terminal needs them made safe, the clipboard takes them as they are.
std::string summary(const PlanSnapshot &plan, std::string (*shown)(std::string_view) = nullptr);
// The road to the plan, then the plan as above with the code of both ("Training steps:" after
// the heading, one line a step). A plan without milestones gives exactly the summary above; a
// plan whose milestones make the code too long ends on its own code, saying so.
std::string summary(const PlanSnapshot &plan, const Milestones &milestones,
                    std::string (*shown)(std::string_view) = nullptr);
// The milestones as training steps, one line a step in level order: what to train at its
// level, skill by skill from the milestone before (from a fresh plan for the first), then what
// that training costs and the points left unspent there:
//   Level 20: Parry 1 → 10, Slashing 1 → 15 (173 points spent, 12 left)
// A lowered line gives points back ("Parry 10 → 3 (49 points back, 150 left)"); a step to
// another class names it ("Level 30, as Berserker (Midgard): Battlesongs 5 → Left Axe 20, …")
// and a slot that holds another skill names both. Empty for a plan without milestones.
std::string road(const Milestones &milestones, const PlanSnapshot &plan);

// Text from outside (a level text, a name read from a file, a path) as it may be written to a
// terminal: control characters (C0, DEL, C1) and bytes that are not UTF-8 show as escapes
// ("\n", "\x1b", "\u009b") and a backslash as "\\", so that no text moves the cursor, clears
// the screen, retitles the window, hides what follows or is cut short at a NUL.
std::string forTerminal(std::string_view text);

} // namespace plantext

#pragma once

#include "plancode.h"
#include "plandocument.h"
#include "plansnapshot.h"

#include <optional>
#include <string>
#include <string_view>

// What keeping and sharing a plan says to the user, the same from every face: the names of its
// steps and boxes, and the refusals that belong to no one reader.
namespace plankeeping {

constexpr std::string_view OpenTitle = "Open Plan";
constexpr std::string_view SaveTitle = "Save Plan As";
constexpr std::string_view CopyTitle = "Copy Plan Code";
constexpr std::string_view PasteTitle = "Paste Plan Code";
constexpr std::string_view MilestonesTitle = "Milestones";
constexpr std::string_view CompareTitle = "Compare With";

// Copy Plan Code's refusal of a plan that has no code.
constexpr std::string_view NoCode =
    "This plan's level text is too long for a plan code. Save the plan as a file to keep it.";
// Its refusal of a plan whose milestones make the code too long.
constexpr std::string_view NoCodeWithMilestones =
    "This plan and its milestones are too long for a plan code. Save the plan as a file to keep "
    "them.";

// The code of the document's plan with its milestones (the plan's own code when it has none),
// for Copy Plan Code and a page's link; nothing when there is none, and then noCode says why.
std::optional<std::string> code(const PlanDocument &document);
std::string_view noCode(const PlanDocument &document);

// Opens what a reader of codes or files gave, the plan with its milestones, as one step under
// the name given; the refusal to show, or an empty text when it opened. A plan that is already
// on screen with the same milestones opens as no step.
std::string open(PlanDocument &document, const plancode::Reading &reading, const std::string &step);

// The plan of the code in a pasted text, or why there is none: an empty clipboard, a text with
// no code in it, or the code's own refusal.
plancode::Reading pasted(std::string_view text);

// The name Save Plan As suggests for a plan's file: its class and level, "Armsman 10.planwick".
std::string suggestedFileName(const PlanSnapshot &plan);

} // namespace plankeeping

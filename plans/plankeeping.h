#pragma once

#include "plancode.h"

#include <string_view>

// What keeping and sharing a plan says to the user, the same from every face: the names of its
// steps and boxes, and the refusals that belong to no one reader.
namespace plankeeping {

constexpr std::string_view OpenTitle = "Open Plan";
constexpr std::string_view SaveTitle = "Save Plan As";
constexpr std::string_view CopyTitle = "Copy Plan Code";
constexpr std::string_view PasteTitle = "Paste Plan Code";

// Copy Plan Code's refusal of a plan that has no code.
constexpr std::string_view NoCode =
    "This plan's level text is too long for a plan code. Save the plan as a file to keep it.";

// The plan of the code in a pasted text, or why there is none: an empty clipboard, a text with
// no code in it, or the code's own refusal.
plancode::Reading pasted(std::string_view text);

} // namespace plankeeping

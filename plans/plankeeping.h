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

// The plan of the code in a pasted text, or why there is none: an empty clipboard, a text with
// no code in it, or the code's own refusal.
plancode::Reading pasted(std::string_view text);

} // namespace plankeeping

#include "plankeeping.h"

#include <algorithm>

namespace plankeeping {

plancode::Reading pasted(std::string_view text) {
    if (std::optional<plancode::Reading> found = plancode::find(text))
        return std::move(*found);
    const std::string_view head = text.substr(0, plancode::MaxSearched);
    // The web build's C++ library has no range algorithms yet.
    const bool blank = std::all_of(head.begin(), head.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    return {std::nullopt, blank ? "The clipboard holds no plan code."
                                : "The clipboard's text is not a Planwick plan code and holds "
                                  "none: a plan code begins with \"PW\"."};
}

} // namespace plankeeping

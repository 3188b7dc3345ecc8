/*
 * Joins the document on screen to the readers and writers of plan codes and words the answers a
 * user gets. A plan leaves through code, with noCode giving the reason when there is none; pasted
 * makes a reading from clipboard text, which open then puts into the document.
 */
#include "plankeeping.h"

#include "planfilecontents.h"
#include "planrules.h"

#include <algorithm>

namespace plankeeping {

std::optional<std::string> code(const PlanDocument &document) {
    return plancode::write(document.snapshot(), document.milestones());
}

// Tries the plan without its milestones: if that alone has a code, the milestones are what made it
// too long.
std::string_view noCode(const PlanDocument &document) {
    return document.milestones().empty() || !plancode::write(document.snapshot())
               ? NoCode
               : NoCodeWithMilestones;
}

std::string open(PlanDocument &document, const plancode::Reading &reading,
                 const std::string &step) {
    // Every reader checks the whole plan first, so what reaches the screen is complete.
    if (!reading.plan)
        return reading.problem.empty() ? std::string("This is not a plan.") : reading.problem;
    document.open(*reading.plan, reading.milestones, step);
    return {};
}

plancode::Reading pasted(std::string_view text) {
    // A code that was found but refused also returns here, with its own problem.
    if (std::optional<plancode::Reading> found = plancode::find(text))
        return std::move(*found);
    // Only this head decides between the two refusals. An empty text counts as blank, since all_of
    // is true for no characters.
    const std::string_view head = text.substr(0, plancode::MaxSearched);
    // The web build's C++ library has no range algorithms yet.
    const bool blank = std::all_of(head.begin(), head.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    return {std::nullopt, blank ? "The clipboard holds no plan code."
                                : "The clipboard's text is not a Planwick plan code and holds "
                                  "none: a plan code begins with \"PW\"."};
}

std::string suggestedFileName(const PlanSnapshot &plan) {
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    std::string name = entry ? std::string(entry->ClassName) : std::string();
    return name + ' ' + plan.plan.level.toText() + std::string(planfile::Extension);
}

} // namespace plankeeping

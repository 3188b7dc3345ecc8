#include "plantext.h"

#include "plancode.h"
#include "planrules.h"

namespace plantext {

std::string summary(const PlanSnapshot &plan) {
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    const PlanState &state = plan.plan;
    std::string text = "Planwick plan\n";
    text += "Realm: " + std::string(realmName(plan.realm)) + "\n";
    text += "Class: " + std::string(entry ? entry->ClassName : "") + "\n";
    text += "Level: " + state.level.toText();
    if (state.levelText != state.level.toText())
        text += " (the level box reads \"" + state.levelText + "\")";
    text += "\nPoints left: " + std::to_string(state.points) + "\n";
    for (std::size_t slot = 0; entry && slot < state.values.size(); ++slot) {
        if (entry->SkillNames[slot].empty())
            continue;
        text += std::string(entry->SkillNames[slot]) + ": " + state.values[slot];
        text += state.active[slot] ? "\n" : " (omitted)\n";
    }
    const auto code = plancode::write(plan);
    text += code ? "Plan code: " + *code + "\n"
                 : std::string("Plan code: none (the level box's text is too long for one)\n");
    return text;
}

} // namespace plantext

#include "plantext.h"

#include "plancode.h"
#include "planrules.h"

namespace plantext {

namespace {

constexpr char Hex[] = "0123456789abcdef";

// The length of the UTF-8 sequence that starts at, or 0 when none does.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    return planrules::utf8Length(text.substr(at, length)) ? length : 0;
}

} // namespace

std::string summary(const PlanSnapshot &plan, std::string (*shown)(std::string_view)) {
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    const PlanState &state = plan.plan;
    std::string text = "Planwick plan\n";
    text += "Realm: " + std::string(realmName(plan.realm)) + "\n";
    text += "Class: " + std::string(entry ? entry->ClassName : "") + "\n";
    text += "Level: " + state.level.toText();
    if (state.levelText != state.level.toText())
        text +=
            " (the level box reads \"" + (shown ? shown(state.levelText) : state.levelText) + "\")";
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

std::string forTerminal(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t length = sequenceAt(text, at);
        if (length == 0 || c < 0x20 || c == 0x7F) {
            if (c == '\n')
                safe += "\\n";
            else if (c == '\t')
                safe += "\\t";
            else if (c == '\r')
                safe += "\\r";
            else
                safe += {'\\', 'x', Hex[c >> 4], Hex[c & 0x0F]};
            ++at;
            continue;
        }
        if (c == '\\') {
            safe += "\\\\";
        } else if (c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            const auto code = static_cast<unsigned char>(text[at + 1]);
            safe += {'\\', 'u', '0', '0', Hex[code >> 4], Hex[code & 0x0F]};
        } else {
            safe.append(text.substr(at, length));
        }
        at += length;
    }
    return safe;
}

} // namespace plantext

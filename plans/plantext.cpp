/*
 * Writes a plan as plain text: a heading, the training steps when there are milestones, the plan's
 * own lines, and last its code. The steps come from the rows PlanRoad works out, compared slot by
 * slot with the row before; the plan's lines come straight from the snapshot. plancode::write may
 * give no code, so both summaries have wording for that case. Escaping for a terminal is a
 * separate function, and its signature fits the shown parameter.
 */
#include "plantext.h"

#include "plancode.h"
#include "planroad.h"
#include "planrules.h"

#include <vector>

namespace plantext {

namespace {

constexpr char Hex[] = "0123456789abcdef";

// The length of the UTF-8 sequence that starts at, or 0 when none does.
std::size_t sequenceAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits tell the length: 0xE2 shifted right by 4 is 0x0E, so 3 bytes. A
    // continuation byte such as 0x86 fits no pattern and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    // The lead byte says nothing of the bytes after it; utf8Length gives no value when they do not
    // make a valid character.
    return planrules::utf8Length(text.substr(at, length)) ? length : 0;
}

constexpr std::string_view Arrow = "\xe2\x86\x92"; // →

std::string valueText(const PlanRoad::Line &line) {
    return line.value + (line.omitted ? " (omitted)" : "");
}

// What a step trains in one slot, or nothing. Across a class change a slot is named on both
// sides when its skill is another ("Battlesongs 5 → Left Axe 20"), and listed only when either
// side stands above a fresh line's 1: a line never trained has nothing to say.
std::string trained(const PlanRoad::Line &line, const PlanRoad::Line &earlier) {
    const bool anotherSkill = !line.nameBefore.empty();
    if (!anotherSkill && line.name.empty() && earlier.name.empty())
        return {};
    if (!anotherSkill) {
        // Compares the values alone: omitting or activating a line at the same value makes no
        // entry.
        if (line.value == earlier.value)
            return {};
        return std::string(line.name) + " " + valueText(earlier) + " " + std::string(Arrow) + " " +
               valueText(line);
    }
    if (line.value == "1" && earlier.value == "1")
        return {};
    if (line.name.empty())
        return std::string(earlier.name) + " " + valueText(earlier) + " " + std::string(Arrow) +
               " no line";
    return std::string(earlier.name) + " " + valueText(earlier) + " " + std::string(Arrow) + " " +
           std::string(line.name) + " " + valueText(line);
}

// before is null for the first step. Otherwise it needs as many lines as row, since both are read
// with the same slot number.
std::string stepText(const PlanRoad::Row &row, const PlanRoad::Row *before) {
    std::string text = "Level " + row.levelText;
    if (row.classChanged)
        text +=
            ", as " + std::string(row.className) + " (" + std::string(realmName(row.realm)) + ")";
    text += ":";
    std::string lines;
    for (std::size_t slot = 0; slot < row.lines.size(); ++slot) {
        // The first step starts from a fresh plan of its class.
        PlanRoad::Line earlier{row.lines[slot].name, {}, "1", false, false, false};
        if (before)
            earlier = before->lines[slot];
        const std::string line = trained(row.lines[slot], earlier);
        if (!line.empty())
            lines += (lines.empty() ? " " : ", ") + line;
    }
    text += lines.empty() ? " no training" : lines;
    // Negative when lowered lines gave back more than raised ones took: -2 prints as "2 points
    // back".
    const int cost = row.spentSince;
    text += " (" + std::to_string(cost < 0 ? -cost : cost) +
            (cost < 0 ? " points back, " : " points spent, ") + std::to_string(row.points) +
            " left)\n";
    return text;
}

// Everything the summary says of the plan between its heading and its code.
std::string planLines(const PlanSnapshot &plan, std::string (*shown)(std::string_view)) {
    // Null when the realm's list has no such position: the class name is then left blank and the
    // loop over the skill lines does not run.
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    const PlanState &state = plan.plan;
    std::string text = "Realm: " + std::string(realmName(plan.realm)) + "\n";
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
    return text;
}

constexpr std::string_view Heading = "Planwick plan\n";
constexpr std::string_view NoCodeLine =
    "Plan code: none (the level box's text is too long for one)\n";

} // namespace

std::string road(const Milestones &milestones, const PlanSnapshot &plan) {
    const PlanRoad rows(milestones, plan);
    std::string text;
    const std::vector<PlanRoad::Row> &all = rows.rows();
    // The last row is the plan itself and makes no step: a plan at 16 with milestones at 10 and 15
    // gives two. The bound is at + 1 because size() - 1 would wrap round on an empty list.
    for (std::size_t at = 0; at + 1 < all.size(); ++at)
        text += stepText(all[at], at == 0 ? nullptr : &all[at - 1]);
    return text;
}

std::string summary(const PlanSnapshot &plan, const Milestones &milestones,
                    std::string (*shown)(std::string_view)) {
    if (milestones.empty())
        return summary(plan, shown);
    std::string text = std::string(Heading) + "Training steps:\n" + road(milestones, plan) +
                       planLines(plan, shown);
    if (const auto code = plancode::write(plan, milestones))
        return text + "Plan code: " + *code + "\n";
    // The plan alone is still worth a reader's paste, and the line says what it leaves out.
    if (const auto code = plancode::write(plan))
        return text + "Plan code: " + *code +
               " (the plan alone: its milestones make a code too long)\n";
    return text + std::string(NoCodeLine);
}

std::string summary(const PlanSnapshot &plan, std::string (*shown)(std::string_view)) {
    const auto code = plancode::write(plan);
    return std::string(Heading) + planLines(plan, shown) +
           (code ? "Plan code: " + *code + "\n" : std::string(NoCodeLine));
}

std::string forTerminal(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t length = sequenceAt(text, at);
        // Escapes one byte and moves on by one, so that reading picks up again right after a
        // broken sequence: E2 86 at the end of the text comes out as "\xe2\x86".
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
        // Doubled so that a backslash and an n in the text cannot be taken for the escape of a
        // line break.
        if (c == '\\') {
            safe += "\\\\";
        } else if (c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            // C1 characters are C2 80 to C2 9F in UTF-8, and the second byte equals the
            // character's number: C2 9B is U+009B. sequenceAt has found two bytes here, so at + 1
            // is in range.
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

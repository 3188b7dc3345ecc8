/*
 * Builds the rows of a plan's road and puts a row into words. The constructor first makes a row
 * from each milestone and from the plan on screen, each on its own, and then a second pass fills
 * in what differs from the row before. spoken reads those differences, so it needs a row that has
 * been through both passes.
 */
#include "planroad.h"

#include "planpoints.h"
#include "planrules.h"

namespace {

// An unreadable value counts as 0, below every valid one.
int wholeValue(const std::string &text) {
    return planrules::valueOfText(text).value_or(0);
}

// Fills in only what the plan itself says; spentSince and the marks on the lines are left to
// compare, and classChanged to the constructor.
PlanRoad::Row rowOf(const PlanSnapshot &plan, int milestone) {
    PlanRoad::Row row;
    row.milestone = milestone;
    row.realm = plan.realm;
    row.classPosition = plan.classPosition;
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    row.className = entry ? entry->ClassName : std::string_view();
    row.level = plan.plan.level;
    row.levelText = plan.plan.level.toText();
    row.points = plan.plan.points;
    row.spent = planpoints::spent(plan);
    for (std::size_t slot = 0; slot < row.lines.size(); ++slot) {
        PlanRoad::Line &line = row.lines[slot];
        line.name = entry ? entry->SkillNames[slot] : std::string_view();
        line.value = plan.plan.values[slot];
        line.omitted = !plan.plan.active[slot];
    }
    return row;
}

// The row a climb starts from: a fresh plan of the row's class.
PlanRoad::Row freshOf(const PlanRoad::Row &row) {
    // Spent stays at 0, so the first row's spentSince is all it has spent.
    PlanRoad::Row fresh;
    fresh.realm = row.realm;
    fresh.classPosition = row.classPosition;
    fresh.className = row.className;
    for (std::size_t slot = 0; slot < fresh.lines.size(); ++slot)
        fresh.lines[slot] = PlanRoad::Line{row.lines[slot].name, {}, "1", false, false, false};
    return fresh;
}

void compare(PlanRoad::Row &row, const PlanRoad::Row &before) {
    // Negative after a respecialisation: 120 spent after 173 gives -53.
    row.spentSince = row.spent - before.spent;
    for (std::size_t slot = 0; slot < row.lines.size(); ++slot) {
        PlanRoad::Line &line = row.lines[slot];
        const PlanRoad::Line &earlier = before.lines[slot];
        // Stays empty when the class before did not use the slot; the line is still marked
        // changed.
        if (line.name != earlier.name)
            line.nameBefore = earlier.name;
        line.changed = line.value != earlier.value || line.omitted != earlier.omitted ||
                       line.name != earlier.name;
        // Only the same skill can be respecialised: another class's skill in the slot is
        // another line, marked changed, and a slot the class does not use has nothing to lower.
        line.lowered = !line.name.empty() && line.name == earlier.name &&
                       wholeValue(line.value) < wholeValue(earlier.value);
    }
}

} // namespace

PlanRoad::PlanRoad(const Milestones &milestones, const PlanSnapshot &onScreen) {
    for (int index = 0; index < milestones.size(); ++index)
        m_rows.push_back(rowOf(milestones.at(index), index));
    // The plan on screen goes last, and -1 tells it from a milestone's index.
    m_rows.push_back(rowOf(onScreen, -1));
    for (std::size_t at = 0; at < m_rows.size(); ++at) {
        Row &row = m_rows[at];
        const bool first = at == 0;
        const Row before = first ? freshOf(row) : m_rows[at - 1];
        compare(row, before);
        // The fresh row has the first row's own class, so comparing with it would never show a
        // change; the plan on screen is used there instead.
        row.classChanged =
            first ? row.realm != onScreen.realm || row.classPosition != onScreen.classPosition
                  : row.realm != before.realm || row.classPosition != before.classPosition;
    }
}

std::string PlanRoad::spoken(const Row &row) {
    std::string text =
        (row.milestone < 0 ? "Plan on screen at level " : "Milestone at level ") + row.levelText;
    if (row.classChanged)
        text += ", as " + std::string(row.className);
    text += ": " + std::to_string(row.points) + " points left, " + std::to_string(row.spent) +
            " spent.";
    std::string lines;
    for (const Line &line : row.lines) {
        if (line.name.empty())
            continue;
        // One remark at most follows a line. Another skill comes first, and lowered goes before
        // changed because a lowered line is always marked changed too.
        std::string said = std::string(line.name) + (line.omitted ? " omitted" : " " + line.value);
        if (!line.nameBefore.empty())
            said += " (was " + std::string(line.nameBefore) + ")";
        else if (line.lowered)
            said += " (lowered)";
        else if (line.changed)
            said += " (changed)";
        lines += (lines.empty() ? " " : ", ") + said;
    }
    return text + lines;
}

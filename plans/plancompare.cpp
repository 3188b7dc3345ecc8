/*
 * Turns two plans into a finished table of rows while the comparison is constructed. Each cell's
 * text is made first, and a row differs when its two texts do, so the wording decides what counts
 * as a difference; line rows also weigh the skill names. Afterwards the overall test and the
 * spoken form only read the stored rows.
 */
#include "plancompare.h"

#include "planpoints.h"
#include "planrules.h"

#include <algorithm>

namespace {

std::string classText(const PlanSnapshot &plan) {
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    return std::string(entry ? entry->ClassName : std::string_view()) + " (" +
           std::string(realmName(plan.realm)) + ")";
}

// A level typed into the box but not yet taken is part of the plan: the next step reads it.
std::string levelText(const PlanState &state) {
    std::string text = state.level.toText();
    // The added words make two rows differ even when the taken levels agree: level 20 with "25"
    // still in the box does not read the same as a plain 20.
    if (state.levelText != text)
        text += " (the level box reads \"" + state.levelText + "\")";
    return text;
}

// The view does not own its characters and the comparison keeps it in its cells, so the skill
// names must outlive the comparison.
std::string_view skillName(const PlanSnapshot &plan, std::size_t slot) {
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    return entry ? entry->SkillNames[slot] : std::string_view();
}

// Both plans' skills when the slot holds two, so that the row says what it compares.
std::string lineLabel(std::string_view onScreen, std::string_view other) {
    if (onScreen == other)
        return std::string(onScreen);
    // The two names are known to differ here, so at most one of them is empty.
    const auto named = [](std::string_view name) {
        return name.empty() ? std::string("no line") : std::string(name);
    };
    return named(onScreen) + " / " + named(other);
}

} // namespace

PlanComparison::PlanComparison(const PlanSnapshot &onScreen, const PlanSnapshot &other) {
    const std::array<const PlanSnapshot *, 2> plans{&onScreen, &other};
    const auto row = [&](Kind kind, std::string label, auto text) {
        Row added{kind, -1, std::move(label), {}, false};
        for (std::size_t column = 0; column < plans.size(); ++column)
            added.cells[column].text = text(*plans[column]);
        added.differs = added.cells[0].text != added.cells[1].text;
        m_rows.push_back(std::move(added));
    };
    m_sameClass = onScreen.realm == other.realm && onScreen.classPosition == other.classPosition;
    row(Kind::Class, "Class", classText);
    row(Kind::Level, "Level", [](const PlanSnapshot &plan) { return levelText(plan.plan); });
    row(Kind::Points, "Points left",
        [](const PlanSnapshot &plan) { return std::to_string(plan.plan.points); });
    for (std::size_t slot = 0; slot < PlanView::SkillLines; ++slot) {
        const std::array<std::string_view, 2> names{skillName(onScreen, slot),
                                                    skillName(other, slot)};
        if (names[0].empty() && names[1].empty())
            continue;
        // Starts out as differing when the skills do, so that a 20 in one skill against a 20 in
        // another is still marked.
        Row line{Kind::Line,
                 static_cast<int>(slot),
                 lineLabel(names[0], names[1]),
                 {},
                 names[0] != names[1]};
        for (std::size_t column = 0; column < plans.size(); ++column) {
            Cell &cell = line.cells[column];
            const PlanState &state = plans[column]->plan;
            cell.name = names[column];
            cell.omitted = !state.active[slot];
            // An unused slot keeps an empty text, whatever value the plan holds there. Elsewhere
            // the suffix enters the comparison: 20 against an omitted 20 is a difference.
            if (!cell.name.empty())
                cell.text = state.values[slot] + (cell.omitted ? " (omitted)" : "");
        }
        line.differs = line.differs || line.cells[0].text != line.cells[1].text;
        m_rows.push_back(std::move(line));
    }
    row(Kind::Spent, "Points spent",
        [](const PlanSnapshot &plan) { return std::to_string(planpoints::spent(plan)); });
}

bool PlanComparison::differs() const {
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.differs; });
}

// A row labelled "Crossbows / no line" with 20 in the first plan is read as "Crossbows / no line:
// 20 on screen, no line compared, differs".
std::string PlanComparison::spoken(const Row &row) {
    const auto said = [](const Cell &cell) {
        return cell.text.empty() ? std::string("no line") : cell.text;
    };
    return row.label + ": " + said(row.cells[0]) + " on screen, " + said(row.cells[1]) +
           " compared" + (row.differs ? ", differs" : "");
}

#pragma once

#include "currency.h"
#include "milestones.h"
#include "plansnapshot.h"
#include "planview.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The road of a plan, as the milestones window and panel show it: one row per milestone in
// level order, then a last row that is the plan on screen. Each row is read against the row
// before it; the first against a fresh plan of its own class (every line at 1, none omitted),
// which is where every climb starts.
//
// A face makes the road anew from PlanDocument::milestones() and snapshot() whenever either
// changes (the document's milestones listener and its PlanView say when), and runs a row's
// Open and Remove as useraction::perform(document, UserAction::OpenMilestone or
// RemoveMilestone, row.level.raw()).
//
// Rows of different classes (a milestone of another class) are compared line by line by slot,
// as the plan's eight slots are what the road is laid out in: each row names its own class's
// skills, and a slot whose skill is not the one of the row before carries that one's name too,
// so that a face can show both. Such a slot is marked changed even when its value stayed, since
// it is another skill now.
class PlanRoad {
public:
    struct Line {
        // The skill of the row's class in this slot; empty for a slot the class does not use.
        std::string_view name;
        // The skill in this slot in the row before, when that was another one.
        std::string_view nameBefore;
        std::string value;
        bool omitted = false;
        // The value, its being omitted or the skill differs from the row before.
        bool changed = false;
        // The same skill as in the row before, lower (omitted after being raised included): a
        // respecialisation, which gives points back.
        bool lowered = false;
    };

    struct Row {
        // The milestone's place, or -1 for the plan on screen.
        int milestone = -1;
        Realm realm = Realm::Albion;
        std::int16_t classPosition = 0;
        std::string_view className;
        // Another class than the row before (the first row: than the plan on screen).
        bool classChanged = false;
        Currency level;
        // The level as the plan holds it, in the level box's form ("40.5").
        std::string levelText;
        int points = 0;
        // The points the lines have cost, and how many more than in the row before (fewer
        // after a respecialisation).
        int spent = 0;
        int spentSince = 0;
        std::array<Line, PlanView::SkillLines> lines;
    };

    PlanRoad(const Milestones &milestones, const PlanSnapshot &onScreen);

    const std::vector<Row> &rows() const { return m_rows; }

    // A row in words, for a screen reader's name of the row, the same from every face:
    // "Milestone at level 20: 12 points left, 173 spent. Crossbows 1, Parry 10 (changed), …,
    // Polearms 3 (lowered)". A row of another class than the one before names it ("…, as
    // Skald"); a slot that holds another skill than before says which ("Left Axe 10 (was
    // Battlesongs)"); the last row is "Plan on screen at level 40: …".
    static std::string spoken(const Row &row);

private:
    std::vector<Row> m_rows;
};

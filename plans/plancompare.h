#pragma once

#include "plansnapshot.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Two plans side by side, as the comparison window and panel show them: one column per plan
// (the plan on screen first), rows for the class, the level and the unspent points on top, one
// row per line slot that either class uses, and the points each plan has spent on its lines
// last, every row that differs marked.
//
// Plans of different classes are compared by slot, the eight slots being what both plans are
// laid out in; a line row then names both plans' skills ("Battlesongs / Left Axe", "Crossbows /
// no line"), and a slot whose skills differ differs even when the values are the same.
//
// A comparison is a picture of two plans and changes neither: a face makes it anew from the
// document's snapshot() whenever the plan on screen changes, and the other plan is what a
// reader gave (planfile::read or readContents for a file, plankeeping::pasted for a code or a
// link on the clipboard).
class PlanComparison {
public:
    enum class Kind { Class, Level, Points, Line, Spent };

    struct Cell {
        // What the plan holds there, in words: "Berserker (Midgard)", "40.5", "1 (omitted)",
        // "1234"; empty in a slot the plan's class does not use.
        std::string text;
        // A line row's skill in this plan's class; empty where the class does not use the slot.
        std::string_view name;
        // A line row's line is omitted in this plan.
        bool omitted = false;
    };

    struct Row {
        Kind kind = Kind::Class;
        // The line slot of a line row, else -1.
        int slot = -1;
        // What the row holds, in words: "Level", the skill when both plans' slot holds the
        // same one, both skills when they differ.
        std::string label;
        std::array<Cell, 2> cells;
        bool differs = false;
    };

    PlanComparison(const PlanSnapshot &onScreen, const PlanSnapshot &other);

    const std::vector<Row> &rows() const { return m_rows; }
    bool sameClass() const { return m_sameClass; }

    // A row in words, for a screen reader's name of the row, the same from every face:
    // "Level: 20 on screen, 25 compared, differs"; "no line" where a plan's class does not use
    // the slot.
    static std::string spoken(const Row &row);
    // Whether the plans differ at all.
    bool differs() const;

private:
    std::vector<Row> m_rows;
    bool m_sameClass = true;
};

#pragma once

#include "currency.h"

#include <string>
#include <string_view>
#include <vector>

// The built-in guide: one page per class, an index per realm and a root index, made from the
// catalogue and the plan engine's own rules, so the program has a guide with no network.
struct GuidePage {
    bool found = false;
    std::string title;
    std::string html;
};

// A page by its path under the guide's root, such as "albion/armsman.shtml"; "" and
// "index.html" are the root index, "albion/" and "albion/index.html" Albion's index.
GuidePage guidePage(std::string_view path);

// One row of a class page's table: the points the step up to the level grants and the
// unspent points at that level after a climb from 5 with nothing spent.
struct LevelRow {
    std::string level;
    int grant = 0;
    int total = 0;
};

// Computed by climbing a plan from 5 to 50, one step at a time.
std::vector<LevelRow> levelTable(Currency multiplier);

std::string escapeHtml(std::string_view text);

#pragma once

#include "catalogue.h"
#include "planstate.h"

#include <cstdint>

// A whole plan as the window shows it: the class, by its realm and its place in the realm's
// list, and the plan of that class. Files, codes and the history of steps all keep this.
struct PlanSnapshot {
    Realm realm = Realm::Albion;
    std::int16_t classPosition = 0;
    PlanState plan;

    friend bool operator==(const PlanSnapshot &, const PlanSnapshot &) = default;
};

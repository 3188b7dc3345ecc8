#pragma once

#include "plansnapshot.h"

#include <string_view>

// The points a plan has spent on its lines: what the engine charges to raise each line from 1
// to the value it stands at. Omitted lines stand at 1 and have cost nothing; the slots a class
// does not use count for nothing, whatever they hold.
namespace planpoints {

// The points a line standing at this value has cost; 0 for a value no plan reaches.
int spentOn(std::string_view value);
int spent(const PlanSnapshot &plan);

} // namespace planpoints

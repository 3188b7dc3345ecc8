#pragma once

#include <string>
#include <string_view>

class PlanDocument;

// What a user can do to the plan with the planner's controls and its milestones, whichever face
// shows them. Each is one step of the document's history, under a name that says what it did
// ("Raise Parry", "Remove Milestone at Level 20"), so that every face names its steps alike.
enum class UserAction {
    LevelUp,
    LevelDown,
    FiveLevelsUp,
    FiveLevelsDown,
    Calculate,
    Clear,
    // On the skill line whose slot is the argument.
    Raise,
    Lower,
    RaiseFive,
    LowerFive,
    ToggleLine,
    // The list position is the argument.
    ChooseRealm,
    ChooseClass,
    // Keeps the plan on screen as the milestone of its level.
    MarkMilestone,
    // On the milestone whose level, in ten-thousandths (Currency::raw(), 405000 for 40.5), is
    // the argument: a road row's level.
    RemoveMilestone,
    OpenMilestone,
};

namespace useraction {

// The step's name. `subject` is what the action is on as the face shows it: the skill line's
// name, or the list's item at the chosen position; a milestone's step names its level itself.
std::string stepName(const PlanDocument &document, UserAction action, int argument,
                     std::string_view subject);

// Runs the action as one step of the document; true when it changed the plan.
bool perform(PlanDocument &document, UserAction action, int argument = 0,
             std::string_view subject = {});

} // namespace useraction

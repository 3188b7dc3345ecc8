/*
 * Carries out what a user does as one named step of the document. perform checks the slot, has
 * stepName word the step, and then hands it either to the document's milestone calls or, wrapped
 * in a small function that calls the plan or the selection, to document.act. The name has to be
 * made before the action runs, because parts of it are read from the state the action changes.
 */
#include "useraction.h"

#include "plandocument.h"

namespace useraction {

namespace {

// Puts the subject in place of the first "%1". The pattern is searched once, before the
// replacement, so a "%1" within the subject stays as it is.
std::string named(std::string_view pattern, std::string_view subject) {
    std::string name(pattern);
    const auto at = name.find("%1");
    if (at != std::string::npos)
        name.replace(at, 2, subject);
    return name;
}

// A mark takes its level from the plan on screen and ignores the argument. For the other two the
// argument is the level in ten-thousandths: 200000 is level 20.
Currency milestoneLevel(const PlanDocument &document, UserAction action, int argument) {
    return action == UserAction::MarkMilestone ? Milestones::levelOf(document.snapshot())
                                               : Currency::fromRaw(argument);
}

} // namespace

std::string stepName(const PlanDocument &document, UserAction action, int argument,
                     std::string_view subject) {
    switch (action) {
    case UserAction::LevelUp:
        return "Level Up";
    case UserAction::LevelDown:
        return "Level Down";
    case UserAction::FiveLevelsUp:
        return "Five Levels Up";
    case UserAction::FiveLevelsDown:
        return "Five Levels Down";
    case UserAction::Calculate:
        return "Calculate";
    case UserAction::Clear:
        return "Clear";
    case UserAction::Raise:
        return named("Raise %1", subject);
    case UserAction::Lower:
        return named("Lower %1", subject);
    case UserAction::RaiseFive:
        return named("Raise %1 by Five", subject);
    case UserAction::LowerFive:
        return named("Lower %1 by Five", subject);
    case UserAction::ToggleLine: {
        // The line's state before the toggle picks the word: an active line gives "Omit", an
        // omitted one "Activate". The range is tested first so that skillActive is not asked about
        // a slot outside 0 to SkillLines - 1.
        const bool active = argument >= 0 && argument < PlanView::SkillLines &&
                            document.plan().skillActive(argument);
        return named(active ? "Omit %1" : "Activate %1", subject);
    }
    case UserAction::ChooseRealm:
    case UserAction::ChooseClass:
        return named("Choose %1", subject);
    case UserAction::MarkMilestone:
        return named("Mark Milestone at Level %1",
                     milestoneLevel(document, action, argument).toText());
    case UserAction::RemoveMilestone:
        return named("Remove Milestone at Level %1",
                     milestoneLevel(document, action, argument).toText());
    case UserAction::OpenMilestone:
        return named("Open Milestone at Level %1",
                     milestoneLevel(document, action, argument).toText());
    }
    // Reached for a value that is none of the enumerators.
    return {};
}

bool perform(PlanDocument &document, UserAction action, int argument, std::string_view subject) {
    // The actions whose argument is a slot. For others it is a list position or a level, which the
    // range check below must not turn away.
    const bool onLine = action == UserAction::Raise || action == UserAction::Lower ||
                        action == UserAction::RaiseFive || action == UserAction::LowerFive ||
                        action == UserAction::ToggleLine;
    // A face hands over what its controls give; a slot no line has is nothing to do.
    if (onLine && (argument < 0 || argument >= PlanView::SkillLines))
        return false;
    const std::string name = stepName(document, action, argument, subject);
    // The milestones' steps are the document's own: a mark or a removal leaves the plan as it
    // was, and only the milestones change.
    if (action == UserAction::MarkMilestone)
        return document.markMilestone(name);
    if (action == UserAction::RemoveMilestone)
        return document.removeMilestone(milestoneLevel(document, action, argument), name);
    if (action == UserAction::OpenMilestone)
        return document.openMilestone(milestoneLevel(document, action, argument), name);
    Plan &plan = document.plan();
    // Holds the locals by reference, so act has to call it before perform returns.
    const auto run = [&]() -> void {
        switch (action) {
        case UserAction::LevelUp:
            return plan.LevelUp();
        case UserAction::LevelDown:
            return plan.LevelDown();
        case UserAction::FiveLevelsUp:
            return plan.LevelUpFive();
        case UserAction::FiveLevelsDown:
            return plan.LevelDownFive();
        case UserAction::Calculate:
            return plan.CalculateLevel();
        case UserAction::Clear:
            return plan.ClearPlan();
        case UserAction::Raise:
            return plan.RaiseSkill(argument);
        case UserAction::Lower:
            return plan.LowerSkill(argument);
        case UserAction::RaiseFive:
            return plan.RaiseSkillFive(argument);
        case UserAction::LowerFive:
            return plan.LowerSkillFive(argument);
        case UserAction::ToggleLine:
            return plan.ToggleSkillLine(argument);
        case UserAction::ChooseRealm:
            return document.selection().chooseRealm(argument);
        case UserAction::ChooseClass:
            return document.selection().chooseClass(argument);
        // Handled above; listed here so that the switch names each enumerator and a compiler can
        // warn when a new one has no case.
        case UserAction::MarkMilestone:
        case UserAction::RemoveMilestone:
        case UserAction::OpenMilestone:
            return;
        }
    };
    return document.act(name, run);
}

} // namespace useraction

#include "catalogue.h"

#include "plan.h"

std::span<const ClassEntry> realmClasses(Realm realm) {
    switch (realm) {
    case Realm::Albion:
        return modAlbion::Classes;
    case Realm::Hibernia:
        return modHibernia::Classes;
    case Realm::Midgard:
        break;
    }
    return modMidgard::Classes;
}

std::string_view realmName(Realm realm) {
    switch (realm) {
    case Realm::Albion:
        return "Albion";
    case Realm::Hibernia:
        return "Hibernia";
    case Realm::Midgard:
        break;
    }
    return "Midgard";
}

Realm realmAtPosition(int position) {
    return position == 0 ? Realm::Albion : position == 1 ? Realm::Hibernia : Realm::Midgard;
}

Realm realmNamed(std::string_view text) {
    return text == "Albion" ? Realm::Albion : text == "Hibernia" ? Realm::Hibernia : Realm::Midgard;
}

void ApplyClass(ClassView &view, Plan &plan, Realm realm, std::int16_t position) {
    const auto classes = realmClasses(realm);
    if (position < 0 || static_cast<std::size_t>(position) >= classes.size())
        return;
    const ClassEntry &entry = classes[static_cast<std::size_t>(position)];

    // The page is asked for first and never waited for: the rest of the set-up happens
    // whatever becomes of the request.
    view.showGuidePage(entry.PagePath);
    plan.setPointsMultiplier(entry.Multiplier);
    // Every frame is written in both passes, and the visibility pass ends before the first
    // caption is written.
    for (int slot = 0; slot < PlanView::SkillLines; ++slot)
        view.setSkillFrameVisible(slot, !entry.SkillNames[slot].empty());
    for (int slot = 0; slot < PlanView::SkillLines; ++slot)
        view.setSkillFrameCaption(slot, entry.SkillNames[slot]);
}

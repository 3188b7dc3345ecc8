#include "catalogue.h"

#include <string>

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

void ApplyClass(ClassView &view, std::string_view guideBase, Realm realm, std::int16_t position) {
    const auto classes = realmClasses(realm);
    if (position < 0 || static_cast<std::size_t>(position) >= classes.size())
        return;
    const ClassEntry &entry = classes[static_cast<std::size_t>(position)];

    // The page is asked for first and never waited for: the rest of the set-up happens
    // whatever becomes of the request.
    std::string address(guideBase);
    address += entry.PagePath;
    view.navigateGuide(address);
    view.setPointsMultiplier(entry.Multiplier);
    // Every frame is written in both passes, and the visibility pass ends before the first
    // caption is written.
    for (int slot = 0; slot < 8; ++slot)
        view.setSkillFrameVisible(slot, !entry.SkillNames[slot].empty());
    for (int slot = 0; slot < 8; ++slot)
        view.setSkillFrameCaption(slot, entry.SkillNames[slot]);
}

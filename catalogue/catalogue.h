#pragma once

#include "currency.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

enum class Realm { Albion, Hibernia, Midgard };

// One class of a realm. The entries are constant for the life of the program; an empty skill
// name marks a slot the class does not use.
struct ClassEntry {
    std::string_view ClassName;
    std::string_view PagePath;
    Currency Multiplier;
    std::array<std::string_view, 8> SkillNames;
};

namespace modAlbion {
extern const std::array<ClassEntry, 12> Classes;
}
namespace modHibernia {
extern const std::array<ClassEntry, 11> Classes;
}
namespace modMidgard {
extern const std::array<ClassEntry, 10> Classes;
}

constexpr std::array<Realm, 3> AllRealms{Realm::Albion, Realm::Hibernia, Realm::Midgard};

// The realm's classes in the order of its class list: position i names entry i.
std::span<const ClassEntry> realmClasses(Realm realm);
// "Albion", "Hibernia", "Midgard", as the realm list shows them.
std::string_view realmName(Realm realm);

// What a class set-up reaches on the screen: the guide pane, the program-wide multiplier and
// the eight skill-line frames.
class ClassView {
public:
    virtual ~ClassView() = default;
    // Starts loading the page and returns at once; nothing waits for the page.
    virtual void navigateGuide(const std::string &address) = 0;
    virtual void setPointsMultiplier(Currency multiplier) = 0;
    virtual void setSkillFrameVisible(int slot, bool visible) = 0;
    virtual void setSkillFrameCaption(int slot, std::string_view caption) = 0;
};

// Puts the class at a list position of the realm into effect; a position outside the realm's
// list (negative included) does nothing at all.
void ApplyClass(ClassView &view, std::string_view guideBase, Realm realm, std::int16_t position);

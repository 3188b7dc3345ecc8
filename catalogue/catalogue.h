#pragma once

#include "currency.h"
#include "planview.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class Plan;

enum class Realm { Albion, Hibernia, Midgard };

// One class of a realm. The entries are constant for the life of the program; an empty skill
// name marks a slot the class does not use.
struct ClassEntry {
    std::string_view ClassName;
    std::string_view PagePath;
    Currency Multiplier;
    std::array<std::string_view, PlanView::SkillLines> SkillNames;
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

// The realms in the order of the realm list.
constexpr std::array<Realm, 3> AllRealms{Realm::Albion, Realm::Hibernia, Realm::Midgard};

// The realm's classes in the order of its class list: position i names entry i.
std::span<const ClassEntry> realmClasses(Realm realm);
// "Albion", "Hibernia", "Midgard", as the realm list shows them.
std::string_view realmName(Realm realm);
// The realm at a position of the realm list: any position past Hibernia's means Midgard.
Realm realmAtPosition(int position);
// The realm a realm list's text names, compared exactly: any text but the first two realms'
// names means Midgard.
Realm realmNamed(std::string_view text);

// What a class set-up reaches on the screen: the guide pane and the eight skill-line frames.
class ClassView {
public:
    virtual ~ClassView() = default;
    // Starts loading the class's page, given by its path under the guide's base, and returns
    // at once; nothing waits for the page.
    virtual void showGuidePage(std::string_view pagePath) = 0;
    virtual void setSkillFrameVisible(int slot, bool visible) = 0;
    virtual void setSkillFrameCaption(int slot, std::string_view caption) = 0;
};

// Puts the class at a list position of the realm into effect, the plan's multiplier included;
// a position outside the realm's list (negative included) does nothing at all.
void ApplyClass(ClassView &view, Plan &plan, Realm realm, std::int16_t position);

/*
 * Keeps the realm list, the class list, the class on show and the plan in step. A choice stores
 * its position and runs a handler, which clears the plan only if the position differs from the
 * last one handled. A realm change refills the class list, and that runs the class handler too.
 * Restoring goes round both handlers.
 */
#include "classselection.h"

#include "plan.h"

#include <algorithm>
#include <limits>

namespace {

// A position that does not fit 16 bits becomes -1, which ApplyClass ignores; a bare cast would
// turn 65536 into 0 and pick the first class.
std::int16_t toPosition(int position) {
    if (position < std::numeric_limits<std::int16_t>::min() ||
        position > std::numeric_limits<std::int16_t>::max())
        return -1;
    return static_cast<std::int16_t>(position);
}

} // namespace

ClassSelection::ClassSelection(SelectionView &lists, ClassView &classView, Plan &plan)
    : m_lists(lists)
    , m_classView(classView)
    , m_plan(plan) {}

void ClassSelection::StartUp() {
    setRealmPosition(0);
    // On a new object position 0 equals LastRealm, so the handler just run filled nothing and the
    // class list is still empty.
    FillClassList(Realm::Albion);
}

void ClassSelection::setRealmPosition(int position) {
    m_realmPosition = position;
    m_lists.setRealmPosition(position);
    SelectRealm();
}

void ClassSelection::setClassPosition(int position) {
    m_classPosition = position;
    m_lists.setClassPosition(position);
    SelectClass();
}

void ClassSelection::chooseRealm(int position) {
    m_realmPosition = position;
    SelectRealm();
}

void ClassSelection::chooseClass(int position) {
    m_classPosition = position;
    SelectClass();
}

std::string_view ClassSelection::realmText() const {
    if (m_realmPosition < 0 || m_realmPosition >= static_cast<int>(AllRealms.size()))
        return {};
    return realmName(AllRealms[static_cast<std::size_t>(m_realmPosition)]);
}

void ClassSelection::listClasses(Realm realm) {
    m_classNames.clear();
    m_classPosition = -1;
    m_lists.clearClassList();
    for (const ClassEntry &entry : realmClasses(realm)) {
        m_classNames.push_back(entry.ClassName);
        if (m_classPosition < 0)
            m_classPosition = 0;
        m_lists.addClass(entry.ClassName);
    }
}

void ClassSelection::FillClassList(Realm realm) {
    listClasses(realm);
    setClassPosition(0);
    // Quirk: the first class is applied once more, so a refill asks the guide pane twice for
    // its page.
    ApplyClass(m_classView, m_plan, realm, 0);
}

void ClassSelection::SelectRealm() {
    const std::int16_t position = toPosition(m_realmPosition);
    if (position != LastRealm) {
        FillClassList(realmAtPosition(position));
        // Needed even though the refill runs the class handler: that one clears only when
        // LastClass was not 0, so moving from the first class of one realm to the first of another
        // would keep the plan.
        m_plan.ClearPlan();
        m_plan.ResetSkillTips();
    }
    LastRealm = position;
}

void ClassSelection::SelectClass() {
    const std::int16_t position = toPosition(m_classPosition);
    // Quirk: the class's realm is read from the realm list's text, not from its position.
    ApplyClass(m_classView, m_plan, realmNamed(realmText()), position);
    if (position != LastClass) {
        m_plan.ClearPlan();
        m_plan.ResetSkillTips();
    }
    LastClass = position;
}

void ClassSelection::restore(Realm realm, std::int16_t classPosition) {
    const auto position = static_cast<std::int16_t>(
        std::find(AllRealms.begin(), AllRealms.end(), realm) - AllRealms.begin());
    m_realmPosition = position;
    m_lists.setRealmPosition(position);
    listClasses(realm);
    // Must follow listClasses, which leaves the position at 0.
    m_classPosition = classPosition;
    m_lists.setClassPosition(classPosition);
    LastRealm = position;
    LastClass = classPosition;
    ApplyClass(m_classView, m_plan, realm, classPosition);
}

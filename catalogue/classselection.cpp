#include "classselection.h"

#include "plan.h"

#include <algorithm>
#include <limits>

namespace {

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
    FillClassList(Realm::Albion);
}

void ClassSelection::setRealmPosition(int position) {
    m_lists.setRealmPosition(position);
    SelectRealm();
}

void ClassSelection::setClassPosition(int position) {
    m_lists.setClassPosition(position);
    SelectClass();
}

void ClassSelection::FillClassList(Realm realm) {
    m_lists.clearClassList();
    for (const ClassEntry &entry : realmClasses(realm))
        m_lists.addClass(entry.ClassName);
    setClassPosition(0);
    // The first class is applied once more, so a refill asks the guide pane twice for its page.
    ApplyClass(m_classView, m_plan, realm, 0);
}

void ClassSelection::SelectRealm() {
    const std::int16_t position = toPosition(m_lists.realmPosition());
    if (position != LastRealm) {
        FillClassList(realmAtPosition(position));
        m_plan.ClearPlan();
        m_plan.ResetSkillTips();
    }
    LastRealm = position;
}

void ClassSelection::SelectClass() {
    const std::int16_t position = toPosition(m_lists.classPosition());
    // The class's realm is read from the realm list's text, not from its position.
    ApplyClass(m_classView, m_plan, realmNamed(m_lists.realmText()), position);
    if (position != LastClass) {
        m_plan.ClearPlan();
        m_plan.ResetSkillTips();
    }
    LastClass = position;
}

void ClassSelection::restore(Realm realm, std::int16_t classPosition) {
    const auto position = static_cast<std::int16_t>(
        std::find(AllRealms.begin(), AllRealms.end(), realm) - AllRealms.begin());
    m_lists.setRealmPosition(position);
    m_lists.clearClassList();
    for (const ClassEntry &entry : realmClasses(realm))
        m_lists.addClass(entry.ClassName);
    m_lists.setClassPosition(classPosition);
    LastRealm = position;
    LastClass = classPosition;
    ApplyClass(m_classView, m_plan, realm, classPosition);
}

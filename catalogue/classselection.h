#pragma once

#include "catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Plan;

// What the selection tells the two drop-down lists. Setting a position through this interface
// is silent: ClassSelection runs the list's handler itself, at once, so that a change the
// program makes runs it exactly once, whatever the toolkit would have notified.
class SelectionView {
public:
    virtual ~SelectionView() = default;
    virtual void setRealmPosition(int position) = 0;
    virtual void clearClassList() = 0;
    // The first class added to an empty list becomes its selected one, as a list box does.
    virtual void addClass(std::string_view name) = 0;
    virtual void setClassPosition(int position) = 0;
};

// Start-up's choice of the first class and the handling of the realm and class lists. It holds
// the lists' contents and positions (nothing selected: -1) and remembers the positions last
// handled, so that handling the same position again keeps the
// plan while a real change of realm or class clears it.
class ClassSelection {
public:
    ClassSelection(SelectionView &lists, ClassView &classView, Plan &plan);

    // Start-up's part: the first realm selected (its handler sees no change) and Albion's
    // classes filled in, which applies Albion's first class twice.
    void StartUp();

    void FillClassList(Realm realm);
    // The handlers of a choice in the realm list and in the class list, also when the user
    // chooses the item already selected.
    void SelectRealm();
    void SelectClass();
    // The user's choice of a position in a list: the list moves there, then its handler runs.
    void chooseRealm(int position);
    void chooseClass(int position);

    // Puts a realm and a class in place as a plan taken earlier had them: the lists show
    // them, the class is set up and the positions count as handled, so the plan is kept.
    void restore(Realm realm, std::int16_t classPosition);

    std::int16_t lastRealm() const { return LastRealm; }
    std::int16_t lastClass() const { return LastClass; }

    int realmPosition() const { return m_realmPosition; }
    // The realm list's text: its selected item, or nothing.
    std::string_view realmText() const;
    int classPosition() const { return m_classPosition; }
    const std::vector<std::string_view> &classNames() const { return m_classNames; }

private:
    void setRealmPosition(int position);
    void setClassPosition(int position);
    void listClasses(Realm realm);

    SelectionView &m_lists;
    ClassView &m_classView;
    Plan &m_plan;
    std::int16_t LastRealm = 0;
    std::int16_t LastClass = 0;
    int m_realmPosition = -1;
    std::vector<std::string_view> m_classNames;
    int m_classPosition = -1;
};

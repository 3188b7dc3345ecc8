#pragma once

#include "catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>

class Plan;

// The two drop-down lists as the selection handling sees them. Setting a position through
// this interface is silent: ClassSelection runs the list's handler itself, at once, so that a
// change the program makes runs it exactly once, whatever the toolkit would have notified.
class SelectionView {
public:
    virtual ~SelectionView() = default;
    virtual int realmPosition() const = 0;
    virtual std::string realmText() const = 0;
    virtual void setRealmPosition(int position) = 0;
    virtual int classPosition() const = 0;
    virtual void clearClassList() = 0;
    virtual void addClass(std::string_view name) = 0;
    virtual void setClassPosition(int position) = 0;
};

// Start-up's choice of the first class and the handling of the realm and class lists. It
// remembers the positions last handled, so that handling the same position again keeps the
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

    // Puts a realm and a class in place as a plan taken earlier had them: the lists show
    // them, the class is set up and the positions count as handled, so the plan is kept.
    void restore(Realm realm, std::int16_t classPosition);

    std::int16_t lastRealm() const { return LastRealm; }
    std::int16_t lastClass() const { return LastClass; }

private:
    void setRealmPosition(int position);
    void setClassPosition(int position);

    SelectionView &m_lists;
    ClassView &m_classView;
    Plan &m_plan;
    std::int16_t LastRealm = 0;
    std::int16_t LastClass = 0;
};

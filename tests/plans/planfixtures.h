/*
 * Builds the plans that data-driven tests run on. plan() gives a fresh snapshot, locked() turns it
 * into one with a level, points and values, and the small helpers each take a snapshot by value,
 * change one aspect and return it, so calls nest and the outermost change is applied last. The add
 * functions declare the columns and fill the rows, and are meant to be called from a test's _data
 * function. One set holds plans to accept, one holds plans to refuse with the expected words, and
 * one pairs plans with milestones.
 */
#pragma once

#include "milestones.h"
#include "planrules.h"
#include "plansnapshot.h"

#include <QMetaType>
#include <QTest>

#include <vector>

// QTest::addColumn and QFETCH need the type known to Qt's meta-type system. The macro must stand
// outside any namespace and after the header that defines the type.
Q_DECLARE_METATYPE(PlanSnapshot)
Q_DECLARE_METATYPE(Milestones)

namespace fixtures {

// A plan of the class at a realm's list position, the rest as a fresh one.
inline PlanSnapshot plan(Realm realm, int position) {
    PlanSnapshot snapshot;
    snapshot.realm = realm;
    snapshot.classPosition = static_cast<std::int16_t>(position);
    planrules::giveOpenedTips(snapshot.plan);
    return snapshot;
}

// A locked plan at a level, its points, and its values by slot (0 for a line left at 1).
inline PlanSnapshot locked(Realm realm, int position, const char *level, int points,
                           std::array<int, 8> values = {}) {
    PlanSnapshot snapshot = plan(realm, position);
    snapshot.plan.entryOpen = false;
    // The result is dereferenced unchecked, so the text must be one levelOfText accepts. Levels
    // off the steps are set through atRawLevel instead.
    snapshot.plan.level = *planrules::levelOfText(level);
    snapshot.plan.levelText = level;
    // The points are narrowed to 16 bits, so a fixture must stay within that range.
    snapshot.plan.points = static_cast<std::int16_t>(points);
    // A 0 is skipped and keeps the fresh plan's value; short lists such as {30} are padded with
    // zeros. A literal "0" therefore has to be set with withValue.
    for (std::size_t slot = 0; slot < values.size(); ++slot)
        if (values[slot] > 0)
            snapshot.plan.values[slot] = std::to_string(values[slot]);
    return snapshot;
}

// Omits a line the way the rules expect: inactive and back at 1. The tips are given again last,
// once the line's new state is in place. Use withActive to switch the flag alone.
inline PlanSnapshot omitting(PlanSnapshot snapshot, std::size_t slot) {
    snapshot.plan.active[slot] = false;
    snapshot.plan.values[slot] = "1";
    planrules::giveOpenedTips(snapshot.plan);
    return snapshot;
}

// Changes the typed text alone, so it may disagree with the level the plan really has.
inline PlanSnapshot withText(PlanSnapshot snapshot, const std::string &text) {
    snapshot.plan.levelText = text;
    return snapshot;
}

// Raw units are ten-thousandths of a level: 72500 is 7.25. The text is derived from the new level,
// so wrap this in withText, not the other way round, to keep a text of its own.
inline PlanSnapshot atRawLevel(PlanSnapshot snapshot, std::int64_t raw) {
    snapshot.plan.level = Currency::fromRaw(raw);
    snapshot.plan.levelText = snapshot.plan.level.toText();
    return snapshot;
}

// Plans the rules can reach, from the plain to the odd corners.
inline void addGoodPlans() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addRow("fresh Armsman") << plan(Realm::Albion, 0);
    QTest::addRow("fresh, typed text") << withText(plan(Realm::Albion, 0), "41.5");
    QTest::addRow("fresh, typed letters") << withText(plan(Realm::Hibernia, 3), "abc");
    QTest::addRow("fresh, typed nothing") << withText(plan(Realm::Midgard, 2), "");
    QTest::addRow("fresh, lines omitted") << omitting(omitting(plan(Realm::Albion, 0), 0), 7);
    QTest::addRow("Cabalist at 20")
        << locked(Realm::Albion, 1, "20", 31, {0, 0, 0, 0, 20, 12, 3, 0});
    QTest::addRow("Berserker at 50")
        << locked(Realm::Midgard, 0, "50", 3000, {50, 50, 0, 0, 44, 17, 12, 0});
    QTest::addRow("half level 45.5") << locked(Realm::Hibernia, 0, "45.5", 12, {45, 0, 0, 0});
    QTest::addRow("omitted at 30") << omitting(locked(Realm::Albion, 0, "30", 100, {30}), 1);
    QTest::addRow("typed text kept, locked")
        << withText(locked(Realm::Albion, 0, "5", 0, {5}), "07");
    QTest::addRow("a text of its own, not digits")
        << withText(locked(Realm::Midgard, 9, "5", 14), "\xc3\xb6 lvl");
    // The value 12 stands above level 7.25 and is still accepted here, unlike the values above the
    // cap at whole and half levels in addUnreachablePlans.
    QTest::addRow("off the steps, above the cap")
        << atRawLevel(locked(Realm::Albion, 0, "7", 40, {12}), 72500);
    QTest::addRow("below 5 on the way down")
        << atRawLevel(locked(Realm::Albion, 0, "5", 2, {5}), 45000);
    // 50.4999 is one raw unit below the 50.5 that addUnreachablePlans expects to be refused, so
    // the two rows fix the upper bound from both sides.
    QTest::addRow("past 50 on the way up")
        << atRawLevel(locked(Realm::Albion, 0, "50", 75), 504999);
    QTest::addRow("most points") << locked(Realm::Albion, 0, "50", planrules::MaxPoints);
    QTest::addRow("at the cap of level 40") << locked(Realm::Albion, 0, "40", 14, {40});
    QTest::addRow("a text of its own, the longest a code's length field holds")
        << withText(plan(Realm::Midgard, 1), "123456789012345");
    // Gives every class number a row with a value in each line the class has, from 40 in slot 0,
    // the cap at level 40.5, down to 33 in slot 7. Slots without a skill name keep their fresh
    // value. The number in the row's name keeps the names distinct.
    for (int number = 0; number < planrules::ClassCount; ++number) {
        PlanSnapshot every = *planrules::classOfNumber(number);
        const ClassEntry &entry = *planrules::classAt(every.realm, every.classPosition);
        every = locked(every.realm, every.classPosition, "40.5", 77);
        for (std::size_t slot = 0; slot < 8; ++slot)
            if (!entry.SkillNames[slot].empty())
                every.plan.values[slot] = std::to_string(40 - static_cast<int>(slot));
        QTest::addRow("class %d, %s", number, std::string(entry.ClassName).c_str()) << every;
    }
}

inline PlanSnapshot withValue(PlanSnapshot snapshot, std::size_t slot, const char *value) {
    snapshot.plan.values[slot] = value;
    return snapshot;
}

// Leaves the value and the tips as they were, which is how an omitted line can still stand at 3 in
// the rows below.
inline PlanSnapshot withActive(PlanSnapshot snapshot, std::size_t slot, bool active) {
    snapshot.plan.active[slot] = active;
    return snapshot;
}

// Reopens the entry but keeps level, points and values, giving a mix that the fresh plan's rules
// must refuse.
inline PlanSnapshot opened(PlanSnapshot snapshot) {
    snapshot.plan.entryOpen = true;
    return snapshot;
}

// Plans no sequence of clicks reaches, each with the words its refusal must contain.
inline void addUnreachablePlans() {
    // The reason is a fragment of the message, so a plan refused for a different cause does not
    // pass unnoticed.
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<QString>("reason");
    QTest::addRow("level 4") << atRawLevel(locked(Realm::Albion, 0, "5", 14), 40000) << "level 4";
    QTest::addRow("level 50.5") << atRawLevel(locked(Realm::Albion, 0, "50", 14), 505000)
                                << "level 50.5";
    QTest::addRow("value above the cap")
        << locked(Realm::Albion, 0, "20", 14, {21}) << "above what level 20 allows";
    QTest::addRow("value above the cap of a half level")
        << locked(Realm::Albion, 0, "40.5", 14, {41}) << "allows (40)";
    QTest::addRow("value 0") << withValue(locked(Realm::Albion, 0, "20", 14), 0, "0")
                             << "not a whole number";
    // At level 50 the value 51 is also above the cap, yet the expected words are those for a
    // malformed value, so that check has to speak first.
    QTest::addRow("value 51") << withValue(locked(Realm::Albion, 0, "50", 14), 0, "51")
                              << "not a whole number";
    QTest::addRow("omitted above 1")
        << withActive(locked(Realm::Albion, 0, "20", 14, {3}), 0, false) << "omitted";
    QTest::addRow("value above the cap of level 40")
        << locked(Realm::Albion, 0, "40", 14, {41}) << "above what level 40 allows (40)";
    QTest::addRow("open entry, 13 points")
        << opened(locked(Realm::Albion, 0, "5", 13)) << "fresh plan";
    // The points add up here, 14 plus 12 for level 6, so the level alone is what spoils the open
    // entry.
    QTest::addRow("open entry, climbed")
        << opened(locked(Realm::Albion, 0, "6", 26)) << "fresh plan";
    // Raising one line to 2 costs 2 of the 14 points, so the sum is right and only the raised line
    // gives the plan away.
    QTest::addRow("open entry, raised")
        << opened(locked(Realm::Albion, 0, "5", 12, {2})) << "every line stands at 1";
}

// Puts the plans in the order listed; the lists below run upwards by level.
inline Milestones milestonesOf(const std::vector<PlanSnapshot> &plans) {
    Milestones milestones;
    for (const PlanSnapshot &plan : plans)
        milestones.put(plan);
    return milestones;
}

// Plans with milestones that codes and files keep, each milestone a plan the rules can reach.
inline void addPlansWithMilestones() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<Milestones>("milestones");
    const PlanSnapshot armsman50 = locked(Realm::Albion, 0, "50", 40, {50, 45, 0, 0, 44, 30});
    QTest::addRow("one milestone")
        << armsman50 << milestonesOf({locked(Realm::Albion, 0, "20", 31, {20, 7})});
    QTest::addRow("four milestones, 20 to 50")
        << armsman50
        << milestonesOf({locked(Realm::Albion, 0, "20", 31, {20, 7}),
                         locked(Realm::Albion, 0, "30", 12, {30, 15, 0, 0, 5}),
                         locked(Realm::Albion, 0, "40", 3, {40, 25, 0, 0, 20, 2}), armsman50});
    QTest::addRow("the fresh plan as a milestone")
        << locked(Realm::Albion, 0, "6", 26) << milestonesOf({plan(Realm::Albion, 0)});
    // The last milestone shares class, level and values with the current plan but has 99 points
    // instead of 100, so the two must be kept apart.
    QTest::addRow("milestones of other classes")
        << locked(Realm::Midgard, 0, "30", 100, {10, 5, 0, 0, 7})
        << milestonesOf({locked(Realm::Midgard, 6, "20", 40, {10, 5, 0, 0, 3}),
                         locked(Realm::Hibernia, 6, "25", 7, {3, 2, 2, 0, 25}),
                         locked(Realm::Midgard, 0, "30", 99, {10, 5, 0, 0, 7})});
    QTest::addRow("omitted lines and a text of its own")
        << withText(omitting(locked(Realm::Albion, 0, "30", 100, {30}), 1), "31")
        << milestonesOf(
               {withText(omitting(locked(Realm::Albion, 0, "10", 40, {10}), 7), "\xc3\xb6 lvl"),
                withText(locked(Realm::Albion, 0, "20", 50), "12345678901")});
    QTest::addRow("half levels and a level off the steps")
        << locked(Realm::Hibernia, 0, "45.5", 12, {45})
        << milestonesOf({atRawLevel(locked(Realm::Hibernia, 0, "7", 40, {7}), 72500),
                         locked(Realm::Hibernia, 0, "40.5", 3, {40}),
                         locked(Realm::Hibernia, 0, "45", 3, {45})});
    // The current plan equals the first milestone and lies below the second, so a milestone may be
    // ahead of the plan it is stored with.
    QTest::addRow("a plan below its milestones")
        << locked(Realm::Albion, 0, "10", 60, {0, 5})
        << milestonesOf({locked(Realm::Albion, 0, "10", 60, {0, 5}),
                         locked(Realm::Albion, 0, "20", 100, {0, 10})});
}

} // namespace fixtures

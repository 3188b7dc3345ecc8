/*
 * Checks the class catalogue from three sides: its entries one by one against a separate table,
 * the rules and totals that hold across the realms, and what ApplyClass() does with an entry. For
 * the last part a RecordingClassView stands in for the window and logs the calls it receives,
 * while a Plan takes the points multiplier. The tests share only the constant ExpectedClasses
 * table, so their order does not matter. A change to the catalogue has to be matched in that table
 * and in the literal counts.
 */
#include "catalogue.h"
#include "numbertext.h"
#include "plan.h"

#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Records a class set-up's effects in the order they happen.
struct RecordingClassView : ClassView {
    // The two arrays below start as false and empty, so a slot cleared by the class set-up looks
    // the same there as one never touched. Only the log shows that the call was made.
    std::vector<std::string> log;
    std::array<bool, 8> visible{};
    std::array<std::string, 8> captions{};

    void showGuidePage(std::string_view path) override {
        log.push_back("page " + std::string(path));
    }
    void setSkillFrameVisible(int slot, bool v) override {
        // at() throws for a slot outside 0 to 7, so a bad slot stops the test instead of writing
        // past the array.
        visible.at(slot) = v;
        log.push_back("visible " + std::to_string(slot));
    }
    void setSkillFrameCaption(int slot, std::string_view c) override {
        captions.at(slot) = std::string(c);
        log.push_back("caption " + std::to_string(slot));
    }
};

// Lower-cases byte by byte, for building page paths. The step through unsigned char is needed
// because tolower() is undefined for negative values other than EOF.
std::string lower(std::string_view s) {
    std::string l(s);
    for (char &c : l)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

// Written out on its own from the class tables of the design, not from the catalogue's code,
// so that a slip in either shows as a difference.
struct Expected {
    const char *realm;
    // Counted from 0 within the realm, so Bard is 0 in Hibernia although it is the thirteenth row.
    int position;
    const char *name;
    const char *page;
    const char *multiplier;
    // The index is the slot, so the place of an empty string matters: it says that this slot has
    // no skill. Cabalist uses slots 4, 5 and 6 only.
    std::array<const char *, 8> skills;
};

// clang-format off
const Expected ExpectedClasses[] = {
    {"Albion", 0, "Armsman", "albion/armsman.shtml", "2", {"Crossbows", "Parry", "Thrusting", "Two Handed", "Slashing", "Crushing", "Shields", "Polearms"}},
    {"Albion", 1, "Cabalist", "albion/cabalist.shtml", "1", {"", "", "", "", "Matter", "Body Destruction", "Spirit Animation", ""}},
    {"Albion", 2, "Cleric", "albion/cleric.shtml", "1", {"", "", "", "", "Rejuvenation", "Enhance", "Smiting", ""}},
    {"Albion", 3, "Friar", "albion/friar.shtml", "1.5", {"Rejuvenation", "Enhance", "", "", "Quarterstaves", "Parry", "", ""}},
    {"Albion", 4, "Infiltrator", "albion/infiltrator.shtml", "2.5", {"Stealth", "Dual Wield", "Envenom", "", "Thrusting", "Slashing", "Critical Strike", ""}},
    {"Albion", 5, "Mercenary", "albion/mercenary.shtml", "2", {"Dual Wield", "Shields", "Parry", "", "Slashing", "Crushing", "Thrusting", ""}},
    {"Albion", 6, "Minstrel", "albion/minstrel.shtml", "1.5", {"Instruments", "Stealth", "", "", "Slashing", "Thrusting", "", ""}},
    {"Albion", 7, "Paladin", "albion/paladin.shtml", "2", {"Chants", "Shields", "Parry", "", "Slashing", "Crushing", "Thrusting", "Two Handed"}},
    {"Albion", 8, "Scout", "albion/scout.shtml", "2", {"Stealth", "Shields", "", "", "Long Bow", "Thrusting", "Slashing", ""}},
    {"Albion", 9, "Sorceror", "albion/sorceror.shtml", "1", {"", "", "", "", "Matter", "Body Destruction", "Mind Twisting", ""}},
    {"Albion", 10, "Theurgist", "albion/theurgist.shtml", "1", {"", "", "", "", "Path of Earth", "Path of Ice", "Path of Air", ""}},
    {"Albion", 11, "Wizard", "albion/wizard.shtml", "1", {"", "", "", "", "Path of Earth", "Path of Ice", "Path of Fire", ""}},
    {"Hibernia", 0, "Bard", "hibernia/bard.shtml", "1.5", {"Blades", "Blunt", "", "", "Nurture", "Regrowth", "Music", ""}},
    {"Hibernia", 1, "Blademaster", "hibernia/blademaster.shtml", "2", {"Celtic Dual", "Parry", "Shields", "", "Blades", "Blunt", "Piercing", ""}},
    {"Hibernia", 2, "Champion", "hibernia/champion.shtml", "2", {"Valor", "Parry", "Shields", "", "Blades", "Blunt", "Piercing", "Large Weapons"}},
    {"Hibernia", 3, "Druid", "hibernia/druid.shtml", "1", {"", "", "", "", "Nurture", "Regrowth", "Nature Affinity", ""}},
    {"Hibernia", 4, "Eldritch", "hibernia/eldritch.shtml", "1", {"", "", "", "", "Way of the Sun", "Way of the Moon", "Way of the Eclipse", ""}},
    {"Hibernia", 5, "Enchanter", "hibernia/enchanter.shtml", "1", {"", "", "", "", "Way of the Sun", "Way of the Moon", "Enchantments", ""}},
    {"Hibernia", 6, "Hero", "hibernia/hero.shtml", "2", {"Parry", "Shields", "Piercing", "", "Celtic Spears", "Large Weapons", "Blades", "Blunt"}},
    {"Hibernia", 7, "Mentalist", "hibernia/mentalist.shtml", "1", {"", "", "", "", "Way of the Sun", "Way of the Moon", "Mentalism", ""}},
    {"Hibernia", 8, "Nightshade", "hibernia/nightshade.shtml", "2.2", {"Celtic Dual", "Stealth", "Envenom", "", "Blades", "Piercing", "Critical Strike", ""}},
    {"Hibernia", 9, "Ranger", "hibernia/ranger.shtml", "2", {"Celtic Dual", "Pathfinding", "Stealth", "", "Recurved Bows", "Blades", "Piercing", ""}},
    {"Hibernia", 10, "Warden", "hibernia/warden.shtml", "1.5", {"Nurture", "Regrowth", "", "", "Blades", "Blunt", "Parry", ""}},
    {"Midgard", 0, "Berserker", "midgard/berserker.shtml", "2", {"Left Axe", "Parry", "", "", "Swords", "Axes", "Hammers", ""}},
    {"Midgard", 1, "Healer", "midgard/healer.shtml", "1", {"", "", "", "", "Mending", "Augmentation", "Pacification", ""}},
    {"Midgard", 2, "Hunter", "midgard/hunter.shtml", "2", {"Beastcraft", "Stealth", "", "", "Composite Bows", "Spears", "Swords", ""}},
    {"Midgard", 3, "Runemaster", "midgard/runemaster.shtml", "1", {"", "", "", "", "Darkness", "Supression", "Runecarving", ""}},
    {"Midgard", 4, "Shadowblade", "midgard/shadowblade.shtml", "2.2", {"Left Axe", "Envenom", "Stealth", "", "Swords", "Axes", "Critical Strike", ""}},
    {"Midgard", 5, "Shaman", "midgard/shaman.shtml", "1", {"", "", "", "", "Mending", "Augmentation", "Subterranean Inc.", ""}},
    {"Midgard", 6, "Skald", "midgard/skald.shtml", "1.5", {"Battlesongs", "Parry", "", "", "Swords", "Axes", "Hammers", ""}},
    {"Midgard", 7, "Spiritmaster", "midgard/spiritmaster.shtml", "1", {"", "", "", "", "Darkness", "Supression", "Summoning", ""}},
    {"Midgard", 8, "Thane", "midgard/thane.shtml", "2", {"Stormcalling", "Shields", "Parry", "", "Swords", "Axes", "Hammers", ""}},
    {"Midgard", 9, "Warrior", "midgard/warrior.shtml", "2", {"Thrown Weapons", "Shields", "Parry", "", "Swords", "Axes", "Hammers", ""}},
};
// clang-format on

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void entriesAsDesigned_data();
    void entriesAsDesigned();
    void realmKnowledge();
    void entriesAreConsistent();
    void slotAndMultiplierCounts();
    void applyClassOrderOfEffects();
    void applyClassIgnoresPositionsOutsideTheRealm_data();
    void applyClassIgnoresPositionsOutsideTheRealm();
};

void TestCatalogue::entriesAsDesigned_data() {
    QTest::addColumn<int>("row");
    // Only the row number travels through the test data; the test looks the entry up in
    // ExpectedClasses again. Realm and name together give labels such as "Albion Armsman".
    for (int row = 0; row < int(std::size(ExpectedClasses)); ++row)
        QTest::addRow("%s %s", ExpectedClasses[row].realm, ExpectedClasses[row].name) << row;
}

void TestCatalogue::entriesAsDesigned() {
    QFETCH(int, row);
    const Expected &expected = ExpectedClasses[row];
    const Realm realm = realmNamed(expected.realm);
    // realmNamed() answers Midgard for a name it does not know, so a misspelt realm in the table
    // would be compared with the wrong list. Turning the realm back into its name catches that.
    QCOMPARE(realmName(realm), std::string_view(expected.realm));
    const auto classes = realmClasses(realm);
    // A failed QVERIFY returns from the test, so the index below stays inside the list even when a
    // realm has fewer classes than the table.
    QVERIFY(std::size_t(expected.position) < classes.size());
    const ClassEntry &entry = classes[std::size_t(expected.position)];
    QCOMPARE(entry.ClassName, std::string_view(expected.name));
    QCOMPARE(entry.PagePath, std::string_view(expected.page));
    QCOMPARE(entry.Multiplier, numberOfText(expected.multiplier)->toCurrency());
    for (int slot = 0; slot < 8; ++slot)
        QCOMPARE(entry.SkillNames[slot], std::string_view(expected.skills[slot]));
}

// The realm list's knowledge: positions and texts past the first two realms mean Midgard.
void TestCatalogue::realmKnowledge() {
    // The row test looks only at positions the table names. Its 33 rows name 33 different
    // positions, so equal totals mean that no catalogue entry escapes that test.
    QCOMPARE(std::size(ExpectedClasses), std::size_t(33));
    QCOMPARE(realmClasses(Realm::Albion).size() + realmClasses(Realm::Hibernia).size() +
                 realmClasses(Realm::Midgard).size(),
             std::size_t(33));
    QCOMPARE(realmAtPosition(0), Realm::Albion);
    QCOMPARE(realmAtPosition(1), Realm::Hibernia);
    for (int position : {2, 3, -1, 32767})
        QCOMPARE(realmAtPosition(position), Realm::Midgard);
    QCOMPARE(realmNamed("Albion"), Realm::Albion);
    QCOMPARE(realmNamed("Hibernia"), Realm::Hibernia);
    // Matching is exact: another case, a trailing space or an extra character is enough to miss,
    // and a miss gives Midgard rather than an error.
    for (const char *text : {"Midgard", "albion", "Albion ", "", "Hibernia2"})
        QCOMPARE(realmNamed(text), Realm::Midgard);
}

void TestCatalogue::entriesAreConsistent() {
    QCOMPARE(realmClasses(Realm::Albion).size(), std::size_t(12));
    QCOMPARE(realmClasses(Realm::Hibernia).size(), std::size_t(11));
    QCOMPARE(realmClasses(Realm::Midgard).size(), std::size_t(10));
    std::set<std::string_view> skills;
    for (Realm realm : AllRealms) {
        // Starts empty in each realm, so the strict comparison demands ascending names, without
        // duplicates and without an empty first name. The order counts because a class is chosen
        // by its position.
        std::string_view previous;
        for (const ClassEntry &entry : realmClasses(realm)) {
            QVERIFY2(previous < entry.ClassName, entry.ClassName.data());
            previous = entry.ClassName;
            // The path follows from the two names: Albion and Armsman give "albion/armsman.shtml".
            QCOMPARE(entry.PagePath,
                     lower(realmName(realm)) + "/" + lower(entry.ClassName) + ".shtml");
            // Within one class a skill may appear once, while the outer set gathers the names of
            // all realms. Parry occurs in many classes but counts once towards the 63.
            std::set<std::string_view> own;
            for (std::string_view skill : entry.SkillNames) {
                if (skill.empty())
                    continue;
                QVERIFY2(own.insert(skill).second, skill.data());
                skills.insert(skill);
            }
        }
    }
    QCOMPARE(skills.size(), std::size_t(63));
}

void TestCatalogue::slotAndMultiplierCounts() {
    std::array<int, 8> slotUse{};
    std::map<std::int64_t, int> multipliers;
    std::map<std::string, int> patterns;
    for (Realm realm : AllRealms) {
        for (const ClassEntry &entry : realmClasses(realm)) {
            // raw() counts in ten-thousandths, so a multiplier of 1.5 has the key 15000.
            ++multipliers[entry.Multiplier.raw()];
            // The digits of the used slots in ascending order: Friar fills 0, 1, 4 and 5 and gives
            // "0145".
            std::string pattern;
            for (int slot = 0; slot < 8; ++slot)
                if (!entry.SkillNames[slot].empty()) {
                    ++slotUse[slot];
                    pattern += char('0' + slot);
                }
            ++patterns[pattern];
            // Slots 0 and 1 are used by exactly the classes above multiplier 1.
            QCOMPARE(!entry.SkillNames[0].empty(), entry.Multiplier > "1"_cy);
            QCOMPARE(!entry.SkillNames[1].empty(), entry.Multiplier > "1"_cy);
        }
    }
    // The three totals depend on each other, so a new class changes all of them. Multipliers and
    // patterns both add up to 33. Slot 6 is used 31 times because the two "0145" classes leave it
    // empty, and slot 7 four times, by three "0124567" classes and one "01234567".
    QCOMPARE(slotUse, (std::array<int, 8>{20, 20, 12, 1, 33, 33, 31, 4}));
    QCOMPARE(multipliers, (std::map<std::int64_t, int>{
                              {10000, 13}, {15000, 5}, {20000, 12}, {22000, 2}, {25000, 1}}));
    QCOMPARE(patterns, (std::map<std::string, int>{{"456", 13},
                                                   {"0145", 2},
                                                   {"01456", 6},
                                                   {"012456", 8},
                                                   {"0124567", 3},
                                                   {"01234567", 1}}));
}

void TestCatalogue::applyClassOrderOfEffects() {
    RecordingClassView view;
    Plan plan;
    ApplyClass(view, plan, Realm::Albion, 1);
    // The set-up runs in whole passes: the page, then visibility for slots 0 to 7, then captions
    // for slots 0 to 7, 17 calls in all. Slots without a skill get both calls too, so nothing of
    // an earlier class stays in them.
    std::vector<std::string> expected{"page albion/cabalist.shtml"};
    for (int slot = 0; slot < 8; ++slot)
        expected.push_back("visible " + std::to_string(slot));
    for (int slot = 0; slot < 8; ++slot)
        expected.push_back("caption " + std::to_string(slot));
    QCOMPARE(view.log, expected);
    QCOMPARE(plan.pointsMultiplier(), "1"_cy);
    QCOMPARE(view.visible,
             (std::array<bool, 8>{false, false, false, false, true, true, true, false}));
    QCOMPARE(view.captions[4], std::string("Matter"));
    QCOMPARE(view.captions[0], std::string());

    // Nightshade's multiplier is exactly 2.2: level 10 gives exactly 22.
    ApplyClass(view, plan, Realm::Hibernia, 8);
    // In raw units this is 100000 times 22000, scaled back by 10000, which gives 220000.
    QCOMPARE(("10"_cy * plan.pointsMultiplier()).raw(), 220000);
}

void TestCatalogue::applyClassIgnoresPositionsOutsideTheRealm_data() {
    QTest::addColumn<int>("realm");
    QTest::addColumn<int>("position");
    // The first position past the end of each realm comes first, then values below zero down to
    // the smallest 16-bit number. The limit belongs to the realm: 11 is Wizard in Albion but
    // nothing in Hibernia.
    QTest::addRow("Albion 12") << int(Realm::Albion) << 12;
    QTest::addRow("Hibernia 11") << int(Realm::Hibernia) << 11;
    QTest::addRow("Midgard 10") << int(Realm::Midgard) << 10;
    QTest::addRow("Albion -1") << int(Realm::Albion) << -1;
    QTest::addRow("Midgard -1") << int(Realm::Midgard) << -1;
    QTest::addRow("Hibernia -32768") << int(Realm::Hibernia) << -32768;
}

void TestCatalogue::applyClassIgnoresPositionsOutsideTheRealm() {
    QFETCH(int, realm);
    QFETCH(int, position);
    RecordingClassView view;
    Plan plan;
    // A known multiplier is set beforehand, so that the last check can show the plan was left
    // alone, as the empty log does for the view.
    plan.setPointsMultiplier("1.5"_cy);
    ApplyClass(view, plan, Realm(realm), static_cast<std::int16_t>(position));
    QVERIFY(view.log.empty());
    QCOMPARE(plan.pointsMultiplier(), "1.5"_cy);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

#include "catalogue.h"

#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Records a class set-up's effects in the order they happen.
struct RecordingClassView : ClassView {
    std::vector<std::string> log;
    Currency multiplier;
    std::array<bool, 8> visible{};
    std::array<std::string, 8> captions{};

    void navigateGuide(const std::string &address) override {
        log.push_back("navigate " + address);
    }
    void setPointsMultiplier(Currency m) override {
        multiplier = m;
        log.push_back("multiplier");
    }
    void setSkillFrameVisible(int slot, bool v) override {
        visible.at(slot) = v;
        log.push_back("visible " + std::to_string(slot));
    }
    void setSkillFrameCaption(int slot, std::string_view c) override {
        captions.at(slot) = std::string(c);
        log.push_back("caption " + std::to_string(slot));
    }
};

std::string lower(std::string_view s) {
    std::string l(s);
    for (char &c : l)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void entriesAreConsistent();
    void slotAndMultiplierCounts();
    void applyClassOrderOfEffects();
    void applyClassIgnoresPositionsOutsideTheRealm_data();
    void applyClassIgnoresPositionsOutsideTheRealm();
};

void TestCatalogue::entriesAreConsistent() {
    QCOMPARE(realmClasses(Realm::Albion).size(), std::size_t(12));
    QCOMPARE(realmClasses(Realm::Hibernia).size(), std::size_t(11));
    QCOMPARE(realmClasses(Realm::Midgard).size(), std::size_t(10));
    std::set<std::string_view> skills;
    for (Realm realm : AllRealms) {
        std::string_view previous;
        for (const ClassEntry &entry : realmClasses(realm)) {
            QVERIFY2(previous < entry.ClassName, entry.ClassName.data());
            previous = entry.ClassName;
            QCOMPARE(entry.PagePath,
                     lower(realmName(realm)) + "/" + lower(entry.ClassName) + ".shtml");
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
            ++multipliers[entry.Multiplier.raw()];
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
    ApplyClass(view, "http://guide.example/", Realm::Albion, 1);
    std::vector<std::string> expected{"navigate http://guide.example/albion/cabalist.shtml",
                                      "multiplier"};
    for (int slot = 0; slot < 8; ++slot)
        expected.push_back("visible " + std::to_string(slot));
    for (int slot = 0; slot < 8; ++slot)
        expected.push_back("caption " + std::to_string(slot));
    QCOMPARE(view.log, expected);
    QCOMPARE(view.multiplier, "1"_cy);
    QCOMPARE(view.visible,
             (std::array<bool, 8>{false, false, false, false, true, true, true, false}));
    QCOMPARE(view.captions[4], std::string("Matter"));
    QCOMPARE(view.captions[0], std::string());

    // Nightshade's multiplier is exactly 2.2: level 10 gives exactly 22.
    ApplyClass(view, "", Realm::Hibernia, 8);
    QCOMPARE(("10"_cy * view.multiplier).raw(), 220000);
}

void TestCatalogue::applyClassIgnoresPositionsOutsideTheRealm_data() {
    QTest::addColumn<int>("realm");
    QTest::addColumn<int>("position");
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
    ApplyClass(view, "base/", Realm(realm), static_cast<std::int16_t>(position));
    QVERIFY(view.log.empty());
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

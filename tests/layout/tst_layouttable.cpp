#include "layouttable.h"

#include <QTest>

#include <set>
#include <string>

// The table is read by every face of the planner, so a name it cannot resolve or a control
// outside its container would show wrongly in each of them.
class TestLayoutTable : public QObject {
    Q_OBJECT

private slots:
    void namesAreUnique();
    void tabStopsAreControlsOnce();
    void placesLieWithinTheirParents();
};

namespace {

// The name the window gives the widget: a skill line's controls carry their slot.
std::string shownName(const layout::Control &c, int slot) {
    return slot == layout::NoSlot ? std::string(c.name)
                                  : std::string(c.name) + std::to_string(slot);
}

const layout::Control *parentOf(const layout::Control &c) {
    if (c.parent == "fraSkill")
        return layout::find("fraSkill", 0);
    return layout::find(c.parent);
}

bool inSkillLine(const layout::Control &c) {
    return c.parent == "fraSkill";
}

} // namespace

void TestLayoutTable::namesAreUnique() {
    std::set<std::pair<std::string, int>> entries;
    std::set<std::string> widgets;
    for (const layout::Control &c : layout::controls()) {
        QVERIFY2(entries.emplace(std::string(c.name), c.slot).second, c.name.data());
        if (!inSkillLine(c)) {
            QVERIFY2(widgets.insert(shownName(c, c.slot)).second, c.name.data());
            continue;
        }
        for (int slot = 0; layout::find("fraSkill", slot); ++slot)
            QVERIFY2(widgets.insert(shownName(c, slot)).second, shownName(c, slot).c_str());
    }
}

void TestLayoutTable::tabStopsAreControlsOnce() {
    std::set<std::pair<std::string, int>> seen;
    for (const layout::TabStop &stop : layout::tabOrder()) {
        const std::string name = std::string(stop.name) + "(" + std::to_string(stop.slot) + ")";
        const layout::Control *c = layout::find(stop.name, stop.slot);
        QVERIFY2(c, name.c_str());
        if (inSkillLine(*c))
            QVERIFY2(layout::find("fraSkill", stop.slot), name.c_str());
        QVERIFY2(c->kind != layout::Kind::Label && c->kind != layout::Kind::Timer &&
                     c->kind != layout::Kind::Line,
                 name.c_str());
        QVERIFY2(seen.emplace(std::string(stop.name), stop.slot).second, name.c_str());
    }
    QVERIFY(seen.contains({"cmdPlus5", 7}));
}

// The panes follow the window's size, so only what they hold is checked. The arrows reach below
// the upper pane's lower edge, where the pane cuts them off; nothing else may stick out.
void TestLayoutTable::placesLieWithinTheirParents() {
    const std::set<std::string_view> overhanging{"imgBack", "imgForward"};
    for (const layout::Control &c : layout::controls()) {
        if (c.parent.empty() || c.parent == "frmPlanwick" || c.kind == layout::Kind::Timer)
            continue;
        const layout::Control *parent = parentOf(c);
        QVERIFY2(parent, c.name.data());
        QVERIFY2(c.width > 0 && c.height > 0, c.name.data());
        QVERIFY2(c.left >= 0 && c.left + c.width <= parent->width, c.name.data());
        if (!overhanging.contains(c.name))
            QVERIFY2(c.top >= 0 && c.top + c.height <= parent->height, c.name.data());
    }
}

QTEST_APPLESS_MAIN(TestLayoutTable)
#include "tst_layouttable.moc"

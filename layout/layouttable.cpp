/*
 * Holds the window's design as constant tables and answers lookups in them. Controls lists the
 * controls, TabOrder is put together at compile time from three shorter lists, and MenuItems lists
 * the menus. The accessors hand out views of these tables, which last as long as the program, so
 * callers may keep the spans, pointers and references. A skill line's buttons and label have a
 * single row each, shared by all the lines; find maps a request with a line's slot onto that row.
 */
#include "layouttable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace layout {

namespace {

// The slots run from 0 to 7. This count sizes the tab order and bounds the slots find accepts, so
// it has to agree with the number of fraSkill rows in the table.
constexpr int SkillLines = 8;

// A parent's row stands before the rows placed in it, so the controls can be built in one pass
// from top to bottom. Places are relative to the parent: cmdPlus at left 1440 is 96 pixels into
// its frame, wherever that frame stands. Neighbouring buttons overlap by 15 twips, one pixel, so
// that their borders coincide: cmdMinus5 ends at 120 + 375 = 495 and cmdMinus begins at 480. An
// empty font entry takes the defaults of Font. Names are looked up as text, so renaming a row also
// means changing the tab lists.
constexpr auto Controls = std::to_array<Control>({
    {"frmPlanwick", NoSlot, Kind::Window, "", 0, 0, 11880, 9600, "Skellamere Planwick"},
    {"fraBrowser", NoSlot, Kind::Frame, "frmPlanwick", 0, 1920, 11895, 7935, ""},
    {"Frame1", NoSlot, Kind::Frame, "frmPlanwick", 0, -120, 11895, 2055, ""},
    {"cmbRealm",
     NoSlot,
     Kind::List,
     "Frame1",
     120,
     240,
     1815,
     330,
     "",
     {Face::Arial, 8.25, false},
     "Realm"},
    {"cmbClass",
     NoSlot,
     Kind::List,
     "Frame1",
     120,
     626,
     1815,
     330,
     "",
     {Face::Arial, 8.25, false},
     "Class"},
    {"Label1",
     NoSlot,
     Kind::Label,
     "Frame1",
     120,
     1080,
     495,
     255,
     "Le&vel:",
     {Face::Arial, 8.25, false}},
    {"cmdFiveDown",
     NoSlot,
     Kind::Button,
     "Frame1",
     600,
     1012,
     255,
     285,
     "<",
     {Face::SansSerif, 8.25, true},
     "Five levels down"},
    {"cmdLevelDown",
     NoSlot,
     Kind::Button,
     "Frame1",
     840,
     1012,
     255,
     285,
     "-",
     {Face::Arial, 8.25, true},
     "Level down"},
    {"txtLevel",
     NoSlot,
     Kind::TextBox,
     "Frame1",
     1080,
     1012,
     375,
     285,
     "5",
     {Face::Arial, 6.75, false},
     "Level"},
    {"cmdLevelUp",
     NoSlot,
     Kind::Button,
     "Frame1",
     1440,
     1012,
     255,
     285,
     "+",
     {Face::Arial, 8.25, true},
     "Level up"},
    {"cmdFiveUp",
     NoSlot,
     Kind::Button,
     "Frame1",
     1680,
     1012,
     255,
     285,
     ">",
     {Face::SansSerif, 8.25, true},
     "Five levels up"},
    {"Label2",
     NoSlot,
     Kind::Label,
     "Frame1",
     120,
     1320,
     615,
     255,
     "Points:",
     {Face::Arial, 8.25, false}},
    {"lblPoints",
     NoSlot,
     Kind::Label,
     "Frame1",
     840,
     1320,
     1095,
     195,
     "14",
     {Face::Arial, 8.25, false}},
    {"cmdCalculate",
     NoSlot,
     Kind::Button,
     "Frame1",
     120,
     1560,
     855,
     255,
     "&Calculate",
     {},
     "Calculate the typed level"},
    {"cmdClear",
     NoSlot,
     Kind::Button,
     "Frame1",
     1080,
     1560,
     855,
     255,
     "C&lear",
     {},
     "Clear the plan"},
    {"imgBack",
     NoSlot,
     Kind::Image,
     "Frame1",
     360,
     1800,
     480,
     480,
     "",
     {},
     "Back to the previous guide page"},
    {"imgForward",
     NoSlot,
     Kind::Image,
     "Frame1",
     1200,
     1800,
     480,
     480,
     "",
     {},
     "Forward to the next guide page"},
    // One pixel high at any twips rounding.
    {"Line1", NoSlot, Kind::Line, "Frame1", 0, 120, 11880, 15, ""},
    {"tmrMinusPoints", NoSlot, Kind::Timer, "Frame1", 0, 0, 0, 0, ""},
    // Slot 0 stands 19 twips higher than the rest of its row.
    {"fraSkill", 0, Kind::Frame, "Frame1", 2160, 221, 2175, 735, "", {Face::Arial, 9, false}},
    {"fraSkill", 1, Kind::Frame, "Frame1", 4600, 240, 2175, 735, "", {Face::Arial, 9, false}},
    {"fraSkill", 2, Kind::Frame, "Frame1", 7040, 240, 2175, 735, "", {Face::Arial, 9, false}},
    {"fraSkill", 3, Kind::Frame, "Frame1", 9480, 240, 2175, 735, "", {Face::Arial, 9, false}},
    {"fraSkill", 4, Kind::Frame, "Frame1", 2160, 1080, 2175, 735, "", {Face::Arial, 9, false}},
    {"fraSkill", 5, Kind::Frame, "Frame1", 4600, 1080, 2175, 735, "", {Face::Arial, 9, false}},
    {"fraSkill", 6, Kind::Frame, "Frame1", 7040, 1080, 2175, 735, "", {Face::Arial, 9, false}},
    {"fraSkill", 7, Kind::Frame, "Frame1", 9480, 1080, 2175, 735, "", {Face::Arial, 9, false}},
    {"cmdMinus5",
     NoSlot,
     Kind::Button,
     "fraSkill",
     120,
     300,
     375,
     375,
     "<<",
     {Face::SansSerif, 8.25, true},
     "Lower %1 by five"},
    {"cmdMinus",
     NoSlot,
     Kind::Button,
     "fraSkill",
     480,
     300,
     255,
     375,
     "<",
     {Face::SansSerif, 8.25, true},
     "Lower %1 by one"},
    {"lblSkill",
     NoSlot,
     Kind::Label,
     "fraSkill",
     840,
     300,
     495,
     375,
     "1",
     {Face::Arial, 12, false}},
    {"cmdPlus",
     NoSlot,
     Kind::Button,
     "fraSkill",
     1440,
     300,
     255,
     375,
     ">",
     {Face::SansSerif, 8.25, true},
     "Raise %1 by one"},
    {"cmdPlus5",
     NoSlot,
     Kind::Button,
     "fraSkill",
     1680,
     300,
     375,
     375,
     ">>",
     {Face::SansSerif, 8.25, true},
     "Raise %1 by five"},
    // The guide pane's browser, made once the window is shown; it fills fraBrowser.
    {"WebBrowser", NoSlot, Kind::Browser, "fraBrowser", 0, 0, 11895, 7935, ""},
});

// The arrows come last, after the guide pane that they move through.
constexpr std::array<TabStop, 9> Head{{{"cmbRealm", NoSlot},
                                       {"cmbClass", NoSlot},
                                       {"txtLevel", NoSlot},
                                       {"cmdFiveDown", NoSlot},
                                       {"cmdLevelDown", NoSlot},
                                       {"cmdLevelUp", NoSlot},
                                       {"cmdFiveUp", NoSlot},
                                       {"cmdCalculate", NoSlot},
                                       {"cmdClear", NoSlot}}};
// One skill line's stops: the frame itself first, then its buttons from left to right. lblSkill is
// left out because it is only a label.
constexpr std::array<std::string_view, 5> Line{"fraSkill", "cmdMinus5", "cmdMinus", "cmdPlus",
                                               "cmdPlus5"};
// These follow the skill lines, so the guide pane is stop 9 + 8 * 5 = 49, counted from 0.
constexpr std::array<TabStop, 3> Tail{
    {{"WebBrowser", NoSlot}, {"imgBack", NoSlot}, {"imgForward", NoSlot}}};

// Built by a lambda that runs during compilation, so writing past the end of the array would be a
// compile error rather than a fault at run time. The result has 9 + 8 * 5 + 3 = 52 stops.
constexpr auto TabOrder = [] {
    std::array<TabStop, Head.size() + SkillLines * Line.size() + Tail.size()> order{};
    std::size_t at = 0;
    for (const TabStop &stop : Head)
        order[at++] = stop;
    // Walks line by line, finishing one line's five stops before the next line starts. The
    // cmdMinus of slot 2 therefore lands at 9 + 2 * 5 + 2 = 21. The stop carries the line's slot
    // although the button's row in Controls has NoSlot; find accepts that pairing.
    for (int slot = 0; slot < SkillLines; ++slot)
        for (std::string_view name : Line)
            order[at++] = {name, slot};
    for (const TabStop &stop : Tail)
        order[at++] = stop;
    return order;
}();

} // namespace

// The order of the rows is part of what callers get: a parent comes before its children.
std::span<const Control> controls() {
    return Controls;
}

const Control *find(std::string_view name, int slot) {
    // The web build's C++ library has no range algorithms yet.
    const auto it = std::find_if(Controls.begin(), Controls.end(), [&](const Control &c) {
        // The slot must be equal, except that a row placed in fraSkill also answers to the slots 0
        // to 7. So "cmdPlus" is found with NoSlot or with 3, but not with 8. The frames are
        // children of Frame1 and keep the strict rule: "fraSkill" needs its slot and is not found
        // with NoSlot. The row returned for "cmdPlus" and 3 still says NoSlot, so the caller has
        // to remember which line it asked for.
        return c.name == name &&
               (c.slot == slot || (c.parent == "fraSkill" && slot >= 0 && slot < SkillLines));
    });
    // The iterator need not be a plain pointer, so it is dereferenced and its address taken.
    return it == Controls.end() ? nullptr : &*it;
}

// The same matching as find, for callers that cannot go on without the control; "fraSkill" without
// a slot therefore throws.
const Control &control(std::string_view name, int slot) {
    if (const Control *c = find(name, slot))
        return *c;
    // The name is copied into a std::string because a string_view cannot be joined to a literal
    // with +.
    throw std::out_of_range("no control " + std::string(name) + " in the layout");
}

// Each stop's name and slot can be passed straight to control, which finds a row for all of them.
std::span<const TabStop> tabOrder() {
    return TabOrder;
}

namespace {

// Exit has no meaning in a page, and a page's address is its plan link; Ctrl+Shift+T reopens
// the browser's last closed tab before a page hears of it.
constexpr auto MenuItems = std::to_array<MenuItem>({
    {"mnuFile", "", "Pla&nwick", "", ""},
    {"mnuOpenPlan", "mnuFile", "&Open Plan\u2026", "Ctrl+O", "Ctrl+O"},
    {"mnuSavePlanAs", "mnuFile", "&Save Plan As\u2026", "Ctrl+S", "Ctrl+S"},
    {"mnuCopyPlanCode", "mnuFile", "&Copy Plan Code", "Ctrl+Shift+C", "Ctrl+Shift+C", Faces::Both,
     true},
    {"mnuPastePlanCode", "mnuFile", "&Paste Plan Code", "Ctrl+Shift+V", "Ctrl+Shift+V"},
    {"mnuCopyPlanLink", "mnuFile", "Copy Plan &Link", "", "Ctrl+Shift+L", Faces::Page},
    {"mnuCopyPlanText", "mnuFile", "Copy Plan as &Text", "Ctrl+Shift+T", "Alt+Shift+T"},
    {"mnuMarkMilestone", "mnuFile", "&Mark Milestone", "Ctrl+M", "Ctrl+M", Faces::Both, true},
    {"mnuMilestones", "mnuFile", "M&ilestones\u2026", "Ctrl+Shift+M", "Ctrl+Shift+M"},
    {"mnuCompareWith", "mnuFile", "Compare &With\u2026", "", ""},
    {"mnuUndo", "mnuFile", "&Undo", "Ctrl+Z", "Ctrl+Z", Faces::Both, true},
    {"mnuRedo", "mnuFile", "&Redo", "Ctrl+Y; Ctrl+Shift+Z", "Ctrl+Y; Ctrl+Shift+Z"},
    {"mnuExit", "mnuFile", "&Exit", "Ctrl+E", "", Faces::Window, true},
    {"mnuOptions", "", "&Options", "", ""},
    {"mnuHideBrowser", "mnuOptions", "&Hide Browser", "Ctrl+H", "Ctrl+H"},
    {"mnuAbout", "", "&About", "", ""},
    {"mnuSkellamere", "mnuAbout", "Skellamere", "", ""},
    {"mnuSkellamerePlanwick", "mnuAbout", "Skellamere Planwick", "", ""},
});

} // namespace

// Menus and items share one flat list. A row with an empty `menu` opens a menu and its items
// follow directly, so the bar can be built in one pass; a new item belongs among the rows of its
// own menu.
std::span<const MenuItem> menuItems() {
    return MenuItems;
}

} // namespace layout

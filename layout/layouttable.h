#pragma once

#include <span>
#include <string_view>

// The window's design as data: every control's name, place, size, caption and font, what a
// screen reader calls it, the order the Tab key walks, the menus, the tips and the colours.
// Plain C++, so that every face of the planner reads the same table: the desktop window builds
// its controls from it, and the web page places its elements by it.
namespace layout {

enum class Kind { Window, Frame, List, Label, TextBox, Button, Image, Line, Timer, Browser };

// "Arial" and "MS Sans Serif"; a control without a face of its own takes the window's, which is
// MS Sans Serif at 8.25 points.
enum class Face { Window, Arial, SansSerif };

struct Font {
    Face face = Face::Window;
    double points = 8.25;
    bool bold = false;
};

// A skill line's controls stand once in the table, placed inside a frame and named without
// their slot; the frames themselves stand once per slot.
constexpr int NoSlot = -1;

struct Control {
    std::string_view name;
    int slot;
    Kind kind;
    std::string_view parent;
    // Twips, relative to the parent's corner; a timer has no place.
    int left;
    int top;
    int width;
    int height;
    // As the design shows it: '&' marks the access key.
    std::string_view caption;
    Font font{};
    // What a screen reader calls the control; in a skill line's controls "%1" stands for the
    // line's skill.
    std::string_view spoken{};
};

// The window's outer size: the panes are PaneWidthMargin narrower than the window, the guide's
// pane takes the height beyond CollapsedHeight, Hide Browser folds the window to CollapsedHeight
// and unfolds it to ExpandedHeight, and the arrows show only in a window taller than
// ImagesThreshold.
constexpr int MaxWidth = 12000;
constexpr int CollapsedHeight = 2850;
constexpr int ExpandedHeight = 10410;
constexpr int PaneWidthMargin = 105;
constexpr int ImagesThreshold = CollapsedHeight + 150;

// Twips to device-independent pixels, rounded half away from zero: 15 twips to the pixel.
constexpr int PerPixel = 15;
constexpr int toPixels(int twips) {
    return twips >= 0 ? (twips + PerPixel / 2) / PerPixel : -((-twips + PerPixel / 2) / PerPixel);
}

struct TabStop {
    std::string_view name;
    int slot;
};

std::span<const Control> controls();

// nullptr for a name the design does not have. A skill line's control is found with or
// without the slot of its line.
const Control *find(std::string_view name, int slot = NoSlot);

// A control the window is built from: a name missing from the table is a programming error
// and throws std::out_of_range.
const Control &control(std::string_view name, int slot = NoSlot);

// The Tab key's walk through the window, frames included: a frame holds its place in the
// walk, so Tab goes on from it when it holds the focus.
std::span<const TabStop> tabOrder();

// The menu bar: a menu has no `menu`; each item names the menu it stands in, in the order shown.
// Keys are written as "Ctrl+Shift+C", several keys separated by "; ". A browser keeps some keys
// for itself (Ctrl+Shift+T reopens a closed tab, and the page never sees it), so the page's
// item may carry other keys than the window's; an item with no keys for a face is not in it.
enum class Faces { Both, Window, Page };

struct MenuItem {
    std::string_view name;
    std::string_view menu;
    std::string_view caption;
    std::string_view windowKeys;
    std::string_view pageKeys;
    Faces faces = Faces::Both;
    bool separatorBefore = false;
};

std::span<const MenuItem> menuItems();

// The tips the rules put on a skill line's frame, and the arrows' own.
constexpr std::string_view OmitTip = "Double click to omit skill";
constexpr std::string_view ActivateTip = "Double click to activate skill";
// What a shown tip adds: the line's key, for those who do not double click.
constexpr std::string_view OmitKeyHint = "(or press Delete on one of its buttons)";
constexpr std::string_view ActivateKeyHint = "(or press Insert while the line has the focus)";
constexpr std::string_view BackTip = "Back";
constexpr std::string_view ForwardTip = "Forward";

// The design's colours, on a light desktop: captions, values and the lists' texts are blue, the
// points strip dark red on white, the guide's arrows black.
struct Colour {
    int red;
    int green;
    int blue;
};
constexpr Colour CaptionColour{0, 0, 255};
constexpr Colour PointsColour{0xC0, 0, 0};
constexpr Colour PointsGround{255, 255, 255};
constexpr Colour ArrowColour{0, 0, 0};

} // namespace layout

#pragma once

#include <span>
#include <string_view>

// The window's design as data: every control's name, place, size and caption, and the order
// the Tab key walks. Plain C++, so that any face of the planner reads the same table; the
// desktop window builds its controls from it.
namespace layout {

enum class Kind { Window, Frame, List, Label, TextBox, Button, Image, Line, Timer, Browser };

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
};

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

} // namespace layout

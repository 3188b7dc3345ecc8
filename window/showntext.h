#pragma once

#include <QString>

// Texts that come from outside the program (settings, plan files and codes, paths) as a box
// shows them.
namespace shown {

// Cut to a size a box lays out at once and that fits on the screen, with an ellipsis where
// it was cut, and long runs without a space made breakable.
QString text(const QString &value);

// Writes "planwick: " and the message on stderr, a line of its own, with whatever control
// characters outside texts in it carry shown as escapes, so that none can steer the terminal.
void warn(const QString &message);

// An address without the user name and password it may carry; any other text as it stands.
QString address(const QString &value);

} // namespace shown

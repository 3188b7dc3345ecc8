#pragma once

#include <QString>

// Texts that come from outside the program (settings, plan files and codes, paths) as a box
// shows them.
namespace shown {

// Cut to a size a box lays out at once and that fits on the screen, with an ellipsis where
// it was cut, and long runs without a space made breakable.
QString text(const QString &value);

// An address without the user name and password it may carry; any other text as it stands.
QString address(const QString &value);

} // namespace shown

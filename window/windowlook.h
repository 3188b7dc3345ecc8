#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// Fonts and colours of the window's design.
namespace look {

inline const QColor Blue{0, 0, 255};
inline const QColor DarkRed{0xC0, 0, 0};

// "Arial" (Liberation Sans on Linux) and the window's default face, "MS Sans Serif".
QFont arialFont(qreal points, bool bold = false);
QFont sansSerifFont(qreal points, bool bold = false);
// Maps "MS Sans Serif" to a metric-compatible face; fontconfig's own choice is not one.
void installFontSubstitutes();

// The desktop's grey text, the caption colour of an omitted line.
QColor greyText();
// The text colour of a widget, without touching its other colours.
void setTextColour(QWidget *widget, const QColor &colour);

} // namespace look

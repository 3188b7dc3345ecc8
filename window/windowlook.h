#pragma once

#include "layouttable.h"

#include <QColor>
#include <QFont>

#include <initializer_list>

class QPalette;
class QWidget;

// Fonts and colours of the window's design.
namespace look {

inline QColor colour(layout::Colour c) {
    return QColor(c.red, c.green, c.blue);
}
inline const QColor Blue = colour(layout::CaptionColour);
inline const QColor DarkRed = colour(layout::PointsColour);

// "Arial" (Liberation Sans on Linux) and the window's default face, "MS Sans Serif".
QFont arialFont(qreal points, bool bold = false);
QFont sansSerifFont(qreal points, bool bold = false);
// Maps "MS Sans Serif" to a metric-compatible face; fontconfig's own choice is not one.
void installFontSubstitutes();
// A control's font as the design table gives it.
QFont font(const layout::Font &font);

// The design's colours are chosen for a light desktop, where they are kept exactly. On a dark
// one each keeps its place but is lightened until it reads at least at MinimumContrast against
// every ground it is drawn on.
struct Colours {
    QColor caption;    // captions, values and the lists' texts: blue
    QColor pointsText; // the points strip: dark red on white
    QColor pointsGround;
    QColor arrow; // the guide's back and forward arrows: black
    bool operator==(const Colours &) const = default;
};
inline constexpr double MinimumContrast = 4.5;
Colours coloursFor(const QPalette &palette);
bool isDark(const QPalette &palette);
// The contrast ratio of two opaque colours by their relative luminance, from 1 to 21.
double contrast(const QColor &a, const QColor &b);
// The colour itself, or the nearest lighter one that reads on all the grounds.
QColor readableOn(const QColor &colour, std::initializer_list<QColor> grounds);

// The desktop's grey text, the caption colour of an omitted line.
QColor greyText();
// The text colour of a widget, without touching its other colours.
void setTextColour(QWidget *widget, const QColor &colour);
// The same colour for its text in boxes and on buttons too.
void setTextColours(QWidget *widget, const QColor &colour);
// A ground colour of a widget's own, in every group.
void setGround(QWidget *widget, int role, const QColor &colour);

} // namespace look

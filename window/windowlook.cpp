#include "windowlook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace look {

namespace {
const QString SansSerifFace = QStringLiteral("MS Sans Serif");

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// A new palette is a new key in the style's image cache, and every button painted with it
// adds its images there: a widget gets a palette only when a colour really changes.
void setColours(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles,
                const QColor &colour,
                std::initializer_list<QPalette::ColorGroup> groups = {QPalette::Active,
                                                                      QPalette::Inactive}) {
    QPalette palette = widget->palette();
    bool changed = false;
    for (auto group : groups)
        for (auto role : roles)
            if (palette.color(group, role) != colour || !palette.isBrushSet(group, role)) {
                palette.setColor(group, role, colour);
                changed = true;
            }
    if (changed)
        widget->setPalette(palette);
}
} // namespace

QFont arialFont(qreal points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont sansSerifFont(qreal points, bool bold) {
    QFont font(SansSerifFace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont font(const layout::Font &font) {
    switch (font.face) {
    case layout::Face::Arial:
        return arialFont(font.points, font.bold);
    case layout::Face::SansSerif:
    case layout::Face::Window:
        break;
    }
    return sansSerifFont(font.points, font.bold);
}

void installFontSubstitutes() {
    QFont::insertSubstitutions(
        SansSerifFace,
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
}

double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDark(const QPalette &palette) {
    return luminance(palette.color(QPalette::Window)) <
           luminance(palette.color(QPalette::WindowText));
}

QColor readableOn(const QColor &colour, std::initializer_list<QColor> grounds) {
    auto reads = [grounds](const QColor &c) {
        for (const QColor &ground : grounds)
            if (contrast(c, ground) < MinimumContrast)
                return false;
        return true;
    };
    // Mixed toward white in small steps, so the colour keeps as much of its hue as it can.
    constexpr int Steps = 50;
    for (int step = 0; step < Steps; ++step) {
        const double t = double(step) / Steps;
        const QColor mixed = QColor::fromRgbF(float(colour.redF() + (1 - colour.redF()) * t),
                                              float(colour.greenF() + (1 - colour.greenF()) * t),
                                              float(colour.blueF() + (1 - colour.blueF()) * t));
        // Rounded to what a pixel holds, so that the check is of the colour actually drawn.
        const QColor drawn(mixed.rgb());
        if (reads(drawn))
            return drawn;
    }
    return Qt::white;
}

Colours coloursFor(const QPalette &palette) {
    if (!isDark(palette))
        return {Blue, DarkRed, colour(layout::PointsGround), colour(layout::ArrowColour)};
    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    const QColor button = palette.color(QPalette::Button);
    // The blue is drawn on the window (captions, values), on buttons (the closed lists, the
    // locked level box) and on the box colour (the open level box, the lists' items).
    return {readableOn(Blue, {window, base, button}), readableOn(DarkRed, {base}), base,
            readableOn(Qt::black, {window})};
}

QColor greyText() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

void setTextColour(QWidget *widget, const QColor &colour) {
    setColours(widget, {QPalette::WindowText}, colour);
}

void setTextColours(QWidget *widget, const QColor &colour) {
    setColours(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colour);
}

void setGround(QWidget *widget, int role, const QColor &colour) {
    setColours(widget, {QPalette::ColorRole(role)}, colour,
               {QPalette::Active, QPalette::Inactive, QPalette::Disabled});
}

} // namespace look

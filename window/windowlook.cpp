#include "windowlook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace look {

namespace {
const QString SansSerifFace = QStringLiteral("MS Sans Serif");
}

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

void installFontSubstitutes() {
    QFont::insertSubstitutions(
        SansSerifFace,
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
}

QColor greyText() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

void setTextColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace look

#include "arrowimage.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// To a screen reader the picture is the button it works as.
class ArrowImageAccessible : public QAccessibleWidget {
public:
    explicit ArrowImageAccessible(ArrowImage *image)
        : QAccessibleWidget(image, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString &action) override {
        if (action == pressAction())
            static_cast<ArrowImage *>(widget())->press();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString &action) const override {
        if (action != pressAction())
            return QAccessibleWidget::keyBindingsForAction(action);
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    }
};

QAccessibleInterface *arrowImageAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String("ArrowImage") && object && object->isWidgetType())
        return new ArrowImageAccessible(static_cast<ArrowImage *>(object));
    return nullptr;
}

} // namespace

ArrowImage::ArrowImage(QWidget *parent)
    : QLabel(parent) {
    // Installed once the application exists, so that it is asked before Qt's own.
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(arrowImageAccessible), true);
    setCursor(Qt::PointingHandCursor);
    // Shown at its own size, not stretched; the pane cuts off what reaches below it.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reached by Tab only: a click on the picture leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void ArrowImage::press() {
    emit clicked();
}

void ArrowImage::keyPressEvent(QKeyEvent *event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)) {
        press();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ArrowImage::mousePressEvent(QMouseEvent *event) {
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a press and a release over the picture, as with a button.
void ArrowImage::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        press();
}

// A label draws no focus; around the picture's visible part, above the pane's lower edge,
// the user sees where Space will go.
void ArrowImage::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    const QRect visible =
        rect().intersected(parentWidget() ? parentWidget()->rect().translated(-pos()) : rect());
    option.rect = visible.adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

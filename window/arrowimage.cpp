#include "arrowimage.h"

#include <QMouseEvent>

ArrowImage::ArrowImage(QWidget *parent)
    : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    // Shown at its own size, not stretched; the pane cuts off what reaches below it.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
        emit clicked();
}

#pragma once

#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace bench {

// Says "loaded" on stdout, once in the program's life.
inline void tellLoaded() {
    static bool told = false;
    if (told)
        return;
    told = true;
    std::printf("loaded\n");
    std::fflush(stdout);
}

// Says "loaded" once the next paint of a widget is over: the window's flush to the screen
// follows that paint at once, and the word comes before any work posted after the paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget)
        : QObject(widget) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &tellLoaded, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace bench

#pragma once

#include <QEvent>
#include <QTimer>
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
// follows that paint before the event loop takes anything else.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget)
        : QObject(widget) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, &tellLoaded);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace bench

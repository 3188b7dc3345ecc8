#pragma once

#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace bench {

inline void tell(const char *word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// Says "loaded" on stdout, once in the program's life: its page is shown.
inline void tellLoaded() {
    static bool told = false;
    if (!std::exchange(told, true))
        tell("loaded");
}

// Says "painted" on stdout, once in the program's life: its window's first picture is on
// screen.
inline void tellPainted() {
    static bool told = false;
    if (!std::exchange(told, true))
        tell("painted");
}

// Tells once the next paint of a widget is over: the window's flush to the screen follows
// that paint at once, and the word comes before any work posted after the paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget, void (*what)() = &tellLoaded)
        : QObject(widget)
        , m_tell(what) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, m_tell, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void (*m_tell)();
};

} // namespace bench

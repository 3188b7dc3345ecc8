#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QKeyEvent;
class QMimeData;
class QWidget;

// The window's keys and drops as the whole application sees them, before any control does:
// Enter presses as a dialog's default button would, the window's own shortcuts win over a
// control's key bindings, and a plan dropped on any control is a plan to open.
class WindowEventFilter : public QObject {
public:
    struct Shortcuts {
        // The actions whose keys win over the key bindings of the window's own controls.
        QList<QAction *> all;
        const QAction *undo = nullptr;
        const QAction *redo = nullptr;
    };
    struct Hooks {
        // The guide pane's widget, or null while there is none: keys inside it are the page's.
        std::function<QWidget *()> guidePane;
        // What Enter presses where the focus is on no button.
        std::function<void()> pressDefaultButton;
        std::function<bool(const QMimeData *)> holdsPlan;
        std::function<void(const QMimeData *)> dropPlan;
    };

    WindowEventFilter(QWidget *window, Shortcuts shortcuts, Hooks hooks);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleEnter(QWidget *receiver);
    bool isWindowShortcut(const QKeyEvent &key, const QWidget *focus) const;
    bool handleDrop(QObject *watched, QEvent *event);

    QWidget *m_window;
    Shortcuts m_shortcuts;
    Hooks m_hooks;
};

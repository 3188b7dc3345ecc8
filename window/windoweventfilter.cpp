#include "windoweventfilter.h"

#include "arrowimage.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

WindowEventFilter::WindowEventFilter(QWidget *window, Shortcuts shortcuts, Hooks hooks)
    : QObject(nullptr)
    , m_window(window)
    , m_shortcuts(std::move(shortcuts))
    , m_hooks(std::move(hooks)) {}

// Enter presses the focused push button (or arrow picture), and anywhere else in the planner
// presses Calculate while it is enabled, as a dialog's default button would. Keys inside the guide
// page are the page's own.
bool WindowEventFilter::handleEnter(QWidget *receiver) {
    if (receiver->window() != m_window || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return false;
    if (QWidget *pane = m_hooks.guidePane(); pane && pane->isAncestorOf(receiver))
        return false;
    if (auto *button = qobject_cast<QPushButton *>(receiver)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (auto *image = qobject_cast<ArrowImage *>(receiver)) {
        image->press();
        return true;
    }
    m_hooks.pressDefaultButton();
    return true;
}

// Typing in the level box is the box's own editing: its undo and redo keys are its own while
// it has typing to undo or redo (a locked box has none).
bool WindowEventFilter::isWindowShortcut(const QKeyEvent &key, const QWidget *focus) const {
    const QKeySequence pressed(key.keyCombination());
    if (const auto *box = qobject_cast<const QLineEdit *>(focus)) {
        if (m_shortcuts.undo->shortcuts().contains(pressed) && box->isUndoAvailable())
            return false;
        if (m_shortcuts.redo->shortcuts().contains(pressed) && box->isRedoAvailable())
            return false;
    }
    for (const QAction *action : m_shortcuts.all)
        if (action->shortcuts().contains(pressed))
            return true;
    return false;
}

// Files, and texts that hold a plan code, dropped anywhere on the window are a plan to open,
// whichever control they land on: the level box would take the file's name as text and the guide
// page would try to show the file.
bool WindowEventFilter::handleDrop(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != m_window)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    if (!m_hooks.holdsPlan(drop->mimeData()))
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        m_hooks.dropPlan(drop->mimeData());
    return true;
}

// Every object's events pass here, some of them sent by Qt to objects it is destroying: the
// watched object is only compared with the focus widget, never called.
bool WindowEventFilter::eventFilter(QObject *watched, QEvent *event) {
    if (handleDrop(watched, event))
        return true;
    // A text box takes some Ctrl keys for its own editing (on X11 Ctrl+E moves to the end of
    // the line) before any shortcut sees them; the window's own keys are kept from it, so they
    // work wherever the focus is, and every other key stays the control's.
    if (event->type() == QEvent::ShortcutOverride) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && watched == focus && focus->window() == m_window &&
            isWindowShortcut(*static_cast<QKeyEvent *>(event), focus)) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        QWidget *focus = QApplication::focusWidget();
        if (enter && focus && watched == focus &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            return handleEnter(focus);
    }
    return QObject::eventFilter(watched, event);
}

// Runs a session of user actions through the real planner window and prints what the window
// shows after each one, so that another face of the planner, given the same actions, can be
// compared with it line by line.
//
//     crossface_desktop ACTIONS.jsonl > STATES.jsonl
//
// Each action is a user's: a mouse click, a double click, a key on the focused control, a
// choice made in a list's popup, typing into the level box, a window shortcut (Undo, Redo,
// Mark Milestone), or a wait; or the plan kept and shared by the window's own keys: saved to a
// file, opened from one, a text pasted from the clipboard. The file dialog is answered with the
// action's path; a message the window shows instead is closed as the user would, and its text
// goes to stderr.
//
// Two actions only read what the plan is, and their step's state says it: "text" adds what
// Copy Plan as Text copies, "road" the milestones window's table (its visible columns'
// headings and each row's cells), the window opened by its key and closed by Escape. Other
// steps' states stay as they were before either existed.
// Exit status: 0 when the whole session ran, 2 when the actions cannot be read, 1 when the
// window did not do what a user's action needs (a popup that did not open, for one).

#include "guidepaneloader.h"
#include "guidesettings.h"
#include "plankeeper.h"
#include "quietoffscreen.h"
#include "startup.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A session that cannot be read, or names what the window does not have.
struct BadAction : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The window failed to do what a user's action asks of it.
struct WindowFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Action {
    int line = 0; // in the session file, for messages
    QString act;
    QString id;
    QString key;
    QString text;
    QString keys;
    QString path;
    int index = 0;
    int ms = 0;
};

const QRegularExpression ButtonName(
    QStringLiteral("^(cmdFiveDown|cmdLevelDown|cmdLevelUp|cmdFiveUp|cmdCalculate|cmdClear|"
                   "cmd(Minus5|Minus|Plus|Plus5)[0-7])$"));
const QRegularExpression FrameName(QStringLiteral("^fraSkill[0-7]$"));
const QRegularExpression TypedText(QStringLiteral("^[0-9.,a-z -]{0,4}$"));

QString stringField(const QJsonObject &o, const char *name, int line) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (!v.isString())
        throw BadAction(QStringLiteral("line %1: \"%2\" must be a string")
                            .arg(line)
                            .arg(QLatin1String(name))
                            .toStdString());
    return v.toString();
}

int intField(const QJsonObject &o, const char *name, int line, int low, int high) {
    const QJsonValue v = o.value(QLatin1String(name));
    const double d = v.toDouble(-1.0);
    if (!v.isDouble() || d != double(int(d)) || d < low || d > high)
        throw BadAction(QStringLiteral("line %1: \"%2\" must be a whole number from %3 to %4")
                            .arg(line)
                            .arg(QLatin1String(name))
                            .arg(low)
                            .arg(high)
                            .toStdString());
    return int(d);
}

Action readAction(const QByteArray &text, int line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw BadAction(QStringLiteral("line %1: not a JSON object").arg(line).toStdString());
    const QJsonObject o = document.object();
    Action a;
    a.line = line;
    a.act = stringField(o, "act", line);
    const auto badId = [&a] {
        return BadAction(QStringLiteral("line %1: no control \"%2\" for \"%3\"")
                             .arg(a.line)
                             .arg(a.id, a.act)
                             .toStdString());
    };
    if (a.act == QLatin1String("click")) {
        a.id = stringField(o, "id", line);
        if (!ButtonName.match(a.id).hasMatch())
            throw badId();
    } else if (a.act == QLatin1String("dblclick")) {
        a.id = stringField(o, "id", line);
        if (!FrameName.match(a.id).hasMatch())
            throw badId();
    } else if (a.act == QLatin1String("key")) {
        a.id = stringField(o, "id", line);
        a.key = stringField(o, "key", line);
        const bool known =
            (a.key == QLatin1String("Delete") && ButtonName.match(a.id).hasMatch()) ||
            (a.key == QLatin1String("Insert") && FrameName.match(a.id).hasMatch()) ||
            (a.key == QLatin1String("Enter") && a.id == QLatin1String("txtLevel"));
        if (!known)
            throw BadAction(QStringLiteral("line %1: no key \"%2\" on \"%3\"")
                                .arg(line)
                                .arg(a.key, a.id)
                                .toStdString());
    } else if (a.act == QLatin1String("choose")) {
        a.id = stringField(o, "id", line);
        if (a.id != QLatin1String("cmbRealm") && a.id != QLatin1String("cmbClass"))
            throw badId();
        a.index = intField(o, "index", line, 0, 999);
    } else if (a.act == QLatin1String("type")) {
        a.id = stringField(o, "id", line);
        if (a.id != QLatin1String("txtLevel"))
            throw badId();
        a.text = stringField(o, "text", line);
        if (!TypedText.match(a.text).hasMatch())
            throw BadAction(QStringLiteral("line %1: typed text \"%2\" is more than four of "
                                           "[0-9.,a-z -]")
                                .arg(line)
                                .arg(a.text)
                                .toStdString());
    } else if (a.act == QLatin1String("shortcut")) {
        a.keys = stringField(o, "keys", line);
        if (a.keys != QLatin1String("Ctrl+Z") && a.keys != QLatin1String("Ctrl+Y") &&
            a.keys != QLatin1String("Ctrl+M"))
            throw BadAction(
                QStringLiteral("line %1: no shortcut \"%2\"").arg(line).arg(a.keys).toStdString());
    } else if (a.act == QLatin1String("wait")) {
        a.ms = intField(o, "ms", line, 0, 60000);
    } else if (a.act == QLatin1String("save") || a.act == QLatin1String("open")) {
        a.path = stringField(o, "path", line);
        if (a.path.isEmpty())
            throw BadAction(
                QStringLiteral("line %1: \"path\" must name a file").arg(line).toStdString());
    } else if (a.act == QLatin1String("paste")) {
        a.text = stringField(o, "text", line);
    } else if (a.act != QLatin1String("text") && a.act != QLatin1String("road")) {
        throw BadAction(
            QStringLiteral("line %1: unknown action \"%2\"").arg(line).arg(a.act).toStdString());
    }
    return a;
}

std::vector<Action> readSession(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BadAction(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    std::vector<Action> actions;
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QByteArray text = file.readLine().trimmed();
        if (!text.isEmpty())
            actions.push_back(readAction(text, line));
    }
    return actions;
}

// A string as JavaScript's JSON.stringify writes it, so that both faces' lines compare as text.
QByteArray jsonString(const QString &s) {
    QByteArray out("\"");
    for (const char c : s.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20)
                out += "\\u00" + QByteArray::number(u, 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    return out + '"';
}

QByteArray jsonList(const QStringList &items) {
    QByteArray out("[");
    for (qsizetype i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + jsonString(items[i]);
    return out + ']';
}

QByteArray jsonBool(bool b) {
    return b ? "true" : "false";
}

QStringList items(const QComboBox *list) {
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    return shown;
}

class Session {
public:
    bool start() {
        m_window = std::make_unique<frmPlanwick>(guide::BuiltInBase, makeGuidePane);
        m_ui = PlannerControls(m_window.get());
        if (!m_ui.complete())
            return false;
        m_window->StartUp();
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return false;
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get()) &&
               QTest::qWaitFor([this] { return m_window->guidePane() != nullptr; });
    }

    void run(const Action &a) {
        if (a.act == QLatin1String("click"))
            click(control<QPushButton>(a.id));
        else if (a.act == QLatin1String("dblclick"))
            doubleClick(control<SkillLine>(a.id));
        else if (a.act == QLatin1String("key"))
            press(control<QWidget>(a.id), a.key);
        else if (a.act == QLatin1String("choose"))
            choose(control<QComboBox>(a.id), a);
        else if (a.act == QLatin1String("type"))
            type(a.text);
        else if (a.act == QLatin1String("shortcut"))
            shortcut(a.keys == QLatin1String("Ctrl+Z")   ? Qt::Key_Z
                     : a.keys == QLatin1String("Ctrl+Y") ? Qt::Key_Y
                                                         : Qt::Key_M);
        else if (a.act == QLatin1String("wait"))
            QTest::qWait(a.ms);
        else if (a.act == QLatin1String("text"))
            m_text = copiedText();
        else if (a.act == QLatin1String("road"))
            m_road = shownRoad();
        else
            keep(a);
        QCoreApplication::processEvents();
    }

    // The state line, keys in the order both faces write them.
    QByteArray state(int step) {
        QByteArray out = "{\"step\":" + QByteArray::number(step);
        out += ",\"realms\":" + jsonList(items(m_ui.cmbRealm));
        out += ",\"realm\":" + QByteArray::number(m_ui.cmbRealm->currentIndex());
        out += ",\"classes\":" + jsonList(items(m_ui.cmbClass));
        out += ",\"class\":" + QByteArray::number(m_ui.cmbClass->currentIndex());
        out += ",\"level\":" + jsonString(m_ui.txtLevel->text());
        out += ",\"locked\":" + jsonBool(m_ui.txtLevel->isReadOnly());
        out += ",\"points\":" + jsonString(m_ui.lblPoints->text());
        out += ",\"lines\":[";
        for (std::size_t slot = 0; slot < m_ui.fraSkill.size(); ++slot) {
            const SkillLine *line = m_ui.fraSkill[slot];
            out += slot ? ",{" : "{";
            out += "\"name\":" + jsonString(line->title());
            out += ",\"value\":" + jsonString(line->lblSkill->text());
            out += ",\"omitted\":" + jsonBool(!line->active());
            // The rules' hint as set on the frame; the key the frame adds where it shows the
            // tip is this face's own.
            out += ",\"tip\":" + jsonString(line->toolTip());
            out += '}';
        }
        const std::optional<QString> code = copiedCode();
        out += "],\"code\":" + (code ? jsonString(*code) : QByteArray("null"));
        if (m_text)
            out += ",\"text\":" + jsonString(*std::exchange(m_text, std::nullopt));
        if (m_road)
            out += ",\"road\":" + *std::exchange(m_road, std::nullopt);
        return out + "}\n";
    }

private:
    template <typename Control> Control *control(const QString &name) const {
        auto *found = m_window->findChild<Control *>(name);
        if (!found)
            throw WindowFailure(QStringLiteral("the window has no %1").arg(name).toStdString());
        return found;
    }

    // A user cannot reach a control that is not on screen; a disabled one takes no click.
    static bool reachable(const QWidget *w) { return w->isVisible() && w->isEnabled(); }

    void click(QPushButton *button) const {
        if (reachable(button))
            QTest::mouseClick(button, Qt::LeftButton);
    }

    // On the caption, where no child of the frame stands; on the frame's border when the
    // style puts the caption under a child.
    void doubleClick(SkillLine *line) const {
        if (!line->isVisible())
            return;
        QStyleOptionGroupBox box;
        box.initFrom(line);
        box.text = line->title();
        box.textAlignment = line->alignment();
        box.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        box.lineWidth = 1;
        QPoint at = line->style()
                        ->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, line)
                        .center();
        if (!line->rect().contains(at) || line->childAt(at))
            at = PlannerControls::frameBorder(line);
        WindowFixture::doubleClick(line, Qt::LeftButton, at);
    }

    // A control that cannot take the focus (hidden, or disabled) gets no key, as no click or
    // Tab reaches it.
    void press(QWidget *target, const QString &key) const {
        if (!reachable(target))
            return;
        target->setFocus(Qt::OtherFocusReason);
        const Qt::Key code = key == QLatin1String("Delete")   ? Qt::Key_Delete
                             : key == QLatin1String("Insert") ? Qt::Key_Insert
                                                              : Qt::Key_Return;
        QTest::keyClick(target, code);
    }

    // The list opened by a click, the item clicked in its popup: one choice, also of the
    // item already chosen. A long list's popup shows only some items; the user scrolls to
    // the one wanted first.
    void choose(QComboBox *list, const Action &a) const {
        if (a.index >= list->count())
            throw BadAction(QStringLiteral("line %1: %2 has no item %3")
                                .arg(a.line)
                                .arg(a.id)
                                .arg(a.index)
                                .toStdString());
        int activations = 0;
        const QMetaObject::Connection counting =
            QObject::connect(list, &QComboBox::activated, [&activations] { ++activations; });
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView *view = list->view();
        if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000))
            throw WindowFailure(QStringLiteral("line %1: %2's popup did not open")
                                    .arg(a.line)
                                    .arg(a.id)
                                    .toStdString());
        // The list opened by a click takes no release in its popup for a double click's
        // time, so that the opening click's own release picks nothing; a user's next click
        // comes later anyway.
        QTest::qWait(QApplication::doubleClickInterval() * 11 / 10 + 10);
        const QModelIndex item = list->model()->index(a.index, list->modelColumn());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        const bool closed = QTest::qWaitFor([view] { return !view->isVisible(); }, 2000);
        QObject::disconnect(counting);
        if (!closed || activations != 1 || list->currentIndex() != a.index)
            throw WindowFailure(QStringLiteral("line %1: choosing item %2 of %3 gave %4 "
                                               "activations, item %5 shown")
                                    .arg(a.line)
                                    .arg(a.index)
                                    .arg(a.id)
                                    .arg(activations)
                                    .arg(list->currentIndex())
                                    .toStdString());
    }

    void type(const QString &text) const {
        QTest::mouseClick(m_ui.txtLevel, Qt::LeftButton);
        QTest::keyClick(m_ui.txtLevel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_ui.txtLevel, text);
    }

    // Undo, redo and Mark Milestone are the window's keys: pressed with the focus on the
    // window, away from the level box, whose own undo would take Ctrl+Z.
    void shortcut(Qt::Key key) const {
        m_window->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_window.get(), key, Qt::ControlModifier);
    }

    // Runs what the window may answer with a message box, which is closed as the user would;
    // the box's text, when one showed. The window is active again afterwards, as it is for a
    // user once the box has gone: the offscreen platform does not hand the activation back,
    // and the window's keys work only in the active window.
    std::optional<QString> closingBoxes(const std::function<void()> &work) {
        std::optional<QString> said;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&said] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            said = box->text();
            QAbstractButton *close = box->button(QMessageBox::Ok);
            QTest::mouseClick(close ? close : box->defaultButton(), Qt::LeftButton);
        });
        watch.start();
        work();
        watch.stop();
        if (said && QApplication::activeWindow() != m_window.get()) {
            m_window->activateWindow();
            if (!QTest::qWaitForWindowActive(m_window.get()))
                throw WindowFailure("the window did not come back from a message box");
        }
        return said;
    }

    // What Copy Plan Code puts on the clipboard, by its key; nothing when the window answers
    // with a message box instead.
    std::optional<QString> copiedCode() {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        const bool refused =
            closingBoxes([this] {
                QTest::keyClick(m_window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            }).has_value();
        if (refused)
            return std::nullopt;
        const QString code = clipboard->text();
        if (code.isEmpty())
            throw WindowFailure("Copy Plan Code put nothing on the clipboard and said nothing");
        return code;
    }

    // What Copy Plan as Text puts on the clipboard, by its key.
    QString copiedText() {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        m_window->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_window.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        const QString text = clipboard->text();
        if (text.isEmpty())
            throw WindowFailure("Copy Plan as Text put nothing on the clipboard");
        return text;
    }

    // The milestones window's table as it shows: the headings of the columns in view, then
    // each row's cells, marks and all. The window is opened by its key once the table is
    // drawn, and closed by Escape, which hands the keys back to the planner.
    QByteArray shownRoad() {
        m_window->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_window.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        auto *window = m_window->findChild<QDialog *>(QStringLiteral("frmMilestones"));
        if (!window || !QTest::qWaitFor([window] { return window->isActiveWindow(); }, 2000))
            throw WindowFailure("Milestones… showed no window of its own");
        auto *table = window->findChild<QTreeWidget *>(QStringLiteral("lstMilestones"));
        if (!table)
            throw WindowFailure("the milestones window has no lstMilestones");
        QCoreApplication::processEvents();
        QStringList headings;
        std::vector<int> columns;
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->isColumnHidden(column))
                continue;
            columns.push_back(column);
            headings << table->headerItem()->text(column);
        }
        QByteArray out = "{\"headings\":" + jsonList(headings) + ",\"rows\":[";
        for (int at = 0; at < table->topLevelItemCount(); ++at) {
            const QTreeWidgetItem *row = table->topLevelItem(at);
            QStringList cells;
            for (const int column : columns)
                cells << row->text(column);
            out += (at ? "," : "") + jsonList(cells);
        }
        QTest::keyClick(table, Qt::Key_Escape);
        if (!QTest::qWaitFor([window] { return !window->isVisible(); }, 2000))
            throw WindowFailure("Escape did not close the milestones window");
        if (QApplication::activeWindow() != m_window.get()) {
            m_window->activateWindow();
            if (!QTest::qWaitForWindowActive(m_window.get()))
                throw WindowFailure("the planner did not come back from the milestones window");
        }
        return out + "]}";
    }

    // Save Plan As, Open Plan and Paste Plan Code by their keys, the file dialog answered with
    // the action's path. What the window says back is the user's to read, not a failure of the
    // session: it goes to stderr.
    void keep(const Action &a) {
        PlanKeeper *keeper = m_window->planKeeper();
        keeper->setFileChooser([path = a.path](QWidget *, bool, const QString &) { return path; });
        m_window->setFocus(Qt::OtherFocusReason);
        const std::optional<QString> said = closingBoxes([this, &a] {
            if (a.act == QLatin1String("save")) {
                QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier);
            } else if (a.act == QLatin1String("open")) {
                QTest::keyClick(m_window.get(), Qt::Key_O, Qt::ControlModifier);
            } else {
                QGuiApplication::clipboard()->setText(a.text);
                QTest::keyClick(m_window.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
            }
        });
        if (said)
            std::fprintf(stderr, "crossface_desktop: line %d: %s\n", a.line,
                         said->toUtf8().constData());
        else if (a.act == QLatin1String("save") && !QFile::exists(a.path))
            throw WindowFailure(QStringLiteral("line %1: Save Plan As made no file %2 and said "
                                               "nothing")
                                    .arg(a.line)
                                    .arg(a.path)
                                    .toStdString());
    }

    std::unique_ptr<frmPlanwick> m_window;
    PlannerControls m_ui;
    // What a step that reads the plan found, for its state line.
    std::optional<QString> m_text;
    std::optional<QByteArray> m_road;
};

// Each list's popup earns two more notices of the offscreen platform, for what it cannot do
// and the popup does not need.
void quietenPopupNotices() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.contains(QLatin1String("This plugin does not support raise()")) ||
                message.contains(QLatin1String("This plugin does not support grabbing")))
                return;
            previous(type, context, message);
        });
}

void writeLine(const QByteArray &line) {
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    prepareApplication();
    installQuietMessageHandler();
    quietenPopupNotices();
    if (argc != 2) {
        std::fputs("usage: crossface_desktop ACTIONS.jsonl > STATES.jsonl\n", stderr);
        return 2;
    }
    try {
        const std::vector<Action> actions = readSession(QString::fromLocal8Bit(argv[1]));
        Session session;
        if (!session.start()) {
            std::fputs("crossface_desktop: the window did not start\n", stderr);
            return 1;
        }
        writeLine(session.state(-1));
        for (std::size_t step = 0; step < actions.size(); ++step) {
            session.run(actions[step]);
            writeLine(session.state(int(step)));
        }
    } catch (const BadAction &e) {
        std::fprintf(stderr, "crossface_desktop: %s\n", e.what());
        return 2;
    } catch (const WindowFailure &e) {
        std::fprintf(stderr, "crossface_desktop: %s\n", e.what());
        return 1;
    }
    return 0;
}

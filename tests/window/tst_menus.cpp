#include "arrowimage.h"
#include "plankeeper.h"
#include "quietoffscreen.h"
#include "startup.h"
#include "stderrcapture.h"
#include "widgettestmain.h"
#include "windowfixture.h"
#include "windowlook.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// Sizing and folding, the menus and the information boxes, on the real window.
class TestMenus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAtItsDesignSize();
    void sizing_data();
    void sizing();
    void foldAndUnfold();
    void foldingWhileMinimisedIsIgnored();
    void menuTree();
    void informationBoxes_data();
    void informationBoxes();
    void settingsAreShownAsPlainText();
    void fileDialogsKeepNothing();
    void refusedPlanAtStartIsShown_data();
    void refusedPlanAtStartIsShown();
    void hugeSettingsAreCut_data();
    void hugeSettingsAreCut();
    void windowKeysWinOverTheLevelBox_data();
    void windowKeysWinOverTheLevelBox();
    void titlesAsTheWindowManagerSeesThem();
    void exitEndsAtOnce_data();
    void exitEndsAtOnce(); // last: it ends the application's event loops

private:
    // Sets the window's outer size in twips as a user dragging its border would.
    void drag(int width, int height);
    void checkPanes(int width, int height);

    WindowFixture f;
    frmPlanwick *w = nullptr;
    QStringList boxes;
};

namespace {

// Qt's file dialogs keep their history in the user's configuration folder: this test's user
// has one of its own, set before anything reads where it is.
const QTemporaryDir &configHome() {
    static const QTemporaryDir dir;
    return dir;
}
[[maybe_unused]] const bool configHomeSet = [] {
    return qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome().path()));
}();

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The title the window manager reads off a top-level window.
QString titleOnX11(QWidget *window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("(xprop did not answer)");
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype quote = out.indexOf(QLatin1Char('"'));
    return quote < 0 ? out : out.mid(quote + 1).chopped(1);
}

// Runs look on the next message box once it is on screen, then closes it with OK; returns
// when the box is closed, as the action that opened it does.
void answerNextBox(const std::function<void()> &open,
                   const std::function<void(QMessageBox *)> &look) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        poll.stop();
        look(box);
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    open();
}

} // namespace

// With the program's own application set-up, names and all.
void TestMenus::initTestCase() {
    installQuietMessageHandler();
    prepareApplication();
}

void TestMenus::init() {
    QVERIFY(f.start({"https://guide.example/", "Notice", "Ann Author", "ann@example.org"}));
    w = f.window.get();
    boxes.clear();
    w->setInformationPresenter(
        [this](QWidget *, const QString &title, const QString &text) { boxes << title << text; });
}

void TestMenus::cleanup() {
    f.window.reset();
    f.pane = nullptr;
    f.requests.clear();
}

void TestMenus::drag(int width, int height) {
    const QSize frame = w->frameGeometry().size() - w->size();
    w->resize(width / 15 - frame.width(), height / 15 - frame.height());
}

void TestMenus::checkPanes(int width, int height) {
    QCOMPARE(w->outerWidth(), width);
    QCOMPARE(w->outerHeight(), height);
    const int paneWidth = (width - 105) / 15;
    const int paneHeight = (height - 2850) / 15;
    QCOMPARE(f.ui.fraBrowser->size(), QSize(paneWidth, paneHeight));
    QCOMPARE(f.pane->size(), QSize(paneWidth, paneHeight));
    const bool images = height > 3000;
    QCOMPARE(f.ui.imgBack->isVisible(), images);
    QCOMPARE(f.ui.imgForward->isVisible(), images);
    QCOMPARE(f.ui.mnuHideBrowser->isChecked(), height == 2850);
}

void TestMenus::opensAtItsDesignSize() {
    QCOMPARE(w->centralWidget()->size(), QSize(792, 640));
    checkPanes(w->outerWidth(), w->outerHeight());
}

void TestMenus::sizing_data() {
    QTest::addColumn<QSize>("dragged"); // twips
    QTest::addColumn<QSize>("result");
    QTest::addRow("the largest size") << QSize(12000, 10410) << QSize(12000, 10410);
    QTest::addRow("too wide") << QSize(12600, 10410) << QSize(12000, 10410);
    QTest::addRow("narrow") << QSize(6000, 9000) << QSize(6000, 9000);
    QTest::addRow("very narrow, no lower limit") << QSize(150, 9000) << QSize(150, 9000);
    QTest::addRow("too low") << QSize(9000, 1500) << QSize(9000, 2850);
    QTest::addRow("folded by dragging") << QSize(9000, 2850) << QSize(9000, 2850);
    QTest::addRow("150 above folded: images hidden") << QSize(9000, 3000) << QSize(9000, 3000);
    QTest::addRow("165 above folded: images shown") << QSize(9000, 3015) << QSize(9000, 3015);
    QTest::addRow("too wide and too low") << QSize(13500, 900) << QSize(12000, 2850);
    QTest::addRow("taller than unfolded") << QSize(12000, 12000) << QSize(12000, 12000);
}

void TestMenus::sizing() {
    QFETCH(QSize, dragged);
    QFETCH(QSize, result);
    drag(dragged.width(), dragged.height());
    checkPanes(result.width(), result.height());
}

// Unfolding goes to the unfolded height, not back to the height before folding.
void TestMenus::foldAndUnfold() {
    drag(9000, 6000);
    QTest::keyClick(f.ui.txtLevel, Qt::Key_H, Qt::ControlModifier);
    checkPanes(9000, 2850);
    QTest::keyClick(f.ui.cmbClass, Qt::Key_H, Qt::ControlModifier);
    checkPanes(9000, 10410);
    f.ui.mnuHideBrowser->trigger();
    checkPanes(9000, 2850);

    // A class change still navigates the folded, zero-high browser.
    WindowFixture::choose(f.ui.cmbClass, 1);
    QCOMPARE(f.pane->shown(), "g/albion/cabalist.shtml");

    // At exactly the folded height, however reached, it unfolds.
    drag(9000, 2850);
    w->ToggleBrowser();
    checkPanes(9000, 10410);
    w->ToggleBrowser();
    checkPanes(9000, 2850);
}

void TestMenus::foldingWhileMinimisedIsIgnored() {
    drag(9000, 6000);
    w->showMinimized();
    QTRY_VERIFY(w->isMinimized());
    const QSize before = w->size();
    w->ToggleBrowser();
    QCOMPARE(w->size(), before);
    QVERIFY(!f.ui.mnuHideBrowser->isChecked());
    w->showNormal();
}

void TestMenus::menuTree() {
    const QList<QAction *> menus = w->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), "Pla&nwick");
    QCOMPARE(menus[1]->text(), "&Options");
    QCOMPARE(menus[2]->text(), "&About");
    const QList<QAction *> items = menus[0]->menu()->actions();
    const QList<QAction *> expected{f.ui.mnuOpenPlan,
                                    f.ui.mnuSavePlanAs,
                                    nullptr,
                                    f.ui.mnuCopyPlanCode,
                                    f.ui.mnuPastePlanCode,
                                    f.ui.mnuCopyPlanText,
                                    nullptr,
                                    f.ui.mnuMarkMilestone,
                                    f.ui.mnuMilestones,
                                    f.ui.mnuCompareWith,
                                    nullptr,
                                    f.ui.mnuUndo,
                                    f.ui.mnuRedo,
                                    nullptr,
                                    f.ui.mnuExit};
    QCOMPARE(items.size(), expected.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        QVERIFY(expected[i] ? items[i] == expected[i] : items[i]->isSeparator());
    const QList<std::pair<QAction *, QString>> captions{
        {f.ui.mnuOpenPlan, "&Open Plan\u2026 Ctrl+O"},
        {f.ui.mnuSavePlanAs, "&Save Plan As\u2026 Ctrl+S"},
        {f.ui.mnuCopyPlanCode, "&Copy Plan Code Ctrl+Shift+C"},
        {f.ui.mnuPastePlanCode, "&Paste Plan Code Ctrl+Shift+V"},
        {f.ui.mnuCopyPlanText, "Copy Plan as &Text Ctrl+Shift+T"},
        {f.ui.mnuMarkMilestone, "&Mark Milestone Ctrl+M"},
        {f.ui.mnuMilestones, "M&ilestones\u2026 Ctrl+Shift+M"},
        {f.ui.mnuCompareWith, "Compare &With\u2026 "},
        {f.ui.mnuUndo, "&Undo Ctrl+Z"},
        {f.ui.mnuRedo, "&Redo Ctrl+Y"}};
    for (const auto &[item, caption] : captions)
        QCOMPARE(item->text() + ' ' + item->shortcut().toString(), caption);
    // Each access letter of the menu reaches one item.
    QSet<QChar> letters;
    for (QAction *item : items)
        if (!item->isSeparator())
            letters.insert(item->text().at(item->text().indexOf('&') + 1).toLower());
    QCOMPARE(letters.size(), 11);
    QCOMPARE(f.ui.mnuRedo->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    QCOMPARE(menus[1]->menu()->actions(), QList<QAction *>{f.ui.mnuHideBrowser});
    QCOMPARE(menus[2]->menu()->actions(),
             (QList<QAction *>{f.ui.mnuSkellamere, f.ui.mnuSkellamerePlanwick}));
    QCOMPARE(f.ui.mnuExit->text(), "&Exit");
    QCOMPARE(f.ui.mnuExit->shortcut(), QKeySequence("Ctrl+E"));
    QCOMPARE(f.ui.mnuHideBrowser->text(), "&Hide Browser");
    QCOMPARE(f.ui.mnuHideBrowser->shortcut(), QKeySequence("Ctrl+H"));
    QCOMPARE(f.ui.mnuSkellamere->text(), "Skellamere");
    QCOMPARE(f.ui.mnuSkellamerePlanwick->text(), "Skellamere Planwick");
    for (QAction *menu : menus) {
        QVERIFY(menu->isEnabled() && menu->isVisible());
        // Undo and Redo wait for a step.
        for (QAction *item : menu->menu()->actions())
            QVERIFY(item->isSeparator() ||
                    (item->isEnabled() == (item != f.ui.mnuUndo && item != f.ui.mnuRedo) &&
                     item->isVisible() && !item->isChecked()));
    }
}

void TestMenus::informationBoxes_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("site"); // the site address the window is given
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString guide = QStringLiteral("https://guide.example/");
    QTest::addRow("site") << 0 << guide << "The Skellamere"
                          << "https://guide.example/\nNotice";
    QTest::addRow("program") << 1 << guide << "Skellamere Planwick"
                             << "Author: Ann Author\nemail: ann@example.org";
    // A guide behind a password: the address is shown, never who signs in nor how.
    QTest::addRow("site: user and password") << 0 << "https://ann:s3cret@guide.example/g/"
                                             << "The Skellamere"
                                             << "https://guide.example/g/\nNotice";
    QTest::addRow("site: user only") << 0 << "http://ann@127.0.0.1:8080/"
                                     << "The Skellamere"
                                     << "http://127.0.0.1:8080/\nNotice";
    QTest::addRow("site: an @ in the password") << 0 << "https://ann:a@b@guide.example/?x@y"
                                                << "The Skellamere"
                                                << "https://guide.example/?x@y\nNotice";
    QTest::addRow("site: @ in the path only") << 0 << "https://guide.example/@ann/"
                                              << "The Skellamere"
                                              << "https://guide.example/@ann/\nNotice";
    QTest::addRow("site: a plain text") << 0 << "ann@example.org's guide"
                                        << "The Skellamere"
                                        << "ann@example.org's guide\nNotice";
}

void TestMenus::informationBoxes() {
    QFETCH(int, item);
    QFETCH(QString, site);
    QFETCH(QString, title);
    QFETCH(QString, text);
    if (site != QLatin1String("https://guide.example/")) {
        f.window.reset();
        QVERIFY(f.start({site, "Notice", "Ann Author", "ann@example.org"}));
        w = f.window.get();
        w->setInformationPresenter(
            [this](QWidget *, const QString &shownTitle, const QString &shownText) {
                boxes << shownTitle << shownText;
            });
    }
    const QString level = f.ui.txtLevel->text();
    (item == 0 ? f.ui.mnuSkellamere : f.ui.mnuSkellamerePlanwick)->trigger();
    QCOMPARE(boxes, QStringList({title, text}));
    QCOMPARE(f.ui.txtLevel->text(), level);
}

// The real box: the information icon, one OK button, and a setting's markup as characters.
void TestMenus::settingsAreShownAsPlainText() {
    f.window.reset();
    QVERIFY(f.start({"<b>site</b>", "&amp; <i>notice</i>", "", ""}));
    w = f.window.get();
    QMessageBox *seen = nullptr;
    QString shown;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!seen)
            return;
        shown = seen->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        QCOMPARE(seen->icon(), QMessageBox::Information);
        QCOMPARE(seen->standardButtons(), QMessageBox::Ok);
        QCOMPARE(seen->textFormat(), Qt::PlainText);
        QCOMPARE(seen->windowTitle(), "The Skellamere");
        seen->button(QMessageBox::Ok)->click();
    });
    w->ShowSiteInfo();
    QVERIFY(seen);
    QCOMPARE(shown, "<b>site</b>\n&amp; <i>notice</i>");
}

// Opening and closing Qt's own file dialogs leaves no file of theirs behind; each says what it
// asks for.
void TestMenus::fileDialogsKeepNothing() {
    w->planKeeper()->setSourceAsker([](QWidget *, bool) { return PlanKeeper::Source::File; });
    const QList<std::pair<QAction *, QString>> items{{f.ui.mnuOpenPlan, "Open Plan"},
                                                     {f.ui.mnuSavePlanAs, "Save Plan As"},
                                                     {f.ui.mnuCompareWith, "Compare With"}};
    for (const auto &[item, title] : items) {
        QString shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
                return;
            poll.stop();
            shown = dialog->windowTitle();
            dialog->reject();
        });
        poll.start(10);
        item->trigger();
        QCOMPARE(shown, title);
    }
    QDir home(configHome().path());
    QCOMPARE(home.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestMenus::refusedPlanAtStartIsShown_data() {
    QTest::addColumn<QString>("plan"); // "DAMAGED": a damaged file; "MISSING": no file there
    QTest::addColumn<QString>("reason");
    QTest::addRow("a damaged file") << "DAMAGED"
                                    << "not a plan file";
    QTest::addRow("no such file") << "MISSING"
                                  << "no file";
    QTest::addRow("a damaged code") << "PW1AAAA"
                                    << "damaged";
}

// What a file manager runs for a double click: the refusal shows over the shown window, which
// keeps its start-up plan.
void TestMenus::refusedPlanAtStartIsShown() {
    QFETCH(QString, plan);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
    if (plan == QLatin1String("DAMAGED")) {
        plan = dir.filePath(QStringLiteral("damaged.planwick"));
        QFile file(plan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": ");
    } else if (plan == QLatin1String("MISSING")) {
        plan = dir.filePath(QStringLiteral("missing.planwick"));
    }
    const PlannerControls fresh = f.ui;
    QStringList problems;
    bool shownFirst = false;
    QStringList started;
    QStringList expected{fresh.cmbRealm->currentText(), fresh.cmbClass->currentText(),
                         fresh.txtLevel->text(), fresh.lblPoints->text()};
    const auto watch = [&](frmPlanwick &window) {
        window.planKeeper()->setProblemPresenter(
            [&](QWidget *parent, const QString &title, const QString &text) {
                problems << title + ": " + text;
                shownFirst = parent == &window && window.isVisible();
                const PlannerControls ui(&window);
                started = {ui.cmbRealm->currentText(), ui.cmbClass->currentText(),
                           ui.txtLevel->text(), ui.lblPoints->text()};
                QCoreApplication::exit(0);
            });
        // Should no box come, the start ends anyway.
        QTimer::singleShot(10000, &window, [] { QCoreApplication::exit(1); });
    };
    StderrCapture err;
    const int status = StartUp(*qApp, watch, plan);
    QCOMPARE(status, 0);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().startsWith("Open Plan: ") && problems.first().contains(reason),
             qPrintable(problems.first()));
    QVERIFY(shownFirst);
    QCOMPARE(started, expected);
    QVERIFY(err.text().contains(reason.toUtf8()));
}

void TestMenus::hugeSettingsAreCut_data() {
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("shown"); // how the notice's line of the box begins and ends
    QTest::addRow("a megabyte") << QString(1 << 20, QChar('x')) << QString(2000, QChar('x')) + "…";
    QTest::addRow("many lines") << QString("line\n").repeated(5000)
                                << QString("line\n").repeated(7) + "line…";
    QTest::addRow("just short enough") << QString(2000, QChar('y')) << QString(2000, QChar('y'));
}

// A huge setting opens its box at once, no taller than the screen, cut with an ellipsis.
void TestMenus::hugeSettingsAreCut() {
    QFETCH(QString, notice);
    QFETCH(QString, shown);
    f.window.reset();
    QVERIFY(f.start({"https://guide.example/", notice, "", ""}));
    w = f.window.get();
    QString text;
    QRect place;
    answerNextBox([this] { w->ShowSiteInfo(); },
                  [&](QMessageBox *box) {
                      text = box->text();
                      place = box->frameGeometry();
                  });
    // Long runs may break at zero-width spaces; the characters shown are the setting's.
    QCOMPARE(text.remove(QChar(0x200B)), "https://guide.example/\n" + shown);
    QVERIFY2(w->screen()->availableGeometry().contains(place),
             qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                            .arg(place.x())
                            .arg(place.y())
                            .arg(place.width())
                            .arg(place.height())));
}

void TestMenus::windowKeysWinOverTheLevelBox_data() {
    QTest::addColumn<bool>("locked");
    QTest::addRow("entry open") << false;
    QTest::addRow("entry locked") << true;
}

// On X11 the level box binds Ctrl+E and Ctrl+H to its own editing; the window's keys win, and
// the box keeps its other keys.
void TestMenus::windowKeysWinOverTheLevelBox() {
    QFETCH(bool, locked);
    if (locked)
        QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    f.ui.txtLevel->setFocus();
    f.ui.txtLevel->setCursorPosition(0);
    const QString level = f.ui.txtLevel->text();
    QTest::keyClick(f.ui.txtLevel, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(f.ui.mnuHideBrowser->isChecked());
    QCOMPARE(f.ui.txtLevel->text(), level);
    QTest::keyClick(f.ui.txtLevel, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!f.ui.mnuHideBrowser->isChecked());

    // The box keeps its own keys, copy and paste among them; the window's keys win.
    const auto boxTakes = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
        override.ignore();
        QApplication::sendEvent(f.ui.txtLevel, &override);
        return override.isAccepted();
    };
    for (Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_V})
        QVERIFY(boxTakes(key, Qt::ControlModifier) || (key == Qt::Key_V && locked));
    for (Qt::Key key : {Qt::Key_E, Qt::Key_O, Qt::Key_S, Qt::Key_M})
        QVERIFY(!boxTakes(key, Qt::ControlModifier));
    for (Qt::Key key : {Qt::Key_C, Qt::Key_V, Qt::Key_M})
        QVERIFY(!boxTakes(key, Qt::ControlModifier | Qt::ShiftModifier));
}

// Qt appends an application display name to every title that does not end with it; the
// window manager sees the titles exactly as the window and the boxes give them.
void TestMenus::titlesAsTheWindowManagerSeesThem() {
    if (!onX11())
        QSKIP("the titles the window manager reads are an X11 matter");
    f.window.reset();
    QVERIFY(f.start({"https://guide.example/", "Notice", "Ann Author", "ann@example.org"}));
    w = f.window.get();
    QCOMPARE(titleOnX11(w), "Skellamere Planwick");
    for (QAction *item : {f.ui.mnuSkellamere, f.ui.mnuSkellamerePlanwick}) {
        QString seen;
        answerNextBox([item] { item->trigger(); },
                      [&](QMessageBox *box) { seen = titleOnX11(box); });
        QCOMPARE(seen, item == f.ui.mnuSkellamere ? "The Skellamere" : "Skellamere Planwick");
    }
}

void TestMenus::exitEndsAtOnce_data() {
    QTest::addColumn<bool>("locked");
    QTest::addRow("from the open level box") << false;
    QTest::addRow("from the locked level box") << true;
}

void TestMenus::exitEndsAtOnce() {
    QFETCH(bool, locked);
    if (locked)
        QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    f.ui.txtLevel->setFocus();
    QTest::keyClick(f.ui.txtLevel, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(!w->isVisible());
}

PLANWICK_WIDGET_TEST_MAIN(TestMenus)

#include "tst_menus.moc"

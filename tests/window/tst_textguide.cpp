#include "frmplanwick.h"
#include "guidepane.h"
#include "guidepaneloader.h"
#include "guidesettings.h"
#include "quietoffscreen.h"
#include "textguidepane.h"
#include "widgettestmain.h"
#include "windowfixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

// Whether any library of the browser engine is mapped into this process.
bool browserEngineMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

// How many browser helper processes this process has started.
int browserHelpers() {
    int helpers = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QByteArray rest = line.mid(line.lastIndexOf(')') + 2);
        if (rest.split(' ').value(1) == self.toLatin1() && line.contains("QtWebEngine"))
            ++helpers;
    }
    return helpers;
}

// The planner with the guide pane its settings would give it.
struct GuideWindow {
    std::unique_ptr<frmPlanwick> window;
    PlannerControls ui;
    QTextBrowser *pane = nullptr;

    bool start(const QString &base) {
        window = std::make_unique<frmPlanwick>(base, makeGuidePane);
        ui = PlannerControls(window.get());
        window->StartUp();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()) ||
            !QTest::qWaitFor([this] { return window->guidePane() != nullptr; }))
            return false;
        pane = qobject_cast<QTextBrowser *>(window->guidePane()->widget());
        return pane != nullptr;
    }
    QString title() const { return pane->documentTitle(); }
    void clickImage(QWidget *image) { QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(16, 6)); }
};

// Counts the paints a widget has been sent.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Records what the desktop was asked to open.
class Opened : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;
    Opened() {
        for (const char *scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~Opened() override {
        for (const char *scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestTextGuide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installQuietMessageHandler(); }
    void builtInGuideNeedsNoBrowserEngine();
    void linksBetweenItsPages();
    void otherLinksLeaveThePane_data();
    void otherLinksLeaveThePane();
    void webGuideWithoutItsPluginSaysWhatToInstall();
    void historyKeepsTheLastHundredPages();
    void theWindowIsPaintedBeforeTheGuidePaneIsMade_data();
    void theWindowIsPaintedBeforeTheGuidePaneIsMade();
};

// Start-up, class changes, back and forward: the pane is the light view, and the browser
// engine is neither loaded nor started.
void TestTextGuide::builtInGuideNeedsNoBrowserEngine() {
    GuideWindow g;
    QVERIFY(g.start(guide::BuiltInBase));
    QCOMPARE(g.pane->objectName(), "WebBrowser");
    QCOMPARE(g.pane->geometry(), QRect(QPoint(0, 0), g.ui.fraBrowser->size()));
    QCOMPARE(g.title(), "Armsman - Albion - Planwick guide");
    WindowFixture::choose(g.ui.cmbRealm, 2);
    QCOMPARE(g.title(), "Berserker - Midgard - Planwick guide");
    WindowFixture::choose(g.ui.cmbClass, 3);
    QCOMPARE(g.title(), "Runemaster - Midgard - Planwick guide");
    g.clickImage(g.ui.imgBack);
    QCOMPARE(g.title(), "Berserker - Midgard - Planwick guide");
    g.clickImage(g.ui.imgBack);
    QCOMPARE(g.title(), "Armsman - Albion - Planwick guide");
    g.clickImage(g.ui.imgBack);
    QCOMPARE(g.title(), "Armsman - Albion - Planwick guide");
    g.clickImage(g.ui.imgForward);
    QCOMPARE(g.title(), "Berserker - Midgard - Planwick guide");
    // The table of points shows with its rows.
    QVERIFY(g.pane->toPlainText().contains("Points by level"));
    QVERIFY(g.pane->toHtml().contains("<table"));
    QTest::qWait(300);
    QVERIFY(!browserEngineMapped());
    QCOMPARE(browserHelpers(), 0);
}

void TestTextGuide::linksBetweenItsPages() {
    GuideWindow g;
    QVERIFY(g.start(guide::BuiltInBase));
    emit g.pane->anchorClicked(QUrl(QStringLiteral("index.html")));
    QCOMPARE(g.title(), "Albion - Planwick guide");
    QCOMPARE(g.pane->source(), QUrl("planwick://guide/albion/index.html"));
    emit g.pane->anchorClicked(QUrl(QStringLiteral("../index.html")));
    QCOMPARE(g.title(), "Planwick guide");
    emit g.pane->anchorClicked(QUrl(QStringLiteral("hibernia/index.html")));
    emit g.pane->anchorClicked(QUrl(QStringLiteral("bard.shtml")));
    QCOMPARE(g.title(), "Bard - Hibernia - Planwick guide");
    g.clickImage(g.ui.imgBack);
    QCOMPARE(g.title(), "Hibernia - Planwick guide");
    g.window->NavigateGuide("albion/nobody.shtml");
    QCOMPARE(g.title(), "Not found - Planwick guide");
}

void TestTextGuide::otherLinksLeaveThePane_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("toTheBrowser");
    QTest::addRow("another site") << "https://example.org/guide" << true;
    QTest::addRow("plain http") << "http://example.org/" << true;
    QTest::addRow("a local file") << "file:///etc/passwd" << false;
    QTest::addRow("mail") << "mailto:a@example.org" << false;
    QTest::addRow("made-up scheme") << "planwick-made-up:x" << false;
    QTest::addRow("another host of the scheme") << "planwick://elsewhere/x" << false;
}

// Another site goes to the user's browser; nothing else is opened or read, and the pane stays.
void TestTextGuide::otherLinksLeaveThePane() {
    QFETCH(QString, link);
    QFETCH(bool, toTheBrowser);
    GuideWindow g;
    QVERIFY(g.start(guide::BuiltInBase));
    Opened opened;
    emit g.pane->anchorClicked(QUrl(link));
    QCOMPARE(g.title(), "Armsman - Albion - Planwick guide");
    QCOMPARE(opened.urls, toTheBrowser ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
    // Nor does a page name a file for the view to read.
    QCOMPARE(g.pane->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/passwd")),
             QVariant());
    QCOMPARE(g.pane->loadResource(QTextDocument::HtmlResource, QUrl("file:///etc/passwd")),
             QVariant());
}

// A web guide where the browser's package is not installed: the guide area names the package,
// through every class change, and the browser engine is not loaded for it.
void TestTextGuide::webGuideWithoutItsPluginSaysWhatToInstall() {
    const QTemporaryDir noPlugin;
    frmPlanwick window(QStringLiteral("https://guide.example/"),
                       [&noPlugin](const QString &guideBase, QWidget *parent) {
                           return loadGuidePane(noPlugin.filePath(QStringLiteral("webguide.so")),
                                                guideBase, parent);
                       });
    PlannerControls ui(&window);
    window.StartUp();
    window.show();
    QVERIFY(QTest::qWaitFor([&] { return window.guidePane() != nullptr; }));
    auto *note = qobject_cast<QLabel *>(window.guidePane()->widget());
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->geometry(), QRect(QPoint(0, 0), ui.fraBrowser->size()));
    QVERIFY(note->text().startsWith("The web guide needs the package planwick-webguide: "));
    const QString said = note->text();
    WindowFixture::choose(ui.cmbClass, 3);
    window.GuideBack();
    QCOMPARE(note->text(), said);
    QVERIFY(!browserEngineMapped());
}

// However many pages a session shows, the view goes back through the last hundred, as a
// browser keeps a bounded history, and forward again through the same pages.
void TestTextGuide::historyKeepsTheLastHundredPages() {
    GuideWindow g;
    QVERIFY(g.start(guide::BuiltInBase));
    const QStringList pages{"albion/cleric.shtml", "midgard/healer.shtml", "hibernia/bard.shtml"};
    QStringList titles;
    for (int i = 0; i < 1000; ++i) {
        g.window->NavigateGuide(pages[i % 3]);
        titles << g.title();
    }
    for (int back = 1; back <= 100; ++back) {
        g.clickImage(g.ui.imgBack);
        QCOMPARE(g.title(), titles[999 - back]);
    }
    g.clickImage(g.ui.imgBack);
    QCOMPARE(g.title(), titles[899]);
    for (int forward = 1; forward <= 100; ++forward) {
        g.clickImage(g.ui.imgForward);
        QCOMPARE(g.title(), titles[899 + forward]);
    }
    g.clickImage(g.ui.imgForward);
    QCOMPARE(g.title(), titles[999]);
    QCOMPARE(g.pane->source(), QUrl(guide::BuiltInBase + pages[999 % 3]));
}

void TestTextGuide::theWindowIsPaintedBeforeTheGuidePaneIsMade_data() {
    QTest::addColumn<bool>("lightView");
    QTest::addRow("the light view") << true;
    QTest::addRow("another guide pane") << false;
}

// The window's first picture comes before any of the guide pane's work, which may take long
// (a browser engine to load): the pane is made only once the window has been painted, and
// then asked for the page the start-up asked for.
void TestTextGuide::theWindowIsPaintedBeforeTheGuidePaneIsMade() {
    QFETCH(bool, lightView);
    PaintCount painted;
    int paintsBeforePane = -1;
    FakeGuidePane *fake = nullptr;
    frmPlanwick window(guide::BuiltInBase,
                       [&](const QString &guideBase, QWidget *parent) -> GuidePane * {
                           paintsBeforePane = painted.paints;
                           if (lightView)
                               return makeGuidePane(guideBase, parent);
                           fake = new FakeGuidePane(guideBase, parent);
                           return fake;
                       });
    window.installEventFilter(&painted);
    window.StartUp();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitFor([&] { return window.guidePane() != nullptr; }));
    QVERIFY(paintsBeforePane > 0);
    if (lightView)
        QCOMPARE(qobject_cast<QTextBrowser *>(window.guidePane()->widget())->documentTitle(),
                 "Armsman - Albion - Planwick guide");
    else
        QCOMPARE(fake->shown(), guide::BuiltInBase + "albion/armsman.shtml");
}

PLANWICK_WIDGET_TEST_MAIN(TestTextGuide)
#include "tst_textguide.moc"

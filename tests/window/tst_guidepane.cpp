#include "arrowimage.h"
#include "guidepane.h"
#include "guidepaneloader.h"
#include "guidesettings.h"
#include "processsetup.h"
#include "quietoffscreen.h"
#include "skillline.h"
#include "stderrcapture.h"
#include "textguidepane.h"
#include "windowfixture.h"
#include "windowlook.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <QDesktopServices>
#include <QMap>
#include <QTcpSocket>

#include <algorithm>
#include <csignal>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int LoadTimeout = 30000;

// A planner window with the real browser plugin.
struct BrowserWindow {
    std::unique_ptr<frmPlanwick> window;
    QWebEngineView *view = nullptr;
    PlannerControls ui;

    bool start(const QString &base) {
        window = std::make_unique<frmPlanwick>(base, [](const QString &guideBase, QWidget *parent) {
            return loadGuidePane(QStringLiteral(PLANWICK_GUIDE_PLUGIN), guideBase, parent);
        });
        ui = PlannerControls(window.get());
        window->StartUp();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        if (!QTest::qWaitFor([this] { return window->guidePane() != nullptr; }, LoadTimeout))
            return false;
        view = qobject_cast<QWebEngineView *>(window->guidePane()->widget());
        return view != nullptr;
    }
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void clickImage(QWidget *image) { QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(16, 6)); }
};

// Whether pid is a renderer that has finished starting: one just forked from the zygote still
// shows the zygote's command line, and the engine may not yet watch it.
bool isRenderer(qint64 pid) {
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return pid > 0 && cmdline.open(QIODevice::ReadOnly) &&
           cmdline.readAll().contains("--type=renderer");
}

// Kills the page's renderer once it runs, if it is not the one already killed; never pid 0,
// which would be the test's own process group.
void killRenderer(QWebEngineView *view, qint64 *killed = nullptr) {
    const qint64 before = killed ? *killed : 0;
    const auto current = [view] { return view->page()->renderProcessPid(); };
    QTRY_VERIFY_WITH_TIMEOUT(current() != before && isRenderer(current()), LoadTimeout);
    const auto pid = static_cast<pid_t>(current());
    QVERIFY(pid > 0);
    ::kill(pid, SIGKILL);
    if (killed)
        *killed = pid;
}

// A guide site on 127.0.0.1: each path answers with its page, any other with a short one.
class LocalSite : public QObject {
public:
    QMap<QString, QByteArray> pages;
    // Takes every connection and never answers.
    bool silent = false;

    bool listen() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (silent)
                        return;
                    const QByteArray request = socket->readAll();
                    const QString path = QString::fromLatin1(request.split(' ').value(1));
                    const QByteArray body =
                        pages.value(path, "<html><head><title>Missing</title></head></html>");
                    const QByteArray type = path.endsWith(".css")   ? "text/css"
                                            : path.endsWith(".js")  ? "text/javascript"
                                            : path.endsWith(".png") ? "image/png"
                                            : path.endsWith(".bin") ? "application/octet-stream"
                                                                    : "text/html";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type +
                                  "\r\n"
                                  "Connection: close\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    int connections = 0;
    QString base() const {
        return QStringLiteral("http://127.0.0.1:%1/guide/").arg(m_server.serverPort());
    }
    // The same server under another name: another site as far as the pane can tell.
    QString elsewhere() const {
        return QStringLiteral("http://localhost:%1/elsewhere").arg(m_server.serverPort());
    }

private:
    QTcpServer m_server;
};

// Records what would have been handed to the desktop's opener of addresses.
class OpenedAddresses : public QObject {
    Q_OBJECT

public:
    QStringList opened;
    OpenedAddresses() {
        for (const char *scheme : {"http", "https", "ssh", "mailto", "planwick-made-up"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~OpenedAddresses() override {
        for (const char *scheme : {"http", "https", "ssh", "mailto", "planwick-made-up"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

} // namespace

class TestGuidePane : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installQuietMessageHandler(); }
    void builtInPagesAndHistory();
    void sameHistoryInBothViews_data();
    void sameHistoryInBothViews();
    void refusedAddressIsReportedAndSetUpGoesOn();
    void rendererThatDiesIsReloadedThenReplaced();
    void hostilePages_data();
    void hostilePages();
    void usersOwnCopy_data();
    void usersOwnCopy();
    void localGuideKeepsToItsFolder();
    void realLookingSiteStillWorks();
    void stuckPages_data();
    void stuckPages();
    void unreachableGuideKeepsThePlannerUsable_data();
    void unreachableGuideKeepsThePlannerUsable();
};

void TestGuidePane::builtInPagesAndHistory() {
    BrowserWindow b;
    QVERIFY(b.start(guide::BuiltInBase));
    QCOMPARE(b.view->objectName(), "WebBrowser");
    QVERIFY(b.view->page()->profile()->isOffTheRecord());
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman - Albion - Planwick guide"),
                              LoadTimeout);
    QCOMPARE(b.view->width(), b.ui.fraBrowser->width());

    // Back with nothing earlier does nothing.
    b.clickImage(b.ui.imgBack);
    QTest::qWait(200);
    QCOMPARE(b.view->title(), "Armsman - Albion - Planwick guide");

    WindowFixture::choose(b.ui.cmbClass, 1);
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Cabalist - Albion - Planwick guide"),
                              LoadTimeout);
    b.clickImage(b.ui.imgBack);
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman - Albion - Planwick guide"),
                              LoadTimeout);
    b.clickImage(b.ui.imgForward);
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Cabalist - Albion - Planwick guide"),
                              LoadTimeout);

    QSignalSpy loaded(b.view, &QWebEngineView::loadFinished);
    b.window->NavigateGuide("albion/nobody.shtml");
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Not found - Planwick guide"), LoadTimeout);
    // The title can come before the page's load is over: the form below must not be judged
    // by this page's end.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), LoadTimeout);
    loaded.clear();

    // The built-in guide answers a reader's request only: a form a page sends it gets nothing.
    b.view->page()->runJavaScript(
        QStringLiteral("const f = document.createElement('form'); f.method = 'post';"
                       "f.action = '%1albion/cabalist.shtml'; document.body.append(f);"
                       "f.submit();")
            .arg(guide::BuiltInBase));
    const auto refused = [&loaded] {
        return std::any_of(loaded.cbegin(), loaded.cend(),
                           [](const QList<QVariant> &args) { return !args.at(0).toBool(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(refused(), LoadTimeout);
    QVERIFY(b.view->title() != "Cabalist - Albion - Planwick guide");
}

void TestGuidePane::sameHistoryInBothViews_data() {
    QTest::addColumn<QStringList>("clicks"); // "class N", "realm N", "back", "forward", "link L"
    QTest::addRow("back at the start") << QStringList{"back", "forward"};
    QTest::addRow("a class, back and forth")
        << QStringList{"class 1", "back", "back", "forward", "forward"};
    QTest::addRow("realms and classes")
        << QStringList{"realm 2", "class 3", "back", "back", "forward", "class 5", "forward"};
    QTest::addRow("links within the guide") << QStringList{
        "link index.html", "link ../index.html", "back", "link cabalist.shtml", "back", "back",
        "forward"};
    QTest::addRow("same class again") << QStringList{"class 0", "back", "realm 0", "back"};
}

// The same clicks lead through the same addresses in the light view and in the browser.
void TestGuidePane::sameHistoryInBothViews() {
    QFETCH(QStringList, clicks);
    const auto perform = [](frmPlanwick *window, PlannerControls &ui, const QString &click,
                            const std::function<void(const QString &)> &follow) {
        const QString what = click.section(' ', 0, 0);
        const QString argument = click.section(' ', 1);
        if (what == "class")
            WindowFixture::choose(ui.cmbClass, argument.toInt());
        else if (what == "realm")
            WindowFixture::choose(ui.cmbRealm, argument.toInt());
        else if (what == "back")
            window->GuideBack();
        else if (what == "forward")
            window->GuideForward();
        else
            follow(argument);
    };

    QStringList expected;
    {
        frmPlanwick window(guide::BuiltInBase, makeGuidePane);
        PlannerControls ui(&window);
        window.StartUp();
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return window.guidePane() != nullptr; }));
        auto *light = qobject_cast<TextGuidePane *>(window.guidePane()->widget());
        QVERIFY(light);
        for (const QString &click : clicks) {
            perform(&window, ui, click,
                    [light](const QString &link) { emit light->anchorClicked(QUrl(link)); });
            expected << light->source().toString();
        }
    }

    BrowserWindow b;
    QVERIFY(b.start(guide::BuiltInBase));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman - Albion - Planwick guide"),
                              LoadTimeout);
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        // The user's own click on the link: the engine's history skips pages left by script.
        perform(b.window.get(), b.ui, clicks[i], [&b](const QString &link) {
            // Answers may come after this click is over: they go where they cannot dangle.
            const auto centre = std::make_shared<QVariantList>();
            const QString where =
                QStringLiteral("(function() { const r = document.querySelector('a[href=\"%1\"]')"
                               ".getBoundingClientRect(); return [r.left + r.width / 2, "
                               "r.top + r.height / 2]; })()")
                    .arg(link);
            // Asked again until the page that holds the link has loaded.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    b.view->page()->runJavaScript(
                        where, [centre](const QVariant &v) { *centre = v.toList(); });
                    return centre->size() == 2;
                }(),
                LoadTimeout);
            QTest::mouseClick(b.view->focusProxy(), Qt::LeftButton, {},
                              QPoint(centre->at(0).toInt(), centre->at(1).toInt()));
        });
        // A step that goes nowhere is given time to go somewhere all the same.
        QTest::qWait(300);
        QTRY_COMPARE_WITH_TIMEOUT(b.view->url().toString(), expected[i], LoadTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!b.view->title().isEmpty() &&
                                     !b.view->title().startsWith(QLatin1String("planwick:")),
                                 LoadTimeout);
    }
}

void TestGuidePane::refusedAddressIsReportedAndSetUpGoesOn() {
    BrowserWindow b;
    QVERIFY(b.start(guide::BuiltInBase));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman - Albion - Planwick guide"),
                              LoadTimeout);
    QByteArray message;
    {
        StderrCapture err;
        // Joined to the guide base, the blank makes no address the browser takes.
        b.window->NavigateGuide(QStringLiteral("http://[::1 page"));
        message = err.text();
    }
    QCOMPARE(message.count('\n'), 1);
    QVERIFY(message.contains("http://[::1"));
    WindowFixture::choose(b.ui.cmbClass, 3);
    QCOMPARE(b.ui.fraSkill[0]->title(), "Rejuvenation");
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Friar - Albion - Planwick guide"),
                              LoadTimeout);
}

// The planner goes on and its plan stays as it was; the page comes back twice, however soon
// the renderer dies again, and the third death leaves a short page with a way to try again.
void TestGuidePane::rendererThatDiesIsReloadedThenReplaced() {
    BrowserWindow b;
    QVERIFY(b.start(guide::BuiltInBase));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman - Albion - Planwick guide"),
                              LoadTimeout);
    b.click(b.ui.cmdFiveUp);
    b.click(b.ui.fraSkill[1]->cmdPlus5);
    const QString points = b.ui.lblPoints->text();

    // The engine may report one death more than once.
    QSignalSpy ended(b.view->page(), &QWebEnginePage::renderProcessTerminated);
    QSignalSpy loaded(b.view, &QWebEngineView::loadFinished);
    QTRY_VERIFY(b.view->page()->renderProcessPid() > 0);
    const qint64 firstRenderer = b.view->page()->renderProcessPid();
    QByteArray reported;
    {
        StderrCapture err;
        killRenderer(b.view);
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), LoadTimeout);
        reported = err.text();
    }
    QCOMPARE(reported.count("renderer ended"), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().at(0).toBool(), LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(b.view->page()->renderProcessPid() > 0, LoadTimeout);
    QVERIFY(b.view->page()->renderProcessPid() != firstRenderer);
    QCOMPARE(b.view->title(), "Armsman - Albion - Planwick guide");
    QCOMPARE(b.ui.txtLevel->text(), "10");
    QCOMPARE(b.ui.lblPoints->text(), points);

    // Dead again at once, and once more: each death counts, however close to the one before.
    qint64 killed = firstRenderer;
    for (bool last : {false, true}) {
        StderrCapture quiet;
        loaded.clear();
        killRenderer(b.view, &killed);
        if (last)
            break;
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().at(0).toBool(), LoadTimeout);
        QCOMPARE(b.view->title(), "Armsman - Albion - Planwick guide");
    }
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("The guide stopped"), LoadTimeout);
    b.click(b.ui.cmdLevelUp);
    QCOMPARE(b.ui.txtLevel->text(), "11");

    b.view->page()->runJavaScript(QStringLiteral("document.querySelector('a').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman - Albion - Planwick guide"),
                              LoadTimeout);

    // The class asked for anew gets its reloads again.
    WindowFixture::choose(b.ui.cmbClass, 1);
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Cabalist - Albion - Planwick guide"),
                              LoadTimeout);
    WindowFixture::choose(b.ui.cmbClass, 0);
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman - Albion - Planwick guide"),
                              LoadTimeout);
    {
        StderrCapture quiet;
        loaded.clear();
        killRenderer(b.view, &killed);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().at(0).toBool(), LoadTimeout);
    }
    QTest::qWait(500);
    QCOMPARE(b.view->title(), "Armsman - Albion - Planwick guide");
}

void TestGuidePane::hostilePages_data() {
    QTest::addColumn<QString>("body");   // the class page's body; ELSEWHERE is another site,
                                         // SITE the guide's host, OTHERHOST another host, UDP a
                                         // port the test listens on
    QTest::addColumn<bool>("click");     // the user clicks the middle of the page
    QTest::addColumn<QString>("title");  // the page the pane shows afterwards
    QTest::addColumn<QString>("opened"); // what went to the user's browser, if anything
    QTest::addColumn<bool>("local");     // the guide is a file: folder holding the same pages
    const QString link = QStringLiteral(
        "<a href=\"%1\" style=\"position:fixed;left:0;top:0;width:100%;height:100%\">go</a>");
    const QString frame = QStringLiteral(
        "<iframe %1 style=\"position:fixed;left:0;top:0;width:100%;height:100%;border:0\">"
        "</iframe>");
    const QString srcdoc =
        frame.arg("srcdoc=\"" + link.arg("mailto:a@example.org").toHtmlEscaped() + "\"");
    QTest::addRow("ssh link") << link.arg("ssh://host/") << true << "Hostile"
                              << "" << false;
    QTest::addRow("mailto link") << link.arg("mailto:a@example.org") << true << "Hostile"
                                 << "" << false;
    QTest::addRow("made-up scheme") << link.arg("planwick-made-up:x") << true << "Hostile"
                                    << "" << false;
    QTest::addRow("link to another site") << link.arg("ELSEWHERE") << true << "Hostile"
                                          << "ELSEWHERE" << false;
    QTest::addRow("link within the site") << link.arg("../other.html") << true << "Other"
                                          << "" << false;
    QTest::addRow("link to the guide's host outside its folder")
        << link.arg("SITE/outside.html") << true << "Hostile"
        << "SITE/outside.html" << false;
    QTest::addRow("script to another site")
        << "<script>location.href = 'ELSEWHERE';</script>" << false << "Hostile"
        << "" << false;
    QTest::addRow("script to another site once loaded")
        << "<script>onload = () => setTimeout(() => location.href = 'ELSEWHERE', 300);</script>"
        << false << "Hostile"
        << "" << false;
    QTest::addRow("script to another site again and again after a click")
        << link.arg("ELSEWHERE") +
               "<script>setInterval(() => location.href = 'ELSEWHERE', 100);</script>"
        << true << "Hostile"
        << "ELSEWHERE" << false;
    QTest::addRow("local page sends out what it holds")
        << "<script>onload = () => setTimeout(() => location.href = 'ELSEWHERE?' + "
           "encodeURIComponent(document.title), 300);</script>"
        << false << "Hostile"
        << "" << true;
    QTest::addRow("mailto in a srcdoc frame") << srcdoc << true << "Hostile"
                                              << "" << false;
    QTest::addRow("made-up scheme in a frame of the site")
        << frame.arg("src=\"../frame-made-up.html\"") << true << "Hostile"
        << "" << false;
    QTest::addRow("made-up scheme in another host's frame")
        << frame.arg("src=\"OTHERHOST/frame-made-up.html\"") << true << "Hostile"
        << "" << false;
    QTest::addRow("mailto in an invisible frame over the page")
        << "<p>text</p>" +
               frame.arg("src=\"../frame-mailto.html\"").replace("border:0", "border:0;opacity:0")
        << true << "Hostile"
        << "" << false;
    QTest::addRow("made-up scheme in a frame of a local guide")
        << frame.arg("src=\"../frame-made-up.html\"") << true << "Hostile"
        << "" << true;
    QTest::addRow("mailto in a srcdoc frame of a local guide") << srcdoc << true << "Hostile"
                                                               << "" << true;
    QTest::addRow("new window") << "<script>window.open('ELSEWHERE');</script>" << false
                                << "Hostile"
                                << "" << false;
    QTest::addRow("boxes in a loop")
        << "<script>for (let i = 0; i < 100; ++i) { alert(i); confirm(i); prompt(i); }"
           "document.title = 'Done';</script>"
        << false << "Done"
        << "" << false;
    QTest::addRow("console flood")
        << "<script>for (let i = 0; i < 5000; ++i) console.error('\\x1b[31m' + 'x'.repeat(200));"
           "document.title = 'Done';</script>"
        << false << "Done"
        << "" << false;
    QTest::addRow("file chooser")
        << "<input type=file style=\"position:fixed;left:0;top:0;width:100%;height:100%\">" << true
        << "Hostile"
        << "" << false;
    QTest::addRow("permissions")
        << "<script>Notification.requestPermission().then(p => document.title = p);</script>"
        << false << "denied"
        << "" << false;
    QTest::addRow("geolocation")
        << "<script>navigator.geolocation.getCurrentPosition(() => document.title = 'allowed',"
           " e => document.title = 'refused ' + e.code);</script>"
        << false << "refused 1"
        << "" << false;
    QTest::addRow("download") << link.arg("../file.bin\" download=\"file.bin") << true << "Hostile"
                              << "" << false;

    // The clipboard stays the user's, whatever a page does in the user's click.
    const QString copyOnClick =
        QStringLiteral("<p id=t style=\"height:100vh\">page text</p><script>"
                       "document.onclick = () => { %1 };</script>");
    QTest::addRow("copy in the page's click")
        << copyOnClick.arg("getSelection().selectAllChildren(document.getElementById('t'));"
                           "document.execCommand('copy'); document.execCommand('cut');")
        << true << "Hostile"
        << "" << false;
    QTest::addRow("clipboard written in the page's click")
        << copyOnClick.arg("navigator.clipboard.writeText('page text').then("
                           "() => document.title = 'written', () => document.title = 'refused');")
        << true << "refused"
        << "" << false;
    const QString madeFrame =
        QStringLiteral("const f = document.createElement('iframe'); document.body.append(f);"
                       "const d = f.contentDocument; d.body.textContent = 'page text';");
    QTest::addRow("copy in a frame made in the click")
        << copyOnClick.arg(madeFrame + "f.contentWindow.getSelection().selectAllChildren(d.body);"
                                       "d.execCommand('copy');")
        << true << "Hostile"
        << "" << false;
    QTest::addRow("copy with a made frame's own function")
        << copyOnClick.arg(madeFrame +
                           "getSelection().selectAllChildren(document.getElementById('t'));"
                           "f.contentWindow.Document.prototype.execCommand.call(document, 'copy');")
        << true << "Hostile"
        << "" << false;
    QTest::addRow("copy in a frame's own click")
        << frame.arg("srcdoc=\"" +
                     copyOnClick
                         .arg("getSelection().selectAllChildren(document.getElementById('t'));"
                              "document.execCommand('copy');")
                         .toHtmlEscaped() +
                     "\"")
        << true << "Hostile"
        << "" << false;
    QTest::addRow("copy in a local guide")
        << copyOnClick.arg("getSelection().selectAllChildren(document.getElementById('t'));"
                           "document.execCommand('copy');")
        << true << "Hostile"
        << "" << true;

    // No peer connection sends a packet anywhere, not even to a port on this machine.
    const QString peer = QStringLiteral(
        "<script>function peer(w) { try { const pc = new w.RTCPeerConnection({iceServers: "
        "[{urls: 'stun:127.0.0.1:UDP'}, {urls: 'turn:127.0.0.1:UDP', username: 'u', "
        "credential: 'c'}, {urls: 'turn:127.0.0.1:TCP?transport=tcp', username: 'u', "
        "credential: 'c'}]}); pc.createDataChannel('d');"
        "pc.createOffer().then(o => pc.setLocalDescription(o)); } catch (e) {} }"
        "%1 setTimeout(() => document.title = 'Done', 2000);</script>");
    QTest::addRow("peer connection") << peer.arg("peer(window);") << false << "Done"
                                     << "" << false;
    QTest::addRow("peer connection through a frame made by script")
        << peer.arg("const f = document.createElement('iframe'); document.body.append(f);"
                    "peer(f.contentWindow);")
        << false << "Done"
        << "" << false;
    QTest::addRow("peer connection in a local guide")
        << peer.arg("peer(window);") << false << "Done"
        << "" << true;
    QTest::addRow("sound")
        << "<script>const c = new AudioContext(); const o = c.createOscillator();"
           "o.connect(c.destination); o.start(); const a = new Audio("
           "'data:audio/wav;base64,UklGRiQAAABXQVZFZm10IBAAAAABAAEAQB8AAEAfAAABAAgAZGF0YQAAAAA=');"
           "a.play().catch(() => {}); setTimeout(() => document.title = 'Done', 1000);</script>"
        << false << "Done"
        << "" << false;
    QTest::addRow("service worker")
        << "<script>navigator.serviceWorker.register('worker.js').then("
           "() => document.title = 'installed', () => document.title = 'refused');</script>"
        << false << "refused"
        << "" << false;
}

// A page that tries to turn the pane against its user: the planner stays usable, no box is
// open, nothing reaches the desktop but a link the user follows to another site, the clipboard
// keeps what the user put there, no packet goes out, and nothing reaches the terminal.
void TestGuidePane::hostilePages() {
    QFETCH(QString, body);
    QFETCH(bool, click);
    QFETCH(QString, title);
    QFETCH(QString, opened);
    QFETCH(bool, local);
    LocalSite site;
    QVERIFY(site.listen());
    QUdpSocket udp;
    QVERIFY(udp.bind(QHostAddress::LocalHost));
    QTcpServer peerTcp;
    QVERIFY(peerTcp.listen(QHostAddress::LocalHost));
    const QString siteRoot = site.base().section('/', 0, 2);
    const QString otherHost = site.elsewhere().section('/', 0, 2);
    const auto fill = [&](QString text) {
        return text.replace("ELSEWHERE", site.elsewhere())
            .replace("SITE", siteRoot)
            .replace("OTHERHOST", otherHost)
            .replace("UDP", QString::number(udp.localPort()))
            .replace("TCP", QString::number(peerTcp.serverPort()));
    };
    body = fill(body);
    opened = fill(opened);
    const QByteArray madeUp =
        QStringLiteral("<html><body><a href=\"%1\" style=\"position:fixed;left:0;top:0;width:100%;"
                       "height:100%\">go</a></body></html>")
            .arg("planwick-made-up:x")
            .toUtf8();
    site.pages["/guide/albion/armsman.shtml"] =
        "<html><head><title>Hostile</title></head><body>" + body.toUtf8() + "</body></html>";
    site.pages["/guide/other.html"] = "<html><head><title>Other</title></head></html>";
    site.pages["/guide/frame-made-up.html"] = madeUp;
    site.pages["/frame-made-up.html"] = madeUp;
    site.pages["/guide/frame-mailto.html"] =
        QByteArray(madeUp).replace("planwick-made-up:x", "mailto:a@example.org");
    site.pages["/guide/albion/worker.js"] =
        "addEventListener('activate', e => { const end = Date.now() + 60000;"
        "while (Date.now() < end) {} });";
    QTemporaryDir folder;
    QString base = site.base();
    if (local) {
        for (auto it = site.pages.cbegin(); it != site.pages.cend(); ++it) {
            if (!it.key().startsWith("/guide/"))
                continue;
            const QString path = folder.filePath(it.key().mid(1));
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
        base = QUrl::fromLocalFile(folder.filePath("guide")).toString() + "/";
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's own"));
    if (clipboard->supportsSelection())
        clipboard->setText(QStringLiteral("the user's selection"), QClipboard::Selection);
    OpenedAddresses opener;
    StderrCapture err;
    BrowserWindow b;
    QVERIFY(b.start(base));
    QTRY_VERIFY_WITH_TIMEOUT(b.view->title() == "Hostile" || b.view->title() == title, LoadTimeout);
    const int connectionsBefore = site.connections;
    if (click) {
        // The page's frames have loaded: the click lands where the page put them.
        const auto state = std::make_shared<QString>();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                b.view->page()->runJavaScript(
                    QStringLiteral("document.readyState"),
                    [state](const QVariant &v) { *state = v.toString(); });
                return *state == "complete";
            }(),
            LoadTimeout);
        QTest::qWait(300);
        QTest::mouseClick(b.view->focusProxy(), Qt::LeftButton, {}, b.view->rect().center());
    }
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), title, LoadTimeout);
    QTest::qWait(500);
    QCOMPARE(b.view->title(), title);
    QVERIFY(!QApplication::activeModalWidget());
    b.click(b.ui.cmdLevelUp);
    QCOMPARE(b.ui.lblPoints->text(), "26");
    QCOMPARE(opener.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    QCOMPARE(clipboard->text(), QStringLiteral("the user's own"));
    if (clipboard->supportsSelection()) {
        // The engine hands the X11 selection any text selected while it handles the user's
        // input, a page's own click handler included, before any script of ours could stop it.
        static const QByteArrayList selectedInTheClick{
            "copy in the page's click", "copy in a frame made in the click",
            "copy with a made frame's own function", "copy in a local guide"};
        if (selectedInTheClick.contains(QTest::currentDataTag()))
            QEXPECT_FAIL("", "a page's click can still set the X11 selection", Continue);
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("the user's selection"));
    }
    QVERIFY2(!udp.hasPendingDatagrams(), "a page sent a packet");
    QVERIFY2(!peerTcp.hasPendingConnections(), "a page's peer connection reached a relay");
    if (local)
        QCOMPARE(site.connections, connectionsBefore);
    QCOMPARE(err.text(), QByteArray());
}

void TestGuidePane::usersOwnCopy_data() {
    QTest::addColumn<bool>("keys"); // Ctrl+C in the pane; otherwise the pane's Copy action
    QTest::addRow("keys") << true;
    QTest::addRow("menu") << false;
}

// The pane stops every copy a page makes; what the user selects and copies still goes to the
// clipboard.
void TestGuidePane::usersOwnCopy() {
    QFETCH(bool, keys);
    LocalSite site;
    QVERIFY(site.listen());
    site.pages["/guide/albion/armsman.shtml"] =
        "<html><head><title>Words</title></head><body style=\"margin:0\">"
        "<p style=\"font-size:40px;margin:0\">guideword</p>"
        "<script>document.oncopy = e => { e.clipboardData.setData('text/plain', 'page');"
        "e.preventDefault(); };</script></body></html>";
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's own"));
    BrowserWindow b;
    QVERIFY(b.start(site.base()));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Words"), LoadTimeout);
    QTest::qWait(300);
    // The user's own selection: a drag over the word.
    QWidget *surface = b.view->focusProxy();
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(1, 25));
    for (int x = 20; x <= 400; x += 20)
        QTest::mouseMove(surface, QPoint(x, 25), 10);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(400, 25));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->selectedText(), QString("guideword"), 5000);
    if (keys)
        QTest::keyClick(b.view->focusProxy(), Qt::Key_C, Qt::ControlModifier);
    else
        b.view->pageAction(QWebEnginePage::Copy)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QString("guideword"),
                              LoadTimeout);
}

// A file: guide shows its own pages and pictures; it reads no other file, follows no link out
// of its folder and reaches no network address, WebSockets included.
void TestGuidePane::localGuideKeepsToItsFolder() {
    LocalSite network;
    QVERIFY(network.listen());
    QTemporaryDir root;
    QDir(root.path()).mkpath("guide/albion");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(root.filePath("guide/albion/own.png")));
    QVERIFY(picture.save(root.filePath("outside.png")));
    // A folder beside the guide's whose name begins with the guide folder's own.
    QDir(root.path()).mkpath("guide-other");
    QVERIFY(picture.save(root.filePath("guide-other/sibling.png")));
    QVERIFY(QFile::link(root.filePath("outside.png"), root.filePath("guide/albion/link.png")));
    QFile secret(root.filePath("secret.txt"));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("key");
    secret.close();
    const QString port = QString::number(network.base().section(':', 2).section('/', 0, 0).toInt());
    const QString page =
        "<html><head><title>Local</title></head><body><script>"
        "const r = [];"
        "function picture(name, src) { const i = new Image();"
        "  i.onload = () => r.push(name); i.onerror = () => r.push('no ' + name); i.src = src; }"
        "picture('own', 'own.png');"
        "picture('link', 'link.png');"
        "picture('sibling', '../../guide-other/sibling.png');"
        "picture('net', 'http://127.0.0.1:" +
        port +
        "/pic.png');"
        "fetch('" +
        QUrl::fromLocalFile(secret.fileName()).toString() +
        "')"
        "  .then(x => x.text()).then(t => r.push('read ' + t), () => r.push('refused'));"
        "try { new WebSocket('ws://127.0.0.1:" +
        port +
        "/'); } catch (e) {}"
        "const net = 'http://127.0.0.1:" +
        port +
        "/';"
        "fetch(net).catch(() => {}); navigator.sendBeacon(net, 'x');"
        "try { new EventSource(net); } catch (e) {}"
        "const x = new XMLHttpRequest(); x.open('GET', net); x.send();"
        "for (const [tag, attr, rel] of [['link', 'href', 'preconnect'],"
        "    ['link', 'href', 'prefetch'], ['link', 'href', 'stylesheet'],"
        "    ['script', 'src', ''], ['iframe', 'src', '']]) {"
        "  const e = document.createElement(tag); if (rel) e.rel = rel;"
        "  e[attr] = net + tag; document.head.append(e); }"
        "setTimeout(() => document.title = r.sort().join(','), 2000);"
        "</script></body></html>";
    QFile file(root.filePath("guide/albion/armsman.shtml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(page.toUtf8());
    file.close();

    BrowserWindow b;
    QVERIFY(b.start(QUrl::fromLocalFile(root.filePath("guide")).toString() + "/"));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("no link,no net,no sibling,own,refused"),
                              LoadTimeout);
    QTest::qWait(300);
    QCOMPARE(network.connections, 0);
}

// A guide site as they are: its pages link to each other, its picture and its styles come from
// another host, and the arrows move through what the user read.
void TestGuidePane::realLookingSiteStillWorks() {
    LocalSite guide;
    LocalSite assets;
    QVERIFY(guide.listen());
    QVERIFY(assets.listen());
    const QString host = assets.elsewhere().section('/', 0, 2); // http://localhost:port
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(&buffer, "PNG");
    }
    assets.pages["/pic.png"] = png;
    assets.pages["/style.css"] = "h1 { color: rgb(0, 128, 0); }";
    guide.pages["/guide/albion/armsman.shtml"] =
        "<html><head><title>Armsman page</title><link rel=stylesheet href=\"" + host.toUtf8() +
        "/style.css\"></head><body><h1>Armsman</h1><img id=pic src=\"" + host.toUtf8() +
        "/pic.png\"><a id=next href=\"../hibernia/bard.shtml\" style=\"display:block;height:90vh\">"
        "Bard</a></body></html>";
    guide.pages["/guide/hibernia/bard.shtml"] =
        "<html><head><title>Bard page</title></head></html>";

    BrowserWindow b;
    QVERIFY(b.start(guide.base()));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman page"), LoadTimeout);
    QString seen;
    const QString probe =
        QStringLiteral("getComputedStyle(document.querySelector('h1')).color + ' ' +"
                       "document.getElementById('pic').naturalWidth");
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            b.view->page()->runJavaScript(probe, [&](const QVariant &v) { seen = v.toString(); });
            return seen == "rgb(0, 128, 0) 8";
        }(),
        LoadTimeout);
    // The user's own click: the engine's history skips pages a script left without one.
    QTest::mouseClick(b.view->focusProxy(), Qt::LeftButton, {},
                      QPoint(b.view->width() / 2, b.view->height() * 3 / 4));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Bard page"), LoadTimeout);
    b.clickImage(b.ui.imgBack);
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Armsman page"), LoadTimeout);
    b.clickImage(b.ui.imgForward);
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Bard page"), LoadTimeout);
}

void TestGuidePane::stuckPages_data() {
    QTest::addColumn<QString>("body");  // the class page's body
    QTest::addColumn<bool>("silent");   // the site takes the connection and never answers
    QTest::addColumn<bool>("leave");    // the user clicks the page, then picks the next class
    QTest::addColumn<QString>("title"); // what the pane shows in the end
    QTest::addColumn<QString>("said");  // what stderr says; empty: nothing
    QTest::addRow("endless script")
        << "<script>for (;;) {}</script>" << false << false << "The guide stopped"
        << "stopped answering";
    QTest::addRow("endless boxes")
        << "<script>for (;;) alert(1);</script>" << false << false << "The guide stopped"
        << "stopped answering";
    QTest::addRow("leave page box")
        << "<script>onbeforeunload = e => { e.preventDefault(); return e.returnValue = 'x'; };"
           "</script><p style=\"height:100%\">stay</p>"
        << false << true << "Next"
        << "";
    QTest::addRow("never answers") << "" << true << false << "The guide does not answer"
                                   << "";
    QTest::addRow("busy workers")
        << "<script>for (let i = 0; i < 4; ++i)"
           " new Worker(URL.createObjectURL(new Blob(['for (;;) {}'])));</script>"
        << false << false << "The guide stopped"
        << "busy";
    // The class chosen while the page hangs is the one shown, at once or by "Try again".
    QTest::addRow("another class while the page hangs")
        << "<script>onclick = () => { for (;;) {} };</script><p style=\"height:100%\">x</p>"
        << false << true << "Next"
        << "stopped answering";
}

// A page that hangs, a site that never answers, a page that will not let go: each ends in a
// page of the planner's own, or in the page the planner asked for, and the planner is usable
// all along.
void TestGuidePane::stuckPages() {
    QFETCH(QString, body);
    QFETCH(bool, silent);
    QFETCH(bool, leave);
    QFETCH(QString, title);
    QFETCH(QString, said);
    LocalSite site;
    QVERIFY(site.listen());
    site.silent = silent;
    site.pages["/guide/albion/armsman.shtml"] =
        "<html><head><title>Stuck</title></head><body>" + body.toUtf8() + "</body></html>";
    site.pages["/guide/albion/cabalist.shtml"] = "<html><head><title>Next</title></head></html>";
    StderrCapture err;
    BrowserWindow b;
    QVERIFY(b.start(site.base()));
    b.click(b.ui.cmdLevelUp);
    QCOMPARE(b.ui.lblPoints->text(), "26");
    if (leave) {
        QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), QString("Stuck"), LoadTimeout);
        QTest::qWait(300);
        QTest::mouseClick(b.view->focusProxy(), Qt::LeftButton, {}, b.view->rect().center());
        QTest::qWait(300);
        WindowFixture::choose(b.ui.cmbClass, 1);
    }
    const QString stopped = QStringLiteral("The guide stopped");
    QTRY_VERIFY_WITH_TIMEOUT(b.view->title() == title || b.view->title() == stopped, 45000);
    if (b.view->title() != title)
        b.view->page()->runJavaScript(QStringLiteral("document.querySelector('a').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(b.view->title(), title, 45000);
    QVERIFY(!QApplication::activeModalWidget());
    b.click(b.ui.cmdLevelUp);
    // A class change clears the plan: Cabalist at 6 has 14 + 6.
    QCOMPARE(b.ui.lblPoints->text(), leave ? "20" : "40");
    const QByteArray text = err.text();
    if (said.isEmpty())
        QCOMPARE(text, QByteArray());
    else
        QVERIFY2(text.contains(said.toUtf8()), text.constData());
}

void TestGuidePane::unreachableGuideKeepsThePlannerUsable_data() {
    QTest::addColumn<QString>("base");
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 closedPort = server.serverPort();
    server.close();
    QTest::addRow("closed port") << QStringLiteral("http://127.0.0.1:%1/").arg(closedPort);
    QTest::addRow("unresolvable host") << QStringLiteral("http://guide.planwick.invalid/");
    // Answered, but not in TLS: the certificate store is touched, and must leave nothing.
    QTest::addRow("https that is no TLS") << QStringLiteral("https-local");
}

void TestGuidePane::unreachableGuideKeepsThePlannerUsable() {
    QFETCH(QString, base);
    LocalSite site;
    if (base == "https-local") {
        QVERIFY(site.listen());
        base = site.base().replace("http:", "https:");
    }
    BrowserWindow b;
    QSignalSpy *finished = nullptr;
    QVERIFY(b.start(base));
    finished = new QSignalSpy(b.view, &QWebEngineView::loadFinished);
    b.click(b.ui.cmdLevelUp);
    QCOMPARE(b.ui.lblPoints->text(), "26");
    WindowFixture::choose(b.ui.cmbRealm, 2);
    QCOMPARE(b.ui.cmbClass->currentText(), "Berserker");
    b.click(b.ui.fraSkill[4]->cmdPlus);
    QCOMPARE(b.ui.lblPoints->text(), "12");
    QTRY_VERIFY_WITH_TIMEOUT(!finished->isEmpty(), LoadTimeout);
    QCOMPARE(finished->last().at(0).toBool(), false);
    b.click(b.ui.cmdClear);
    QCOMPARE(b.ui.lblPoints->text(), "14");
    delete finished;
}

namespace {

// Every file and folder under a folder, to show that a run leaves nothing of the browser
// behind, not even an empty folder.
QStringList filesUnder(const QString &root) {
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The real home of the user running the tests, watched for what this run's own processes write
// there although HOME points elsewhere (some drivers look the home up themselves). In a mount
// namespace of this process, which its children share and nothing else sees, the home is
// overlaid with an empty layer that takes every write: whatever is in the layer at the end was
// written by this run, never by another program of the same user working at the same time.
class RealHomeWatch {
public:
    // Must run while the process has a single thread, before any other set-up.
    bool start(const QString &home, QString *why) {
        const auto failed = [why](const char *what) {
            *why = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        };
        if (home.isEmpty() || home.contains(QLatin1Char(',')) || home.contains(QLatin1Char(':')))
            return failed("no home that can be overlaid");
        if (!m_layer.isValid())
            return failed("no temporary folder");
        const QByteArray homePath = QFile::encodeName(home);
        m_lower = ::open(homePath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_lower < 0)
            return failed("the home cannot be opened");
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return failed("no mount namespace");
        if (uid != 0) {
            const auto write = [](const char *file, const QByteArray &text) {
                QFile f{QString::fromLatin1(file)};
                return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
            };
            if (!write("/proc/self/setgroups", "deny") ||
                !write("/proc/self/uid_map",
                       QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1") ||
                !write("/proc/self/gid_map",
                       QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1"))
                return failed("no identity in the user namespace");
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return failed("mounts cannot be made private");
        const QByteArray layer = QFile::encodeName(m_layer.path());
        if (::mount("planwick-test", layer.constData(), "tmpfs", 0, "mode=0700") != 0)
            return failed("no layer");
        m_layerMounted = true;
        QDir(m_layer.path()).mkpath(QStringLiteral("upper"));
        QDir(m_layer.path()).mkpath(QStringLiteral("work"));
        const QByteArray options = "lowerdir=" + homePath + ",upperdir=" + layer + "/upper" +
                                   ",workdir=" + layer + "/work";
        if (::mount("overlay", homePath.constData(), "overlay", 0, options.constData()) != 0)
            return failed("the home cannot be overlaid");
        m_home = home;
        return true;
    }

    // What this run wrote to the home. A folder that was there already is only the trace of a
    // write inside it.
    QStringList written() const {
        QStringList found;
        const QString upper = m_layer.path() + QStringLiteral("/upper");
        QDirIterator it(upper,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray relative = QFile::encodeName(path.mid(upper.size() + 1));
            struct stat before {};
            if (it.fileInfo().isDir() && !it.fileInfo().isSymLink() &&
                ::fstatat(m_lower, relative.constData(), &before, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(before.st_mode))
                continue;
            found << m_home + QLatin1Char('/') + QString::fromLocal8Bit(relative);
        }
        return found;
    }

    ~RealHomeWatch() {
        if (!m_home.isEmpty())
            ::umount2(QFile::encodeName(m_home).constData(), MNT_DETACH);
        if (m_layerMounted)
            ::umount2(QFile::encodeName(m_layer.path()).constData(), MNT_DETACH);
        if (m_lower >= 0)
            ::close(m_lower);
    }

private:
    QTemporaryDir m_layer;
    QString m_home;
    int m_lower = -1;
    bool m_layerMounted = false;
};

} // namespace

int main(int argc, char *argv[]) {
    // The real home of the user running the tests is watched too: some drivers ignore HOME.
    const passwd *user = getpwuid(getuid());
    RealHomeWatch realHome;
    QString why;
    const bool watched =
        realHome.start(user ? QString::fromLocal8Bit(user->pw_dir) : QString(), &why);
    if (!watched)
        std::fprintf(stderr, "note: the real home is not watched (%s)\n", qPrintable(why));

    QTemporaryDir home;
    const QStringList folders{"config", "data", "cache", "state", "runtime"};
    for (const QString &folder : folders)
        QDir(home.path()).mkpath(folder);
    QFile::setPermissions(home.path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toLocal8Bit());
    const QStringList before = filesUnder(home.path());

    processsetup::prepareForBrowserPlugin();
    int result = 0;
    {
        QApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Planwick"));
        QCoreApplication::setApplicationName(QStringLiteral("Planwick"));
        look::installFontSubstitutes();
        TestGuidePane test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    QStringList left;
    for (const QString &path : filesUnder(home.path()))
        if (!before.contains(path))
            left << path;
    if (watched)
        left << realHome.written();
    if (!left.isEmpty()) {
        std::fprintf(stderr, "FAIL: the run left browser data behind:\n%s\n",
                     qPrintable(left.join('\n')));
        return 1;
    }
    return result;
}

#include "tst_guidepane.moc"

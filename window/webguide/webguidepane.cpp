#include "webguidepane.h"

#include "guiderequestfilter.h"
#include "guidesite.h"
#include "guidewebpage.h"

#include <QChildEvent>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <utility>

#include <signal.h>
#include <unistd.h>

namespace {

constexpr int RecoveryDelayMs = 300;
// How often the page is asked a trivial question, and how long it may take to answer.
constexpr int ProbeIntervalMs = 1000;
constexpr qint64 HangMs = 5000;
constexpr int LoadTimeoutMs = 30000;
// A page may keep more than one core busy (workers) for a moment, not for this long.
constexpr qint64 BusyWindowMs = 10000;
constexpr double BusyCores = 1.25;

QString ownPage(const QString &title, const QString &text, const QUrl &retry) {
    const QString address = QString::fromStdString(escapeHtml(retry.toString().toStdString()));
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<title>%1</title></head><body "
                          "style=\"font-family:'Liberation Sans',Arial,sans-serif\">"
                          "<h1>%1</h1><p>%2 The planner is not affected.</p>"
                          "<p><a href=\"%3\">Try again</a></p></body></html>")
        .arg(title, text, address);
}

// A renderer that has ended but is not yet reaped still answers kill(pid, 0): its state in
// /proc tells.
bool processAlive(qint64 pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'R';
    return state != 'Z' && state != 'X';
}

// The processor time a process has used so far, in milliseconds; -1 when it cannot be read.
qint64 processorMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    // After the name: state, then utime and stime as the 12th and 13th fields.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    static const long ticks = ::sysconf(_SC_CLK_TCK);
    if (ticks <= 0)
        return -1;
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / ticks;
}

} // namespace

WebGuidePane::WebGuidePane(QWebEngineProfile *profile, GuideRequestFilter *filter,
                           const QString &guideBase, QWidget *parent)
    : QWebEngineView(parent)
    , m_guideBase(guideBase) {
    m_page = new GuideWebPage(profile, this);
    setPage(m_page);
    m_page->setGuideBase(QUrl(guideBase));
    filter->setGuideBase(QUrl(guideBase));
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            &WebGuidePane::renderProcessEnded);
    connect(m_page, &QWebEnginePage::renderProcessPidChanged, this, [this](qint64 pid) {
        if (pid > 0)
            m_livePid = pid;
    });
    connect(this, &QWebEngineView::loadStarted, this, &WebGuidePane::loadBegun);
    connect(this, &QWebEngineView::loadFinished, this, &WebGuidePane::loadEnded);

    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(LoadTimeoutMs);
    connect(&m_loadTimer, &QTimer::timeout, this, &WebGuidePane::loadTookTooLong);
    m_watchdog.setInterval(ProbeIntervalMs);
    connect(&m_watchdog, &QTimer::timeout, this, &WebGuidePane::probe);
    m_watchdog.start();
    m_clock.start();
    if (QWidget *proxy = focusProxy())
        proxy->installEventFilter(this);
}

// The page's input arrives at the widget the engine draws into, which it makes anew with a
// new renderer.
bool WebGuidePane::event(QEvent *event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

// Only input that reaches the pane from the user counts as a gesture: nothing a page does
// makes one.
bool WebGuidePane::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
        m_page->noteUserGesture();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) {
            // Past the page, as the menu's Copy: the page stops every copy it sees.
            if (key->matches(QKeySequence::Copy))
                m_page->copySelection();
            return true;
        }
        if (!key->isAutoRepeat())
            m_page->noteUserGesture();
        break;
    }
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

void WebGuidePane::showPage(const QString &pagePath) {
    const QString address = m_guideBase + pagePath;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        std::fprintf(
            stderr, "planwick: the guide pane cannot open the address \"%s\": %s\n",
            qPrintable(address),
            qPrintable(url.isValid() ? QStringLiteral("it is not absolute") : url.errorString()));
        return;
    }
    m_lastAddress = url;
    m_askedFor = url;
    // A class chosen anew gets a fresh allowance of reloads, and a fresh look at how busy its
    // page keeps the processor.
    m_deaths.remove(url);
    m_cpu.clear();
    m_page->beginOwnNavigation();
    load(url);
}

void WebGuidePane::back() {
    m_page->beginOwnNavigation();
    QWebEngineView::back();
}

void WebGuidePane::forward() {
    m_page->beginOwnNavigation();
    QWebEngineView::forward();
}

void WebGuidePane::setLoadListener(std::function<void(bool)> listener) {
    m_loadListener = std::move(listener);
}

void WebGuidePane::showOwnPage(const QString &title, const QString &text, const QUrl &retry) {
    m_page->beginOwnNavigation();
    // Based at the page itself, so that its link back counts as the same site.
    setHtml(ownPage(title, text, retry), retry);
}

// The watchdog asks the page a trivial question while no load is starting; a renderer that
// leaves it unanswered for a few seconds is stuck (an endless script) and is ended.
void WebGuidePane::probe() {
    const qint64 pid = m_page->renderProcessPid();
    if (!processAlive(pid)) {
        // The engine does not always report a death that follows soon after a recovery: a
        // page that had a renderer, and has none while nothing loads, has lost it.
        if (m_livePid != m_countedDeath && !m_loading && !m_recoveryPending) {
            std::fprintf(stderr, "planwick: the guide page's renderer is gone\n");
            recover();
        }
        return;
    }
    m_livePid = pid;
    if (keepsCoresBusy(pid)) {
        m_probeSent.invalidate();
        m_hung = true;
        m_hangReason = QStringLiteral("The page kept the computer busy.");
        std::fprintf(stderr,
                     "planwick: the guide page kept several cores busy; its renderer is ended\n");
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        return;
    }
    if (m_probeSent.isValid()) {
        if (m_probeSent.elapsed() < HangMs)
            return;
        m_probeSent.invalidate();
        m_hung = true;
        m_hangReason.clear();
        std::fprintf(stderr, "planwick: the guide page stopped answering; its renderer is ended\n");
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        return;
    }
    const int probe = ++*m_probe;
    m_probeSent.start();
    // The page answers pending questions as it is destroyed, after the pane it belongs to has
    // gone: the answer reaches the pane only while its counter lives.
    m_page->runJavaScript(QStringLiteral("0"),
                          [this, probe, counter = std::weak_ptr<int>(m_probe)](const QVariant &) {
                              const auto current = counter.lock();
                              if (current && probe == *current)
                                  m_probeSent.invalidate();
                          });
}

// Workers answer no probe: a page that keeps more than a core busy for seconds on end is ended
// as one that hangs. One core stays the page's own, as a single busy script would take it.
bool WebGuidePane::keepsCoresBusy(qint64 pid) {
    const qint64 cpu = processorMs(pid);
    if (cpu < 0)
        return false;
    if (pid != m_cpuPid) {
        m_cpuPid = pid;
        m_cpu.clear();
    }
    const qint64 now = m_clock.elapsed();
    m_cpu.push_back({now, cpu});
    while (m_cpu.size() > 2 && now - m_cpu[1].at >= BusyWindowMs)
        m_cpu.pop_front();
    const CpuSample &first = m_cpu.front();
    const qint64 span = now - first.at;
    if (span < BusyWindowMs)
        return false;
    const bool busy =
        static_cast<double>(cpu - first.cpuMs) > BusyCores * static_cast<double>(span);
    if (busy)
        m_cpu.clear();
    return busy;
}

void WebGuidePane::loadBegun() {
    m_loading = true;
    // A new document drops the old one's pending answers.
    ++*m_probe;
    m_probeSent.invalidate();
    m_loadingAddress = m_page->requestedUrl();
    m_loadTimer.start();
}

// A site that takes the connection and never answers leaves no blank pane behind.
void WebGuidePane::loadTookTooLong() {
    const QUrl address = m_loadingAddress.isEmpty() ? m_lastAddress : m_loadingAddress;
    triggerPageAction(QWebEnginePage::Stop);
    showOwnPage(QStringLiteral("The guide does not answer"),
                QStringLiteral("The guide's site did not send the page within %1 seconds.")
                    .arg(LoadTimeoutMs / 1000),
                address);
}

// The planner goes on whatever happens to the page: a page whose renderer dies is loaded again
// a bounded number of times, then replaced by a short page with a way back, as is a page that
// stopped answering. The engine may report one death more than once, and may report none: a
// death is the end of the last renderer seen alive, counted once, whoever noticed it.
void WebGuidePane::renderProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                                      int code) {
    if (status == QWebEnginePage::NormalTerminationStatus && !m_hung)
        return;
    const bool sameDeath = m_livePid != 0 && m_livePid == m_countedDeath;
    if (sameDeath || processAlive(m_page->renderProcessPid()))
        return;
    std::fprintf(stderr, "planwick: the guide page's renderer ended (status %d, code %d)\n",
                 static_cast<int>(status), code);
    recover();
}

void WebGuidePane::recover() {
    m_countedDeath = m_livePid;
    m_probeSent.invalidate();
    m_loadTimer.stop();
    // A class page asked for while the last one hung has not come yet: it is what the user
    // wants to see, whatever the stuck page shows.
    QUrl current = m_askedFor.isValid() ? m_askedFor : url();
    if (current.isEmpty() || current.scheme() == QLatin1String("chrome") ||
        current.scheme() == QLatin1String("data") || current.scheme() == QLatin1String("about"))
        current = m_lastAddress;
    m_recoveryAddress = current;
    m_recoveryRetries = 1;
    if (std::exchange(m_hung, false))
        m_stopReason =
            m_hangReason.isEmpty() ? QStringLiteral("The page stopped answering.") : m_hangReason;
    else if (++m_deaths[current] > MaxReloads)
        m_stopReason = QStringLiteral("The page stopped working again and again.");
    if (std::exchange(m_recoveryPending, true))
        return;
    // Loading from inside the notification is refused by the engine; let it settle first.
    QTimer::singleShot(RecoveryDelayMs, this, [this] {
        m_recoveryPending = false;
        m_recoveryLoadIssued = true;
        const QString reason = std::exchange(m_stopReason, QString());
        if (reason.isEmpty())
            m_recovery = [this] { load(m_recoveryAddress); };
        else
            m_recovery = [this, reason] {
                showOwnPage(QStringLiteral("The guide stopped"), reason, m_recoveryAddress);
            };
        m_recovery();
    });
}

// A load started while the engine is still tearing down the dead renderer can be cut short by
// its late report; the recovery then does once more what it did, the stopped page included.
void WebGuidePane::loadEnded(bool ok) {
    m_loadTimer.stop();
    m_loading = false;
    if (ok && processAlive(m_page->renderProcessPid()))
        m_livePid = m_page->renderProcessPid();
    if (ok)
        m_askedFor.clear();
    if (m_loadListener)
        m_loadListener(ok);
    if (!m_recoveryLoadIssued)
        return;
    if (!ok && m_recoveryRetries-- > 0) {
        QTimer::singleShot(RecoveryDelayMs, this, [this] { m_recovery(); });
        return;
    }
    m_recoveryLoadIssued = false;
}

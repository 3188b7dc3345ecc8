#include "webguidepane.h"

#include "builtinguide.h"
#include "guidesite.h"
#include "guidewebpage.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <cstdio>

namespace {

constexpr qint64 CrashWindowMs = 5000;
constexpr int RecoveryDelayMs = 300;
// The engine may report one death again while the page recovers, even after the page is back.
constexpr qint64 SameDeathMs = 1500;

QString stoppedPage(const QUrl &retry) {
    const QString address = QString::fromStdString(escapeHtml(retry.toString().toStdString()));
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<title>The guide stopped</title></head><body "
                          "style=\"font-family:'Liberation Sans',Arial,sans-serif\">"
                          "<h1>The guide stopped</h1><p>The page stopped working twice in a row."
                          " The planner is not affected.</p><p><a href=\"%1\">Try again</a></p>"
                          "</body></html>")
        .arg(address);
}

} // namespace

WebGuidePane::WebGuidePane(QWebEngineProfile *profile, QWidget *parent)
    : QWebEngineView(parent) {
    m_page = new GuideWebPage(profile, this);
    setPage(m_page);
    connect(page(), &QWebEnginePage::renderProcessTerminated, this,
            &WebGuidePane::renderProcessEnded);
    connect(this, &QWebEngineView::loadFinished, this, &WebGuidePane::loadEnded);
}

void WebGuidePane::navigate(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        std::fprintf(
            stderr, "planwick: the guide pane cannot open the address \"%s\": %s\n",
            qPrintable(address),
            qPrintable(url.isValid() ? QStringLiteral("it is not absolute") : url.errorString()));
        return;
    }
    m_lastAddress = url;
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

void WebGuidePane::setGuideBase(const QString &base) {
    m_page->setGuideBase(QUrl(base));
}

void WebGuidePane::setLoadListener(std::function<void(bool)> listener) {
    m_loadListener = std::move(listener);
}

// The planner goes on whatever happens to the page: a page whose renderer dies is loaded once
// more, and one whose next renderer dies soon after is replaced by a short page with a way
// back. The engine may report one death more than once: reports during a recovery are one.
void WebGuidePane::renderProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                                      int code) {
    const bool sameDeath = m_sinceLastCrash.isValid() && m_sinceLastCrash.elapsed() < SameDeathMs;
    if (status == QWebEnginePage::NormalTerminationStatus || m_recovering || sameDeath)
        return;
    m_recovering = true;
    std::fprintf(stderr, "planwick: the guide page's renderer ended (status %d, code %d)\n",
                 static_cast<int>(status), code);
    const bool again = m_sinceLastCrash.isValid() && m_sinceLastCrash.elapsed() < CrashWindowMs;
    m_sinceLastCrash.start();
    QUrl current = url();
    if (current.isEmpty() || current.scheme() == QLatin1String("chrome") ||
        current.scheme() == QLatin1String("data") || current.scheme() == QLatin1String("about"))
        current = m_lastAddress;
    m_recoveryAddress = current;
    m_recoveryRetries = 1;
    // Loading from inside the notification is refused by the engine; let it settle first.
    QTimer::singleShot(RecoveryDelayMs, this, [this, again] {
        m_recoveryLoadIssued = true;
        if (again)
            // Based at the page itself, so that its link back counts as the same site.
            setHtml(stoppedPage(m_recoveryAddress), m_recoveryAddress);
        else
            load(m_recoveryAddress);
    });
}

// A load started while the engine is still tearing down the dead renderer can be cut short by
// its late report; the recovery then tries once more.
void WebGuidePane::loadEnded(bool ok) {
    if (m_loadListener)
        m_loadListener(ok);
    if (!m_recoveryLoadIssued)
        return;
    if (!ok && m_recoveryRetries-- > 0) {
        QTimer::singleShot(RecoveryDelayMs, this, [this] { load(m_recoveryAddress); });
        return;
    }
    m_recoveryLoadIssued = false;
    m_recovering = false;
}

GuidePane *WebGuidePlugin::createGuidePane(QWidget *parent) {
    if (!m_profile) {
        m_profile = BuiltInGuide::offTheRecordProfile(QCoreApplication::instance());
        // The planner saves nothing: a page's downloads are cancelled before they start.
        QObject::connect(m_profile, &QWebEngineProfile::downloadRequested, m_profile,
                         [](QWebEngineDownloadRequest *download) { download->cancel(); });
    }
    return new WebGuidePane(m_profile, parent);
}

#include "guidewebpage.h"

#include "guidesettings.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// How long after the user's click or key a link may still go to the user's browser.
constexpr qint64 GestureMs = 2000;

// Run in every frame before any of the page's own scripts. The engine lets a script write the
// clipboard from within the user's click, whatever the settings say, and a frame a script
// makes runs no script of ours, so its functions reach this document unguarded: every copy or
// cut event in a document is stopped before the page sees it, with nothing selected left to
// copy. The user's own copy goes past the page (GuideWebPage::copySelection). Peer connections
// are gone as well, where this runs: no guide needs them (the engine is told to send no packet
// for them either).
const char *const GuardScript = R"(
(function () {
    'use strict';
    const selection = getSelection.bind(window);
    const stop = event => {
        event.stopImmediatePropagation();
        const s = selection();
        if (s)
            s.removeAllRanges();
    };
    addEventListener('copy', stop, true);
    addEventListener('cut', stop, true);
    for (const name of ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel'])
        delete globalThis[name];
})();
)";

bool engineScheme(const QUrl &url) {
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("file"), QStringLiteral("about"),
                                     QStringLiteral("data"), QStringLiteral("blob"),
                                     guide::BuiltInScheme};
    return schemes.contains(url.scheme());
}

} // namespace

GuideWebPage::GuideWebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent) {
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    // A local page reaches no network address. Its access to local files stays on, or a file:
    // guide could not show its own pictures: the request filter keeps it to its own folder.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    // An address the engine cannot show (mailto:, ssh:, made-up schemes) would otherwise go to
    // the desktop from any frame, past acceptNavigationRequest's main-frame check.
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    QWebEngineScript guard;
    guard.setName(QStringLiteral("planwick-guard"));
    guard.setSourceCode(QString::fromUtf8(GuardScript));
    guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guard.setWorldId(QWebEngineScript::MainWorld);
    guard.setRunsOnSubFrames(true);
    scripts().insert(guard);

    // Every request is answered at once, and always no.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::loadFinished, this, [this] { m_ownNavigation = false; });
}

void GuideWebPage::setGuideBase(const QUrl &base) {
    m_base = base;
}

bool GuideWebPage::isUnderGuideBase(const QUrl &url) const {
    if (!m_base.isValid())
        return false;
    if (m_base.scheme() == guide::BuiltInScheme)
        return url.scheme() == guide::BuiltInScheme;
    return url.scheme() == m_base.scheme() &&
           url.host().compare(m_base.host(), Qt::CaseInsensitive) == 0 &&
           url.port(-1) == m_base.port(-1) && url.path().startsWith(m_base.path());
}

bool GuideWebPage::takeUserGesture() {
    const bool fresh = m_gesture.isValid() && m_gesture.elapsed() < GestureMs;
    m_gesture.invalidate();
    return fresh;
}

bool GuideWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    // A frame shows what the request filter lets it load, in itself: it never reaches the
    // desktop.
    if (!isMainFrame)
        return engineScheme(url);
    // The planner's own loads (its class pages, its recovery pages) are typed addresses; no
    // page can make one.
    if (type == NavigationTypeTyped)
        return true;
    // The history holds only pages that were let in.
    if (type == NavigationTypeBackForward)
        return true;
    if (isUnderGuideBase(url))
        return true;
    // A link the user follows to another web site opens in the user's own browser, once for
    // each click or key: the engine reports a script's move as a followed link too. Any other
    // address, or an unknown scheme, goes nowhere.
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (type == NavigationTypeLinkClicked && web && takeUserGesture())
        QDesktopServices::openUrl(url);
    return false;
}

// The user's copy (the pane's menu, Ctrl+C) takes the selected text straight to the clipboard,
// past the page, which could otherwise put anything there in its place; a guide has nothing to
// cut.
void GuideWebPage::triggerAction(WebAction action, bool checked) {
    if (action == Copy) {
        copySelection();
        return;
    }
    if (action == Cut)
        return;
    QWebEnginePage::triggerAction(action, checked);
}

void GuideWebPage::copySelection() {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

QWebEnginePage *GuideWebPage::createWindow(WebWindowType) {
    return nullptr;
}

QStringList GuideWebPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) {
    return {};
}

void GuideWebPage::javaScriptAlert(const QUrl &, const QString &) {}

bool GuideWebPage::javaScriptConfirm(const QUrl &, const QString &) {
    return m_ownNavigation;
}

bool GuideWebPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) {
    return false;
}

// A page's console is the page's own business: nothing of it reaches the terminal.
void GuideWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                            const QString &) {}

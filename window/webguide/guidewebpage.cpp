#include "guidewebpage.h"

#include "guidesettings.h"

#include <QDesktopServices>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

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

bool GuideWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    // The planner's own loads (its class pages, its recovery pages) are typed addresses; no
    // page can make one.
    if (type == NavigationTypeTyped || !isMainFrame)
        return true;
    // The history holds only pages that were let in.
    if (type == NavigationTypeBackForward)
        return true;
    if (isUnderGuideBase(url))
        return true;
    // A link the user follows to another web site opens in the user's own browser; any other
    // address, or an unknown scheme, goes nowhere.
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (type == NavigationTypeLinkClicked && web)
        QDesktopServices::openUrl(url);
    return false;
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

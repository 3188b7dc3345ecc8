#include "guiderequestfilter.h"

#include <QDir>
#include <QFileInfo>

void GuideRequestFilter::setGuideBase(const QUrl &base) {
    m_base = base;
    m_folder.clear();
    if (base.isLocalFile()) {
        const QString folder = QFileInfo(base.toLocalFile()).canonicalFilePath();
        if (!folder.isEmpty())
            m_folder = folder + QLatin1Char('/');
    }
}

// Links inside the folder are followed to where they lead: a link to ~/.ssh is outside it.
bool GuideRequestFilter::inGuideFolder(const QUrl &file) const {
    if (m_folder.isEmpty())
        return false;
    const QString path = QFileInfo(file.toLocalFile()).canonicalFilePath();
    return !path.isEmpty() && path.startsWith(m_folder);
}

bool GuideRequestFilter::allows(const QUrl &request, QWebEngineUrlRequestInfo::ResourceType type,
                                const QUrl &firstParty) const {
    using Info = QWebEngineUrlRequestInfo;
    // A service worker outlives the page that installed it, and would go on running after the
    // pane has left the page; no guide needs one.
    if (type == Info::ResourceTypeServiceWorker)
        return false;
    if (request.isLocalFile()) {
        switch (type) {
        case Info::ResourceTypeMainFrame:
        case Info::ResourceTypeSubFrame:
        case Info::ResourceTypeImage:
        case Info::ResourceTypeStylesheet:
        case Info::ResourceTypeFontResource:
        case Info::ResourceTypeFavicon:
            return inGuideFolder(request);
        default:
            return false;
        }
    }
    // A local page opens no connection, WebSockets included.
    if (firstParty.isLocalFile())
        return false;
    return true;
}

void GuideRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info) {
    if (!allows(info.requestUrl(), info.resourceType(), info.firstPartyUrl()))
        info.block(true);
}

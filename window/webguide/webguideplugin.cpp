#include "webguideplugin.h"

#include "builtinguide.h"
#include "guiderequestfilter.h"
#include "webguidepane.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <memory>

GuidePane *WebGuidePlugin::createGuidePane(const QString &guideBase, QWidget *parent) {
    if (!m_profile) {
        m_profile = BuiltInGuide::offTheRecordProfile(QCoreApplication::instance());
        // Off the record, the engine still makes a folder under the user's data folder for what
        // some pages ask to store (a service worker's registration, even a refused one). It
        // goes to a private folder of the run instead, removed with the profile.
        auto storage = std::make_shared<QTemporaryDir>();
        if (storage->isValid()) {
            m_profile->setPersistentStoragePath(storage->path());
            QObject::connect(m_profile, &QObject::destroyed, [storage] { storage->remove(); });
        }
        // The planner saves nothing: a page's downloads are cancelled before they start.
        QObject::connect(m_profile, &QWebEngineProfile::downloadRequested, m_profile,
                         [](QWebEngineDownloadRequest *download) { download->cancel(); });
        m_filter = new GuideRequestFilter(m_profile);
        m_profile->setUrlRequestInterceptor(m_filter);
    }
    return new WebGuidePane(m_profile, m_filter, guideBase, parent);
}

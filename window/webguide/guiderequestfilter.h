#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// Keeps local files local: a web page loads no local file, and a page of a file: guide reads
// only its own folder's pages, pictures and styles and opens no network connection at all.
// No page installs a service worker.
class GuideRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setGuideBase(const QUrl &base);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    // Whether a request of this kind for this address, from a page at firstParty, may go out.
    bool allows(const QUrl &request, QWebEngineUrlRequestInfo::ResourceType type,
                const QUrl &firstParty) const;

private:
    bool inGuideFolder(const QUrl &file) const;

    QUrl m_base;
    QString m_folder; // the file: guide's folder, resolved, ending with "/"
};

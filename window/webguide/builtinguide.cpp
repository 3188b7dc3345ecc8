/*
 * Answers the web engine's requests under the built-in guide's scheme with HTML held in memory:
 * offTheRecordProfile registers the scheme, then installs a handler whose requestStarted looks
 * each page up by its path.
 */
#include "builtinguide.h"

#include "guidesettings.h"
#include "guidesite.h"

#include <QBuffer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void BuiltInGuide::requestStarted(QWebEngineUrlRequestJob *job) {
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QString path = job->requestUrl().path(QUrl::FullyDecoded);
    // The lookup key has no leading slash: "/a/b.html" is asked for as "a/b.html".
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const GuidePage page = guidePage(path.toStdString());
    // The engine reads the buffer after this method has returned, so the job owns it and deletes
    // it with itself.
    auto *buffer = new QBuffer(job);
    buffer->setData(QByteArray::fromStdString(page.html));
    job->reply("text/html; charset=utf-8", buffer);
}

void BuiltInGuide::registerScheme() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme(guide::BuiltInScheme.toLatin1());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QWebEngineProfile *BuiltInGuide::offTheRecordProfile(QObject *parent) {
    registerScheme();
    // No storage name: off the record.
    auto *profile = new QWebEngineProfile(parent);
    // Installing a handler does not hand over its ownership; as the profile's child it is deleted
    // with the profile.
    profile->installUrlSchemeHandler(guide::BuiltInScheme.toLatin1(), new BuiltInGuide(profile));
    return profile;
}

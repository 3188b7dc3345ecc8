#pragma once

#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// Serves the built-in guide's pages from memory, under its own scheme.
class BuiltInGuide : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override;

    // Registers the scheme; it must be known before the first browser object exists.
    static void registerScheme();
    // A profile that keeps nothing on disk (no cache, cookies, visited links or history) and
    // serves the built-in guide.
    static QWebEngineProfile *offTheRecordProfile(QObject *parent);
};

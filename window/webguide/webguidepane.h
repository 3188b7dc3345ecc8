#pragma once

#include "guidepane.h"

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

class GuideWebPage;
class QWebEngineProfile;

// The guide pane's browser: an off-the-record profile (nothing of a run is written to disk)
// serving the built-in guide under its own scheme.
class WebGuidePane : public QWebEngineView, public GuidePane {
    Q_OBJECT

public:
    WebGuidePane(QWebEngineProfile *profile, QWidget *parent);

    QWidget *widget() override { return this; }
    void navigate(const QString &address) override;
    void back() override;
    void forward() override;
    void setLoadListener(std::function<void(bool)> listener) override;
    void setGuideBase(const QString &base) override;

private:
    void renderProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status, int code);
    void loadEnded(bool ok);

    GuideWebPage *m_page = nullptr;
    QElapsedTimer m_sinceLastCrash;
    QUrl m_lastAddress;
    bool m_recovering = false;
    bool m_recoveryLoadIssued = false;
    int m_recoveryRetries = 0;
    QUrl m_recoveryAddress;
    std::function<void(bool)> m_loadListener;
};

class WebGuidePlugin : public QObject, public GuidePaneFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID GuidePaneFactory_iid)
    Q_INTERFACES(GuidePaneFactory)

public:
    GuidePane *createGuidePane(QWidget *parent) override;

private:
    QWebEngineProfile *m_profile = nullptr;
};

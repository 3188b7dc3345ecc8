#pragma once

#include "guidepane.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <deque>
#include <functional>
#include <memory>

class GuideRequestFilter;
class GuideWebPage;
class QWebEngineProfile;

// The guide pane's browser: an off-the-record profile (nothing of a run is written to disk)
// serving the built-in guide under its own scheme.
class WebGuidePane : public QWebEngineView, public GuidePane {
    Q_OBJECT

public:
    WebGuidePane(QWebEngineProfile *profile, GuideRequestFilter *filter, const QString &guideBase,
                 QWidget *parent);

    QWidget *widget() override { return this; }
    void showPage(const QString &pagePath) override;
    void back() override;
    void forward() override;
    void setLoadListener(std::function<void(bool)> listener) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reloads of one address after its renderer died, before the pane gives up on it.
    static constexpr int MaxReloads = 2;

    void renderProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status, int code);
    void loadBegun();
    void loadEnded(bool ok);
    void loadTookTooLong();
    void probe();
    bool keepsCoresBusy(qint64 pid);
    void recover();
    void showOwnPage(const QString &title, const QString &text, const QUrl &retry);

    GuideWebPage *m_page = nullptr;
    QString m_guideBase;
    QUrl m_lastAddress;
    QUrl m_loadingAddress;
    QTimer m_loadTimer;
    QTimer m_watchdog;
    QElapsedTimer m_probeSent;
    std::shared_ptr<int> m_probe = std::make_shared<int>(0);
    bool m_hung = false;
    // Why the renderer was ended while it still answered; empty: it stopped answering.
    QString m_hangReason;
    // The renderer's processor time (ms) at each probe of the last few seconds, with when.
    struct CpuSample {
        qint64 at;
        qint64 cpuMs;
    };
    std::deque<CpuSample> m_cpu;
    qint64 m_cpuPid = 0;
    QElapsedTimer m_clock;
    // The class page the planner asked for last, until a page loads: a page that hangs before
    // it comes is tried again at that address, not at the stuck one's.
    QUrl m_askedFor;
    QHash<QUrl, int> m_deaths;
    bool m_recoveryPending = false;
    // The last renderer seen alive, and the one whose death was counted last: while they are
    // the same, a report of a death is the same death again.
    qint64 m_livePid = 0;
    qint64 m_countedDeath = 0;
    bool m_loading = false;
    // Why the pending recovery shows the stopped page instead of loading again; empty: it loads.
    QString m_stopReason;
    bool m_recoveryLoadIssued = false;
    int m_recoveryRetries = 0;
    QUrl m_recoveryAddress;
    // What the pending recovery does: load the page again, or show the stopped page.
    std::function<void()> m_recovery;
    std::function<void(bool)> m_loadListener;
};

#pragma once

#include <QElapsedTimer>
#include <QUrl>
#include <QWebEnginePage>

// The guide pane's page, safe by default: its main frame stays on the guide's site, a link
// the user follows elsewhere opens in the user's own browser, no frame hands an address of
// another kind to the desktop, and no page can open windows, pickers, boxes or permissions,
// write to the clipboard or the terminal, or talk to peers.
class GuideWebPage : public QWebEnginePage {
    Q_OBJECT

public:
    GuideWebPage(QWebEngineProfile *profile, QObject *parent);

    // The site the main frame keeps to: every address under the base.
    void setGuideBase(const QUrl &base);
    bool isUnderGuideBase(const QUrl &url) const;
    // The next few page questions ("Leave page?") are answered yes: the planner itself is
    // moving the pane, and no page may stop it.
    void beginOwnNavigation() { m_ownNavigation = true; }
    // A click or key of the user's in the pane: it lets one link to another site through to
    // the user's browser.
    void noteUserGesture() { m_gesture.start(); }
    // The user's own copy of the selected text.
    void copySelection();
    void triggerAction(WebAction action, bool checked = false) override;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message,
                          const QString &defaultValue, QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    bool takeUserGesture();

    QUrl m_base;
    bool m_ownNavigation = false;
    QElapsedTimer m_gesture;
};

#pragma once

#include "guidepane.h"

#include <QTextBrowser>

// The built-in guide in a light HTML view: the same pages as the browser shows, served from
// memory, with the same back and forward, and no browser engine behind it. It shows only the
// built-in guide's own pages: it reads no file and fetches nothing.
class TextGuidePane : public QTextBrowser, public GuidePane {
    Q_OBJECT

public:
    explicit TextGuidePane(QWidget *parent);

    QWidget *widget() override { return this; }
    void navigate(const QString &address) override;
    void back() override;
    void forward() override;
    void setLoadListener(std::function<void(bool ok)> listener) override;

    QVariant loadResource(int type, const QUrl &name) override;

    static bool isBuiltIn(const QUrl &address);

private:
    void show(const QUrl &address);
    void followLink(const QUrl &link);
    void reportShown() const;

    std::function<void(bool)> m_loadListener;
    bool m_lastFound = false;
};

#pragma once

#include "guidepane.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

class QTextDocument;
class QTimer;

// The built-in guide in a light HTML view: the same pages as the browser shows, served from
// memory, with the same back and forward, and no browser engine behind it. It shows only the
// built-in guide's own pages: it reads no file and fetches nothing.
//
// Each page is read and laid out once and then kept, so going back to a page or choosing its
// class again costs no import; once the first page is painted, the class pages are made ready
// one at a time while the window is idle, so that no class switch waits for an import. The view
// keeps the history itself, as the browser does, with at most so many pages to go back to; the
// QTextBrowser underneath only knows the page shown.
class TextGuidePane : public QTextBrowser, public GuidePane {
    Q_OBJECT

public:
    static constexpr qsizetype MaxBackPages = 100;

    TextGuidePane(const QString &guideBase, QWidget *parent);

    QWidget *widget() override { return this; }
    void showPage(const QString &pagePath) override;
    void back() override;
    void forward() override;
    void setLoadListener(std::function<void(bool ok)> listener) override;

    void backward() override;
    void home() override;
    void reload() override;

    QVariant loadResource(int type, const QUrl &name) override;

    static bool isBuiltIn(const QUrl &address);

protected:
    void doSetSource(const QUrl &address, QTextDocument::ResourceType type) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Visit {
        QUrl address;
        int top = 0;
        int left = 0;
    };
    struct Page {
        QTextDocument *document = nullptr;
        bool found = false;
    };

    void visit(const QUrl &address);
    void display(const Visit &visit);
    Visit here() const;
    Page &page(const QString &path);
    static QString pathOf(const QUrl &address);
    void followLink(const QUrl &link);
    void reportShown() const;
    void prepareNextPage();

    QString m_guideBase;
    std::function<void(bool)> m_loadListener;
    bool m_lastFound = false;
    QList<Visit> m_back;
    QList<Visit> m_forward;
    QUrl m_current;
    QUrl m_home;
    QHash<QString, Page> m_pages;
    // What the QTextBrowser underneath shows while it takes a new address: a page of its own,
    // so that it never writes into a kept page.
    QTextDocument *m_scratch;
    bool m_takingAddress = false;
    QStringList m_toPrepare;
    QTimer *m_preparing;
};

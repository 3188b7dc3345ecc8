#include "textguidepane.h"

#include "guidesettings.h"
#include "guidesite.h"

#include <QDesktopServices>
#include <QTextDocument>

#include <cstdio>
#include <utility>

TextGuidePane::TextGuidePane(QWidget *parent)
    : QTextBrowser(parent) {
    // Links are followed here, by their kind: the guide's own pages in the pane, another site
    // in the user's browser, anything else nowhere.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &TextGuidePane::followLink);
    document()->setDocumentMargin(8);
    // A page is laid out once, at the width it keeps: a scroll bar that came and went with
    // the page's length would lay every long page out a second time, narrower.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool TextGuidePane::isBuiltIn(const QUrl &address) {
    return address.scheme() == guide::BuiltInScheme &&
           address.host() == QUrl(guide::BuiltInBase).host();
}

void TextGuidePane::navigate(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !isBuiltIn(url)) {
        std::fprintf(stderr, "planwick: the built-in guide has no page \"%s\"\n",
                     qPrintable(address));
        return;
    }
    show(url);
}

// Pages come from memory: each is loaded the moment it is asked for.
void TextGuidePane::reportShown() const {
    if (m_loadListener)
        m_loadListener(m_lastFound);
}

void TextGuidePane::show(const QUrl &address) {
    setSource(address, QTextDocument::HtmlResource);
    reportShown();
}

void TextGuidePane::back() {
    if (!isBackwardAvailable())
        return;
    backward();
    reportShown();
}

void TextGuidePane::forward() {
    if (!isForwardAvailable())
        return;
    QTextBrowser::forward();
    reportShown();
}

void TextGuidePane::setLoadListener(std::function<void(bool ok)> listener) {
    m_loadListener = std::move(listener);
}

void TextGuidePane::followLink(const QUrl &link) {
    const QUrl address = source().resolved(link);
    if (isBuiltIn(address))
        show(address);
    else if (address.scheme() == QLatin1String("http") ||
             address.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(address);
}

// Only the guide's own pages: a link or a style that names a file or a site loads nothing.
QVariant TextGuidePane::loadResource(int type, const QUrl &name) {
    const QUrl address = source().resolved(name);
    if (type != QTextDocument::HtmlResource || !isBuiltIn(address))
        return {};
    QString path = address.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const GuidePage page = guidePage(path.toStdString());
    m_lastFound = page.found;
    return QString::fromStdString(page.html);
}

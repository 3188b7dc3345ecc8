#include "textguidepane.h"

#include "catalogue.h"
#include "guidesettings.h"
#include "guidesite.h"
#include "showntext.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include <utility>

namespace {

constexpr int DocumentMargin = 8;
// Every address the guide has no page for shows the same page, but each would be kept on its
// own: beyond this many the kept pages start afresh.
constexpr qsizetype MaxKeptPages = 64;

} // namespace

TextGuidePane::TextGuidePane(const QString &guideBase, QWidget *parent)
    : QTextBrowser(parent)
    , m_guideBase(guideBase)
    , m_scratch(new QTextDocument(this))
    , m_preparing(new QTimer(this)) {
    // Links are followed here, by their kind: the guide's own pages in the pane, another site
    // in the user's browser, anything else nowhere.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &TextGuidePane::followLink);
    m_scratch->setDocumentMargin(DocumentMargin);
    setDocument(m_scratch);
    // A page is laid out once, at the width it keeps: a scroll bar that came and went with
    // the page's length would lay every long page out a second time, narrower.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (Realm realm : AllRealms)
        for (const ClassEntry &entry : realmClasses(realm))
            m_toPrepare << QString::fromUtf8(entry.PagePath.data(),
                                             static_cast<qsizetype>(entry.PagePath.size()));
    // One page per turn of the event loop, each a few milliseconds, so that the window
    // answers in between.
    m_preparing->setSingleShot(true);
    m_preparing->setInterval(0);
    connect(m_preparing, &QTimer::timeout, this, &TextGuidePane::prepareNextPage);
}

void TextGuidePane::prepareNextPage() {
    while (!m_toPrepare.isEmpty()) {
        const QString path = m_toPrepare.takeFirst();
        if (m_pages.contains(path))
            continue;
        // Laid out once ahead, at the view's width, a page's first showing is as fast as any
        // later one (read only, it would take half as long again). Its layout stays with the
        // page, as it would once shown.
        QTextDocument *made = page(path).document;
        made->setPageSize(QSizeF(viewport()->width(), -1));
        made->documentLayout()->documentSize();
        break;
    }
    if (!m_toPrepare.isEmpty())
        m_preparing->start();
}

bool TextGuidePane::isBuiltIn(const QUrl &address) {
    return address.scheme() == guide::BuiltInScheme &&
           address.host() == QUrl(guide::BuiltInBase).host();
}

QString TextGuidePane::pathOf(const QUrl &address) {
    QString path = address.path(QUrl::FullyDecoded);
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

void TextGuidePane::showPage(const QString &pagePath) {
    const QString address = m_guideBase + pagePath;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !isBuiltIn(url)) {
        shown::warn(QStringLiteral("the built-in guide has no page \"%1\"").arg(address));
        return;
    }
    visit(url);
}

// Pages come from memory: each is loaded the moment it is asked for.
void TextGuidePane::reportShown() const {
    if (m_loadListener)
        m_loadListener(m_lastFound);
}

TextGuidePane::Visit TextGuidePane::here() const {
    return {m_current, verticalScrollBar()->value(), horizontalScrollBar()->value()};
}

TextGuidePane::Page &TextGuidePane::page(const QString &path) {
    auto kept = m_pages.find(path);
    if (kept != m_pages.end())
        return *kept;
    if (m_pages.size() >= MaxKeptPages) {
        for (auto it = m_pages.begin(); it != m_pages.end();) {
            if (it->document == document()) {
                ++it;
                continue;
            }
            delete it->document;
            it = m_pages.erase(it);
        }
    }
    const GuidePage found = guidePage(path.toStdString());
    Page made;
    made.found = found.found;
    made.document = new QTextDocument(this);
    made.document->setUndoRedoEnabled(false);
    made.document->setDocumentMargin(DocumentMargin);
    made.document->setDefaultFont(font());
    made.document->setHtml(QString::fromStdString(found.html));
    return *m_pages.insert(path, made);
}

// A new address, as a browser takes it: the same page again stays one entry, the next page
// forward is a step forward, any other ends the pages forward.
void TextGuidePane::visit(const QUrl &address) {
    if (m_current.isValid() && address != m_current) {
        m_back.append(here());
        if (m_back.size() > MaxBackPages)
            m_back.removeFirst();
        if (!m_forward.isEmpty() && m_forward.last().address == address)
            m_forward.removeLast();
        else
            m_forward.clear();
    }
    if (!m_home.isValid())
        m_home = address;
    display({address, 0, 0});
    reportShown();
}

// The pages are made ready only once the first one is on screen, which they would delay.
void TextGuidePane::paintEvent(QPaintEvent *event) {
    QTextBrowser::paintEvent(event);
    if (!m_toPrepare.isEmpty() && !m_preparing->isActive() && m_current.isValid())
        m_preparing->start();
}

void TextGuidePane::display(const Visit &visit) {
    Page &shown = page(pathOf(visit.address));
    if (visit.address != m_current) {
        // The view underneath takes the address, for relative links and source(), with an
        // empty page of its own; the kept page is shown after.
        if (document() != m_scratch)
            setDocument(m_scratch);
        m_takingAddress = true;
        QTextBrowser::doSetSource(visit.address, QTextDocument::HtmlResource);
        m_takingAddress = false;
        QTextBrowser::clearHistory();
        m_current = visit.address;
    }
    if (document() != shown.document)
        setDocument(shown.document);
    m_lastFound = shown.found;
    if (!visit.address.fragment().isEmpty()) {
        scrollToAnchor(visit.address.fragment());
    } else {
        horizontalScrollBar()->setValue(visit.left);
        verticalScrollBar()->setValue(visit.top);
    }
}

void TextGuidePane::doSetSource(const QUrl &address, QTextDocument::ResourceType) {
    const QUrl resolved = m_current.resolved(address);
    if (isBuiltIn(resolved))
        visit(resolved);
}

void TextGuidePane::back() {
    backward();
}

void TextGuidePane::backward() {
    if (m_back.isEmpty())
        return;
    m_forward.append(here());
    display(m_back.takeLast());
    reportShown();
}

void TextGuidePane::forward() {
    if (m_forward.isEmpty())
        return;
    m_back.append(here());
    if (m_back.size() > MaxBackPages)
        m_back.removeFirst();
    display(m_forward.takeLast());
    reportShown();
}

void TextGuidePane::home() {
    if (m_home.isValid())
        visit(m_home);
}

// The pages are the program's own and cannot change while it runs.
void TextGuidePane::reload() {}

void TextGuidePane::setLoadListener(std::function<void(bool ok)> listener) {
    m_loadListener = std::move(listener);
}

void TextGuidePane::followLink(const QUrl &link) {
    const QUrl address = source().resolved(link);
    if (isBuiltIn(address))
        visit(address);
    else if (address.scheme() == QLatin1String("http") ||
             address.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(address);
}

// Only the guide's own pages: a link or a style that names a file or a site loads nothing.
QVariant TextGuidePane::loadResource(int type, const QUrl &name) {
    const QUrl address = source().resolved(name);
    if (type != QTextDocument::HtmlResource || !isBuiltIn(address))
        return {};
    // The view underneath only takes the address: the page itself is kept apart.
    if (m_takingAddress)
        return QStringLiteral(" ");
    return QString::fromStdString(guidePage(pathOf(address).toStdString()).html);
}

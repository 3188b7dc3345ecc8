#include "frmplanwick.h"

#include "arrowimage.h"
#include "guidepane.h"
#include "pictures.h"
#include "planhistory.h"
#include "plankeeper.h"
#include "plannerpane.h"
#include "showntext.h"
#include "twips.h"
#include "windowlook.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUndoStack>

#include <utility>

namespace {

constexpr Qt::WindowFlags WindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

// The panes are this much narrower than the window.
constexpr int PaneWidthMargin = 105;
constexpr int ImagesThreshold = frmPlanwick::CollapsedHeight + 150;

} // namespace

frmPlanwick::frmPlanwick(const QString &guideBase, GuidePaneMaker makeGuidePane,
                         InformationTexts texts)
    : QMainWindow(nullptr, WindowFlags)
    , m_guideBase(guideBase)
    , m_makeGuidePane(std::move(makeGuidePane))
    , m_texts(std::move(texts)) {
    setObjectName(QStringLiteral("frmPlanwick"));
    setWindowTitle(QStringLiteral("Skellamere Planwick"));
    setWindowIcon(pictures::applicationIcon());
    setFont(look::sansSerifFont(8.25));

    auto *client = new QWidget(this);
    setCentralWidget(client);
    // The browser pane comes first, so the planner pane is drawn over their 15-twip overlap.
    fraBrowser = new QGroupBox(client);
    fraBrowser->setObjectName(QStringLiteral("fraBrowser"));
    fraBrowser->setGeometry(twips::rect(0, 1920, 11895, 7935));
    Frame1 = new PlannerPane(client);
    Frame1->setGeometry(twips::rect(0, -120, 11895, 2055));
    // The guide address is the base and the page path joined as they stand.
    connect(Frame1, &PlannerPane::guidePageRequested, this,
            [this](const QString &pagePath) { NavigateGuide(m_guideBase + pagePath); });
    connect(Frame1, &PlannerPane::backClicked, this, &frmPlanwick::GuideBack);
    connect(Frame1, &PlannerPane::forwardClicked, this, &frmPlanwick::GuideForward);
    m_keeper = new PlanKeeper(this, Frame1->document());
    m_history = new PlanHistory(Frame1->document(), this);
    buildMenus();
    m_presentInformation = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        // Settings are shown as they stand, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };

    resize(twips::toPixels(11880), twips::toPixels(9600) + menuBar()->sizeHint().height());
    centreOnScreen();

    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

frmPlanwick::~frmPlanwick() = default;

const Plan &frmPlanwick::plan() const {
    return Frame1->document().plan();
}

const PlanDocument &frmPlanwick::document() const {
    return Frame1->document();
}

const ClassSelection &frmPlanwick::selection() const {
    return Frame1->document().selection();
}

void frmPlanwick::buildMenus() {
    QMenu *mnuFile = menuBar()->addMenu(tr("Pla&nwick"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    const auto addItem = [mnuFile](QAction *&item, const QString &caption, const char *name,
                                   const QKeySequence &key) {
        item = mnuFile->addAction(caption);
        item->setObjectName(QLatin1String(name));
        item->setShortcut(key);
    };
    addItem(mnuOpenPlan, tr("&Open Plan\u2026"), "mnuOpenPlan", QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(mnuSavePlanAs, tr("&Save Plan As\u2026"), "mnuSavePlanAs",
            QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFile->addSeparator();
    addItem(mnuCopyPlanCode, tr("&Copy Plan Code"), "mnuCopyPlanCode",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    addItem(mnuPastePlanCode, tr("&Paste Plan Code"), "mnuPastePlanCode",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    addItem(mnuCopyPlanText, tr("Copy Plan as &Text"), "mnuCopyPlanText",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    mnuFile->addSeparator();
    // Their captions say what they undo and redo ("Undo Raise Parry").
    mnuUndo = m_history->stack()->createUndoAction(this, tr("&Undo"));
    mnuUndo->setObjectName(QStringLiteral("mnuUndo"));
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = m_history->stack()->createRedoAction(this, tr("&Redo"));
    mnuRedo->setObjectName(QStringLiteral("mnuRedo"));
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mnuFile->addAction(mnuUndo);
    mnuFile->addAction(mnuRedo);
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(tr("&Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

    QMenu *mnuOptions = menuBar()->addMenu(tr("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuHideBrowser = mnuOptions->addAction(tr("&Hide Browser"));
    mnuHideBrowser->setObjectName(QStringLiteral("mnuHideBrowser"));
    mnuHideBrowser->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuHideBrowser->setCheckable(true);

    QMenu *mnuAbout = menuBar()->addMenu(tr("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuSkellamere = mnuAbout->addAction(QStringLiteral("Skellamere"));
    mnuSkellamere->setObjectName(QStringLiteral("mnuSkellamere"));
    mnuSkellamerePlanwick = mnuAbout->addAction(QStringLiteral("Skellamere Planwick"));
    mnuSkellamerePlanwick->setObjectName(QStringLiteral("mnuSkellamerePlanwick"));

    // The shortcuts work whenever the window is active, without opening a menu.
    m_windowShortcuts = {mnuOpenPlan,      mnuSavePlanAs,   mnuCopyPlanCode,
                         mnuPastePlanCode, mnuCopyPlanText, mnuUndo,
                         mnuRedo,          mnuExit,         mnuHideBrowser};
    for (QAction *action : m_windowShortcuts)
        action->setShortcutContext(Qt::WindowShortcut);
    connect(mnuOpenPlan, &QAction::triggered, m_keeper, &PlanKeeper::OpenPlan);
    connect(mnuSavePlanAs, &QAction::triggered, m_keeper, &PlanKeeper::SavePlanAs);
    connect(mnuCopyPlanCode, &QAction::triggered, m_keeper, &PlanKeeper::CopyPlanCode);
    connect(mnuPastePlanCode, &QAction::triggered, m_keeper, &PlanKeeper::PastePlanCode);
    connect(mnuCopyPlanText, &QAction::triggered, m_keeper, &PlanKeeper::CopyPlanText);
    connect(mnuExit, &QAction::triggered, this, &frmPlanwick::ExitProgram);
    connect(mnuHideBrowser, &QAction::triggered, this, &frmPlanwick::ToggleBrowser);
    connect(mnuSkellamere, &QAction::triggered, this, &frmPlanwick::ShowSiteInfo);
    connect(mnuSkellamerePlanwick, &QAction::triggered, this, &frmPlanwick::ShowProgramInfo);
}

void frmPlanwick::StartUp() {
    Frame1->StartUp();
}

void frmPlanwick::setInformationPresenter(InformationPresenter presenter) {
    m_presentInformation = std::move(presenter);
}

// Enter presses the focused push button (or arrow picture), and anywhere else in the planner
// presses Calculate while it is enabled, as a dialog's default button would. Keys inside the guide
// page are the page's own.
bool frmPlanwick::handleEnter(QWidget *receiver) {
    if (receiver->window() != this || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return false;
    if (m_guidePane && m_guidePane->widget()->isAncestorOf(receiver))
        return false;
    if (auto *button = qobject_cast<QPushButton *>(receiver)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (auto *image = qobject_cast<ArrowImage *>(receiver)) {
        image->press();
        return true;
    }
    Frame1->pressDefaultButton();
    return true;
}

// Typing in the level box is the box's own editing: its undo and redo keys are its own while
// it has typing to undo or redo (a locked box has none).
bool frmPlanwick::isWindowShortcut(const QKeyEvent &key, const QWidget *focus) const {
    const QKeySequence pressed(key.keyCombination());
    if (const auto *box = qobject_cast<const QLineEdit *>(focus)) {
        if (mnuUndo->shortcuts().contains(pressed) && box->isUndoAvailable())
            return false;
        if (mnuRedo->shortcuts().contains(pressed) && box->isRedoAvailable())
            return false;
    }
    for (const QAction *action : m_windowShortcuts)
        if (action->shortcuts().contains(pressed))
            return true;
    return false;
}

// Files, and texts that hold a plan code, dropped anywhere on the window are a plan to open,
// whichever control they land on: the level box would take the file's name as text and the guide
// page would try to show the file.
bool frmPlanwick::handleDrop(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != this)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    if (!PlanKeeper::holdsPlan(drop->mimeData()))
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        m_keeper->dropPlan(drop->mimeData());
    return true;
}

// Every object's events pass here, some of them sent by Qt to objects it is destroying: the
// watched object is only compared with the focus widget, never called.
bool frmPlanwick::eventFilter(QObject *watched, QEvent *event) {
    if (handleDrop(watched, event))
        return true;
    // A text box takes some Ctrl keys for its own editing (on X11 Ctrl+E moves to the end of
    // the line) before any shortcut sees them; the window's own keys are kept from it, so they
    // work wherever the focus is, and every other key stays the control's.
    if (event->type() == QEvent::ShortcutOverride) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && watched == focus && focus->window() == this &&
            isWindowShortcut(*static_cast<QKeyEvent *>(event), focus)) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        QWidget *focus = QApplication::focusWidget();
        if (enter && focus && watched == focus &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            return handleEnter(focus);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmPlanwick::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    LayOutPanes();
}

// The frame is known only once the window has a native one: the first show centres the frame,
// not just the client area.
void frmPlanwick::centreOnScreen() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect outer = frameGeometry();
    outer.moveCenter(screen->availableGeometry().center());
    move(outer.topLeft());
}

void frmPlanwick::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        centreOnScreen();
        m_paneAwaitsPicture = true;
    }
}

// The guide pane is made once the window's first picture is on screen: the browser engine
// and its plugin take long enough to load to leave the window blank, and even the light view
// would delay that picture. The picture is flushed to the screen as soon as the window's
// widgets are painted, before the call posted here runs.
void frmPlanwick::paintEvent(QPaintEvent *event) {
    QMainWindow::paintEvent(event);
    if (std::exchange(m_paneAwaitsPicture, false))
        QMetaObject::invokeMethod(this, &frmPlanwick::createGuidePane, Qt::QueuedConnection);
}

void frmPlanwick::createGuidePane() {
    if (m_guidePane || !m_makeGuidePane)
        return;
    m_guidePane = m_makeGuidePane(fraBrowser);
    if (!m_guidePane)
        return;
    QWidget *browser = m_guidePane->widget();
    browser->setObjectName(QStringLiteral("WebBrowser"));
    browser->setGeometry(0, 0, fraBrowser->width(), fraBrowser->height());
    browser->show();
    QWidget::setTabOrder(Frame1->lastFocusStop(), browser);
    m_guidePane->setGuideBase(m_guideBase);
    m_guidePane->setLoadListener([this](bool ok) { emit guidePageLoaded(ok); });
    if (!m_pendingAddress.isEmpty())
        m_guidePane->navigate(std::exchange(m_pendingAddress, QString()));
    emit guidePaneCreated();
}

void frmPlanwick::NavigateGuide(const QString &address) {
    emit guideRequested(address);
    if (m_guidePane)
        m_guidePane->navigate(address);
    else
        m_pendingAddress = address;
}

void frmPlanwick::GuideBack() {
    if (m_guidePane)
        m_guidePane->back();
}

void frmPlanwick::GuideForward() {
    if (m_guidePane)
        m_guidePane->forward();
}

int frmPlanwick::outerWidth() const {
    return frameGeometry().width() * twips::PerPixel;
}

int frmPlanwick::outerHeight() const {
    return frameGeometry().height() * twips::PerPixel;
}

void frmPlanwick::setOuterWidth(int twipsWidth) {
    const int frame = frameGeometry().width() - width();
    resize(twipsWidth / twips::PerPixel - frame, height());
}

void frmPlanwick::setOuterHeight(int twipsHeight) {
    const int frame = frameGeometry().height() - height();
    resize(width(), twipsHeight / twips::PerPixel - frame);
}

// Runs on every resize, the program's own included, and may re-enter itself through them:
// each step reads the size afresh, so the nested pass and the rest of the outer one agree.
void frmPlanwick::LayOutPanes() {
    QWidget *browser = m_guidePane ? m_guidePane->widget() : nullptr;
    // A minimised window cannot be resized: the pass ends there, and restoring runs it again.
    if (outerWidth() > MaxWidth) {
        if (isMinimized())
            return;
        setOuterWidth(MaxWidth);
    } else {
        fraBrowser->resize((outerWidth() - PaneWidthMargin) / twips::PerPixel,
                           fraBrowser->height());
        if (browser)
            browser->resize((outerWidth() - PaneWidthMargin) / twips::PerPixel, browser->height());
    }
    if (outerHeight() < CollapsedHeight) {
        if (isMinimized())
            return;
        setOuterHeight(CollapsedHeight);
    }
    fraBrowser->resize(fraBrowser->width(), (outerHeight() - CollapsedHeight) / twips::PerPixel);
    if (browser)
        browser->resize(browser->width(), (outerHeight() - CollapsedHeight) / twips::PerPixel);
    Frame1->setArrowsVisible(outerHeight() > ImagesThreshold);
    mnuHideBrowser->setChecked(outerHeight() == CollapsedHeight);
}

void frmPlanwick::ToggleBrowser() {
    const bool folded = outerHeight() == CollapsedHeight;
    // The menu's own toggle of the mark is undone: the mark shows the window's height only.
    mnuHideBrowser->setChecked(folded);
    if (isMinimized())
        return;
    setOuterHeight(folded ? ExpandedHeight : CollapsedHeight);
    mnuHideBrowser->setChecked(!folded);
}

void frmPlanwick::ExitProgram() {
    close();
    QCoreApplication::exit(0);
}

void frmPlanwick::ShowSiteInfo() {
    const QString text = shown::text(shown::address(m_texts.siteAddress)) + QLatin1Char('\n') +
                         shown::text(m_texts.siteNotice);
    if (m_presentInformation)
        m_presentInformation(this, QStringLiteral("The Skellamere"), text);
}

void frmPlanwick::ShowProgramInfo() {
    const QString text = QStringLiteral("Author: ") + shown::text(m_texts.authorName) +
                         QStringLiteral("\nemail: ") + shown::text(m_texts.authorMail);
    if (m_presentInformation)
        m_presentInformation(this, QStringLiteral("Skellamere Planwick"), text);
}

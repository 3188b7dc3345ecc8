#include "frmplanwick.h"

#include "comparewindow.h"
#include "guidepane.h"
#include "layouttable.h"
#include "milestoneswindow.h"
#include "pictures.h"
#include "planhistory.h"
#include "plankeeper.h"
#include "plannerpane.h"
#include "showntext.h"
#include "twips.h"
#include "useraction.h"
#include "windoweventfilter.h"
#include "windowlook.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QUndoStack>

#include <utility>

namespace {

constexpr Qt::WindowFlags WindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

using layout::ImagesThreshold;
using layout::PaneWidthMargin;

} // namespace

frmPlanwick::frmPlanwick(const QString &guideBase, GuidePaneMaker makeGuidePane,
                         InformationTexts texts)
    : QMainWindow(nullptr, WindowFlags)
    , m_guideBase(guideBase)
    , m_makeGuidePane(std::move(makeGuidePane))
    , m_texts(std::move(texts)) {
    setObjectName(QStringLiteral("frmPlanwick"));
    const layout::Control &window = layout::control("frmPlanwick");
    setWindowTitle(
        QString::fromUtf8(window.caption.data(), static_cast<qsizetype>(window.caption.size())));
    setWindowIcon(pictures::applicationIcon());
    setFont(look::sansSerifFont(8.25));

    auto *client = new QWidget(this);
    setCentralWidget(client);
    // The browser pane comes first, so the planner pane is drawn over their 15-twip overlap.
    fraBrowser = new QGroupBox(client);
    fraBrowser->setObjectName(QStringLiteral("fraBrowser"));
    fraBrowser->setGeometry(twips::rect(layout::control("fraBrowser")));
    Frame1 = new PlannerPane(client);
    Frame1->setGeometry(twips::rect(layout::control("Frame1")));
    connect(Frame1, &PlannerPane::guidePageRequested, this, &frmPlanwick::NavigateGuide);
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

    resize(twips::toPixels(window.width),
           twips::toPixels(window.height) + menuBar()->sizeHint().height());
    centreOnScreen();

    setAcceptDrops(true);
    m_eventFilter = std::make_unique<WindowEventFilter>(
        this, WindowEventFilter::Shortcuts{m_windowShortcuts, mnuUndo, mnuRedo},
        WindowEventFilter::Hooks{
            .guidePane = [this] { return m_guidePane ? m_guidePane->widget() : nullptr; },
            .pressDefaultButton = [this] { Frame1->pressDefaultButton(); },
            .holdsPlan = &PlanKeeper::holdsPlan,
            .dropPlan = [this](const QMimeData *mime) { m_keeper->dropPlan(mime); },
        });
    qApp->installEventFilter(m_eventFilter.get());
}

// The filter goes first: while the window is taken down, no key or drop reaches its parts.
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

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QList<QKeySequence> windowKeys(const layout::MenuItem &item) {
    return QKeySequence::listFromString(fromView(item.windowKeys), QKeySequence::PortableText);
}

} // namespace

// The menus, their captions and keys stand in the design table; the window builds those items
// that it has, and the undo stack makes its own two, which carry the table's captions and keys.
void frmPlanwick::buildMenus() {
    QMenu *menu = nullptr;
    const auto addMenu = [this, &menu](const layout::MenuItem &item) {
        menu = menuBar()->addMenu(fromView(item.caption));
        menu->setObjectName(fromView(item.name));
    };
    const std::pair<QAction **, std::string_view> plain[] = {
        {&mnuOpenPlan, "mnuOpenPlan"},
        {&mnuSavePlanAs, "mnuSavePlanAs"},
        {&mnuCopyPlanCode, "mnuCopyPlanCode"},
        {&mnuPastePlanCode, "mnuPastePlanCode"},
        {&mnuCopyPlanText, "mnuCopyPlanText"},
        {&mnuMarkMilestone, "mnuMarkMilestone"},
        {&mnuMilestones, "mnuMilestones"},
        {&mnuCompareWith, "mnuCompareWith"},
        {&mnuExit, "mnuExit"},
        {&mnuHideBrowser, "mnuHideBrowser"},
        {&mnuSkellamere, "mnuSkellamere"},
        {&mnuSkellamerePlanwick, "mnuSkellamerePlanwick"}};
    for (const layout::MenuItem &item : layout::menuItems()) {
        if (item.faces == layout::Faces::Page)
            continue;
        if (item.menu.empty()) {
            addMenu(item);
            continue;
        }
        if (item.separatorBefore)
            menu->addSeparator();
        QAction *action = nullptr;
        if (item.name == "mnuUndo") {
            // Their captions say what they undo and redo ("Undo Raise Parry").
            action = mnuUndo = m_history->stack()->createUndoAction(this, fromView(item.caption));
            menu->addAction(action);
        } else if (item.name == "mnuRedo") {
            action = mnuRedo = m_history->stack()->createRedoAction(this, fromView(item.caption));
            menu->addAction(action);
        } else {
            action = menu->addAction(fromView(item.caption));
            for (const auto &[field, name] : plain)
                if (name == item.name)
                    *field = action;
        }
        action->setObjectName(fromView(item.name));
        action->setShortcuts(windowKeys(item));
    }
    mnuHideBrowser->setCheckable(true);

    // The shortcuts work whenever the window is active, without opening a menu.
    m_windowShortcuts = {mnuOpenPlan,     mnuSavePlanAs,    mnuCopyPlanCode, mnuPastePlanCode,
                         mnuCopyPlanText, mnuMarkMilestone, mnuMilestones,   mnuCompareWith,
                         mnuUndo,         mnuRedo,          mnuExit,         mnuHideBrowser};
    for (QAction *action : m_windowShortcuts)
        action->setShortcutContext(Qt::WindowShortcut);
    connect(mnuOpenPlan, &QAction::triggered, m_keeper, &PlanKeeper::OpenPlan);
    connect(mnuSavePlanAs, &QAction::triggered, m_keeper, &PlanKeeper::SavePlanAs);
    connect(mnuCopyPlanCode, &QAction::triggered, m_keeper, &PlanKeeper::CopyPlanCode);
    connect(mnuPastePlanCode, &QAction::triggered, m_keeper, &PlanKeeper::PastePlanCode);
    connect(mnuCopyPlanText, &QAction::triggered, m_keeper, &PlanKeeper::CopyPlanText);
    connect(mnuMarkMilestone, &QAction::triggered, this, &frmPlanwick::MarkMilestone);
    connect(mnuMilestones, &QAction::triggered, this, &frmPlanwick::ShowMilestones);
    connect(mnuCompareWith, &QAction::triggered, this, &frmPlanwick::CompareWith);
    connect(mnuExit, &QAction::triggered, this, &frmPlanwick::ExitProgram);
    connect(mnuHideBrowser, &QAction::triggered, this, &frmPlanwick::ToggleBrowser);
    connect(mnuSkellamere, &QAction::triggered, this, &frmPlanwick::ShowSiteInfo);
    connect(mnuSkellamerePlanwick, &QAction::triggered, this, &frmPlanwick::ShowProgramInfo);
}

void frmPlanwick::MarkMilestone() {
    useraction::perform(Frame1->document(), UserAction::MarkMilestone);
}

// The windows beside the planner take the keys of the plan's milestones and history too, so
// that a milestone removed there is marked again or undone without going back to the planner.
void frmPlanwick::ShowMilestones() {
    if (!m_milestones) {
        m_milestones = new MilestonesWindow(Frame1->document(), this);
        m_milestones->addActions({mnuMarkMilestone, mnuMilestones, mnuUndo, mnuRedo});
        connect(Frame1, &PlannerPane::planShown, m_milestones, &MilestonesWindow::documentChanged);
        connect(Frame1, &PlannerPane::milestonesChanged, m_milestones,
                &MilestonesWindow::documentChanged);
    }
    m_milestones->present();
}

void frmPlanwick::CompareWith() {
    const std::optional<PlanKeeper::OtherPlan> other = m_keeper->planToCompare();
    if (!other)
        return;
    if (!m_compare) {
        m_compare = new CompareWindow(Frame1->document(), this);
        m_compare->addActions({mnuMarkMilestone, mnuMilestones, mnuUndo, mnuRedo});
        connect(Frame1, &PlannerPane::planShown, m_compare, &CompareWindow::documentChanged);
    }
    m_compare->compareWith(other->plan, other->name);
    m_compare->present();
}

void frmPlanwick::StartUp() {
    Frame1->StartUp();
}

void frmPlanwick::setInformationPresenter(InformationPresenter presenter) {
    m_presentInformation = std::move(presenter);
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
    m_guidePane = m_makeGuidePane(m_guideBase, fraBrowser);
    if (!m_guidePane)
        return;
    QWidget *browser = m_guidePane->widget();
    browser->setObjectName(QStringLiteral("WebBrowser"));
    browser->setGeometry(0, 0, fraBrowser->width(), fraBrowser->height());
    browser->show();
    QWidget::setTabOrder(Frame1->lastFocusStop(), browser);
    m_guidePane->setLoadListener([this](bool ok) { emit guidePageLoaded(ok); });
    if (m_pendingPage)
        m_guidePane->showPage(*std::exchange(m_pendingPage, std::nullopt));
    emit guidePaneCreated();
}

void frmPlanwick::NavigateGuide(const QString &pagePath) {
    emit guideRequested(m_guideBase + pagePath);
    if (m_guidePane)
        m_guidePane->showPage(pagePath);
    else
        m_pendingPage = pagePath;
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

#include "frmplanwick.h"

#include "arrowimage.h"
#include "guidepane.h"
#include "pictures.h"
#include "skillline.h"
#include "twips.h"
#include "windowlook.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>

namespace {

constexpr Qt::WindowFlags WindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

// The panes are this much narrower than the window.
constexpr int PaneWidthMargin = 105;
constexpr int ImagesThreshold = frmPlanwick::CollapsedHeight + 150;

const QString OmitTip = QStringLiteral("Double click to omit skill");
const QString ActivateTip = QStringLiteral("Double click to activate skill");

struct SlotPlace {
    int left;
    int top;
};
// Slot 0 stands 19 twips higher than the rest of its row.
constexpr SlotPlace SlotPlaces[PlanView::SkillLines] = {{2160, 221},  {4600, 240},  {7040, 240},
                                                        {9480, 240},  {2160, 1080}, {4600, 1080},
                                                        {7040, 1080}, {9480, 1080}};

void setTextColours(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

QGroupBox *pane(const char *name, QWidget *parent, QRect place) {
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

} // namespace

frmPlanwick::frmPlanwick(const QString &guideBase, GuidePaneMaker makeGuidePane,
                         InformationTexts texts)
    : QMainWindow(nullptr, WindowFlags)
    , m_plan(*this)
    , m_selection(*this, *this, m_plan, guideBase.toStdString())
    , m_makeGuidePane(std::move(makeGuidePane))
    , m_texts(std::move(texts)) {
    setObjectName(QStringLiteral("frmPlanwick"));
    setWindowTitle(QStringLiteral("Skellamere Planwick"));
    setWindowIcon(pictures::applicationIcon());
    setFont(look::sansSerifFont(8.25));

    auto *client = new QWidget(this);
    setCentralWidget(client);
    // The browser pane comes first, so the planner pane is drawn over their 15-twip overlap.
    fraBrowser = pane("fraBrowser", client, twips::rect(0, 1920, 11895, 7935));
    Frame1 = pane("Frame1", client, twips::rect(0, -120, 11895, 2055));
    buildPlannerPane();
    buildMenus();
    wireEvents();
    setFocusOrder();
    m_presentInformation = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        // Settings are shown as they stand, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };

    resize(twips::toPixels(11880), twips::toPixels(9600) + menuBar()->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    qApp->installEventFilter(this);
}

frmPlanwick::~frmPlanwick() = default;

void frmPlanwick::buildPlannerPane() {
    auto place = [](QWidget *w, const char *name, QRect r) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(r);
    };
    auto button = [&](const char *name, const QString &text, QRect r, const QFont &font) {
        auto *b = new QPushButton(text, Frame1);
        place(b, name, r);
        b->setFont(font);
        return b;
    };
    auto list = [&](const char *name, QRect r) {
        auto *c = new QComboBox(Frame1);
        place(c, name, r);
        c->setFont(look::arialFont(8.25));
        setTextColours(c, look::Blue);
        return c;
    };

    cmbRealm = list("cmbRealm", twips::rect(120, 240, 1815, 330));
    cmbRealm->addItems(
        {QStringLiteral("Albion"), QStringLiteral("Hibernia"), QStringLiteral("Midgard")});
    // Nothing is selected until start-up selects the first realm.
    cmbRealm->setCurrentIndex(-1);
    cmbRealm->setAccessibleName(tr("Realm"));
    cmbClass = list("cmbClass", twips::rect(120, 626, 1815, 330));
    cmbClass->setAccessibleName(tr("Class"));

    Label1 = new QLabel(tr("Le&vel:"), Frame1);
    place(Label1, "Label1", twips::rect(120, 1080, 495, 255));
    Label1->setFont(look::arialFont(8.25));
    setTextColours(Label1, look::Blue);

    cmdFiveDown = button("cmdFiveDown", QStringLiteral("<"), twips::rect(600, 1012, 255, 285),
                         look::sansSerifFont(8.25, true));
    cmdLevelDown = button("cmdLevelDown", QStringLiteral("-"), twips::rect(840, 1012, 255, 285),
                          look::arialFont(8.25, true));
    txtLevel = new QLineEdit(QStringLiteral("5"), Frame1);
    place(txtLevel, "txtLevel", twips::rect(1080, 1012, 375, 285));
    txtLevel->setFont(look::arialFont(6.75));
    txtLevel->setAlignment(Qt::AlignCenter);
    txtLevel->setTextMargins(0, 0, 0, 0);
    setTextColours(txtLevel, look::Blue);
    txtLevel->setAccessibleName(tr("Level"));
    Label1->setBuddy(txtLevel);
    cmdLevelUp = button("cmdLevelUp", QStringLiteral("+"), twips::rect(1440, 1012, 255, 285),
                        look::arialFont(8.25, true));
    cmdFiveUp = button("cmdFiveUp", QStringLiteral(">"), twips::rect(1680, 1012, 255, 285),
                       look::sansSerifFont(8.25, true));

    Label2 = new QLabel(tr("Points:"), Frame1);
    place(Label2, "Label2", twips::rect(120, 1320, 615, 255));
    Label2->setFont(look::arialFont(8.25));
    setTextColours(Label2, look::Blue);

    lblPoints = new QLabel(QStringLiteral("14"), Frame1);
    place(lblPoints, "lblPoints", twips::rect(840, 1320, 1095, 195));
    lblPoints->setFont(look::arialFont(8.25));
    lblPoints->setAlignment(Qt::AlignCenter);
    lblPoints->setAutoFillBackground(true);
    {
        QPalette palette = lblPoints->palette();
        palette.setColor(QPalette::Window, Qt::white);
        lblPoints->setPalette(palette);
    }
    setTextColours(lblPoints, look::DarkRed);
    // The shown number stays the accessible name, so a screen reader reads it.
    lblPoints->setAccessibleDescription(tr("Points left"));

    cmdCalculate =
        button("cmdCalculate", tr("&Calculate"), twips::rect(120, 1560, 855, 255), font());
    // Drawn as the window's default button; Enter reaches it through the event filter.
    cmdCalculate->setDefault(true);
    cmdClear = button("cmdClear", tr("C&lear"), twips::rect(1080, 1560, 855, 255), font());

    cmdFiveDown->setAccessibleName(tr("Five levels down"));
    cmdLevelDown->setAccessibleName(tr("Level down"));
    cmdLevelUp->setAccessibleName(tr("Level up"));
    cmdFiveUp->setAccessibleName(tr("Five levels up"));
    cmdCalculate->setAccessibleName(tr("Calculate the typed level"));
    cmdClear->setAccessibleName(tr("Clear the plan"));

    imgBack = new ArrowImage(Frame1);
    place(imgBack, "imgBack", twips::rect(360, 1800, 480, 480));
    imgBack->setPixmap(pictures::arrow(pictures::Arrow::Left));
    imgBack->setToolTip(QStringLiteral("Back"));
    imgBack->setAccessibleName(tr("Back to the previous guide page"));
    imgForward = new ArrowImage(Frame1);
    place(imgForward, "imgForward", twips::rect(1200, 1800, 480, 480));
    imgForward->setPixmap(pictures::arrow(pictures::Arrow::Right));
    imgForward->setToolTip(QStringLiteral("Forward"));
    imgForward->setAccessibleName(tr("Forward to the next guide page"));

    Line1 = new QWidget(Frame1);
    place(Line1, "Line1", QRect(0, twips::toPixels(120), twips::toPixels(11880), 1));
    Line1->setAutoFillBackground(true);
    {
        QPalette palette = Line1->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::WindowText));
        Line1->setPalette(palette);
    }

    tmrMinusPoints = new QTimer(this);
    tmrMinusPoints->setObjectName(QStringLiteral("tmrMinusPoints"));
    tmrMinusPoints->setInterval(1500);
    tmrMinusPoints->setSingleShot(true);

    for (int i = 0; i < PlanView::SkillLines; ++i) {
        fraSkill[i] = new SkillLine(i, Frame1);
        fraSkill[i]->setGeometry(twips::rect(SlotPlaces[i].left, SlotPlaces[i].top, 2175, 735));
    }
}

void frmPlanwick::buildMenus() {
    QMenu *mnuFile = menuBar()->addMenu(tr("Pla&nwick"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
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
    for (QAction *action : {mnuExit, mnuHideBrowser})
        action->setShortcutContext(Qt::WindowShortcut);
}

void frmPlanwick::wireEvents() {
    Plan *plan = &m_plan;
    connect(cmbRealm, &QComboBox::activated, this, [this] { m_selection.SelectRealm(); });
    connect(cmbClass, &QComboBox::activated, this, [this] { m_selection.SelectClass(); });
    connect(cmdLevelUp, &QPushButton::clicked, this, [plan] { plan->LevelUp(); });
    connect(cmdLevelDown, &QPushButton::clicked, this, [plan] { plan->LevelDown(); });
    connect(cmdFiveUp, &QPushButton::clicked, this, [plan] { plan->LevelUpFive(); });
    connect(cmdFiveDown, &QPushButton::clicked, this, [plan] { plan->LevelDownFive(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [plan] { plan->CalculateLevel(); });
    connect(cmdClear, &QPushButton::clicked, this, [plan] { plan->ClearPlan(); });
    connect(tmrMinusPoints, &QTimer::timeout, this, [plan] { plan->RestorePointsCaption(); });
    for (SkillLine *line : fraSkill) {
        const int i = line->slot();
        connect(line->cmdPlus, &QPushButton::clicked, this, [plan, i] { plan->RaiseSkill(i); });
        connect(line->cmdMinus, &QPushButton::clicked, this, [plan, i] { plan->LowerSkill(i); });
        connect(line->cmdPlus5, &QPushButton::clicked, this,
                [plan, i] { plan->RaiseSkillFive(i); });
        connect(line->cmdMinus5, &QPushButton::clicked, this,
                [plan, i] { plan->LowerSkillFive(i); });
        connect(line, &SkillLine::doubleClicked, this, [plan, i] { plan->ToggleSkillLine(i); });
    }
    connect(imgBack, &ArrowImage::clicked, this, &frmPlanwick::GuideBack);
    connect(imgForward, &ArrowImage::clicked, this, &frmPlanwick::GuideForward);
    connect(mnuExit, &QAction::triggered, this, &frmPlanwick::ExitProgram);
    connect(mnuHideBrowser, &QAction::triggered, this, &frmPlanwick::ToggleBrowser);
    connect(mnuSkellamere, &QAction::triggered, this, &frmPlanwick::ShowSiteInfo);
    connect(mnuSkellamerePlanwick, &QAction::triggered, this, &frmPlanwick::ShowProgramInfo);
}

void frmPlanwick::setFocusOrder() {
    QList<QWidget *> order{cmbRealm,   cmbClass,  txtLevel,     cmdFiveDown, cmdLevelDown,
                           cmdLevelUp, cmdFiveUp, cmdCalculate, cmdClear};
    for (SkillLine *line : fraSkill)
        order << line->cmdMinus5 << line->cmdMinus << line->cmdPlus << line->cmdPlus5;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmPlanwick::StartUp() {
    m_selection.StartUp();
}

void frmPlanwick::setInformationPresenter(InformationPresenter presenter) {
    m_presentInformation = std::move(presenter);
}

// Enter presses the focused push button, and anywhere else in the planner presses Calculate
// while it is enabled, as a dialog's default button would. Keys inside the guide page are
// the page's own.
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
    if (cmdCalculate->isEnabled())
        cmdCalculate->click();
    return true;
}

// Every object's events pass here, some of them sent by Qt to objects it is destroying: the
// watched object is only compared with the focus widget, never called.
bool frmPlanwick::eventFilter(QObject *watched, QEvent *event) {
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

void frmPlanwick::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Made once the window is up, so the planner appears without waiting for the
        // browser engine.
        QTimer::singleShot(0, this, &frmPlanwick::createGuidePane);
    }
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
    QWidget::setTabOrder(fraSkill.back()->cmdPlus5, browser);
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
    const bool images = outerHeight() > ImagesThreshold;
    imgBack->setVisible(images);
    imgForward->setVisible(images);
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
    const QString text = m_texts.siteAddress + QLatin1Char('\n') + m_texts.siteNotice;
    if (m_presentInformation)
        m_presentInformation(this, QStringLiteral("The Skellamere"), text);
}

void frmPlanwick::ShowProgramInfo() {
    const QString text = QStringLiteral("Author: ") + m_texts.authorName +
                         QStringLiteral("\nemail: ") + m_texts.authorMail;
    if (m_presentInformation)
        m_presentInformation(this, QStringLiteral("Skellamere Planwick"), text);
}

// PlanView: the level box, the points label and the skill lines are the plan's record.

std::string frmPlanwick::levelText() const {
    return txtLevel->text().toStdString();
}

void frmPlanwick::setLevelText(const std::string &text) {
    txtLevel->setText(QString::fromStdString(text));
}

void frmPlanwick::setLevelEntryOpen(bool open) {
    txtLevel->setReadOnly(!open);
    QPalette palette = txtLevel->palette();
    const QPalette system = QApplication::palette();
    palette.setColor(QPalette::Base, system.color(open ? QPalette::Base : QPalette::Button));
    txtLevel->setPalette(palette);
    cmdCalculate->setEnabled(open);
}

void frmPlanwick::setPointsCaption(const std::string &caption) {
    lblPoints->setText(QString::fromStdString(caption));
}

std::string frmPlanwick::skillText(int slot) const {
    return fraSkill.at(slot)->lblSkill->text().toStdString();
}

void frmPlanwick::setSkillText(int slot, const std::string &text) {
    fraSkill.at(slot)->lblSkill->setText(QString::fromStdString(text));
}

bool frmPlanwick::skillActive(int slot) const {
    const QLabel *label = fraSkill.at(slot)->lblSkill;
    return label->isEnabledTo(fraSkill.at(slot));
}

void frmPlanwick::setSkillLook(int slot, bool active) {
    fraSkill.at(slot)->setLook(active);
}

void frmPlanwick::setFrameTip(int slot, FrameTip tip) {
    fraSkill.at(slot)->setToolTip(tip == FrameTip::Omit       ? OmitTip
                                  : tip == FrameTip::Activate ? ActivateTip
                                                              : QString());
}

void frmPlanwick::startRefusalTimer() {
    tmrMinusPoints->start();
}

void frmPlanwick::stopRefusalTimer() {
    tmrMinusPoints->stop();
}

// ClassView

void frmPlanwick::navigateGuide(const std::string &address) {
    NavigateGuide(QString::fromStdString(address));
}

void frmPlanwick::setPointsMultiplier(Currency multiplier) {
    m_plan.setPointsMultiplier(multiplier);
}

void frmPlanwick::setSkillFrameVisible(int slot, bool visible) {
    fraSkill.at(slot)->setVisible(visible);
}

void frmPlanwick::setSkillFrameCaption(int slot, std::string_view caption) {
    fraSkill.at(slot)->setSkillName(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

// SelectionView: the program's own position changes are silent; ClassSelection runs the
// handler itself, exactly once.

int frmPlanwick::realmPosition() const {
    return cmbRealm->currentIndex();
}

std::string frmPlanwick::realmText() const {
    return cmbRealm->currentText().toStdString();
}

void frmPlanwick::setRealmPosition(int position) {
    const QSignalBlocker blocker(cmbRealm);
    cmbRealm->setCurrentIndex(position);
}

int frmPlanwick::classPosition() const {
    return cmbClass->currentIndex();
}

void frmPlanwick::clearClassList() {
    const QSignalBlocker blocker(cmbClass);
    cmbClass->clear();
}

void frmPlanwick::addClass(std::string_view name) {
    const QSignalBlocker blocker(cmbClass);
    cmbClass->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void frmPlanwick::setClassPosition(int position) {
    const QSignalBlocker blocker(cmbClass);
    cmbClass->setCurrentIndex(position);
}

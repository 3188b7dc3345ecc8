#include "plannerpane.h"

#include "arrowimage.h"
#include "layouttable.h"
#include "pictures.h"
#include "skillline.h"
#include "twips.h"
#include "useraction.h"
#include "windowlook.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Qt names a list on Linux by its shown item, so a screen reader would say "Albion" for the
// realm list: the pane's lists say what they are for, and their item is their value.
class NamedListAccessible : public QAccessibleWidget {
public:
    explicit NamedListAccessible(QComboBox *list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        return state;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString &action) override {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *namedListAccessible(const QString &className, QObject *object) {
    if (className != QLatin1String("QComboBox") || !object || !object->isWidgetType())
        return nullptr;
    auto *list = static_cast<QComboBox *>(object);
    if (!qobject_cast<PlannerPane *>(list->parentWidget()))
        return nullptr;
    return new NamedListAccessible(list);
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void place(QWidget *widget, const layout::Control &control) {
    widget->setObjectName(fromView(control.name));
    widget->setGeometry(twips::rect(control));
}

} // namespace

PlannerPane::PlannerPane(QWidget *parent)
    : QGroupBox(parent)
    , m_document(*this, *this, *this) {
    // Installed once the application exists, so that it is asked before Qt's own.
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(namedListAccessible), true);
    setObjectName(QStringLiteral("Frame1"));
    m_document.setMilestonesListener([this] { emit milestonesChanged(); });
    buildControls();
    wireEvents();
    setFocusOrder();
    applyLook();
}

PlannerPane::~PlannerPane() = default;

void PlannerPane::buildControls() {
    auto button = [this](const char *name) {
        const layout::Control &c = layout::control(name);
        auto *b = new QPushButton(fromView(c.caption), this);
        place(b, c);
        b->setFont(look::font(c.font));
        b->setAccessibleName(fromView(c.spoken));
        return b;
    };
    auto list = [this](const char *name) {
        const layout::Control &l = layout::control(name);
        auto *c = new QComboBox(this);
        place(c, l);
        c->setFont(look::font(l.font));
        c->setAccessibleName(fromView(l.spoken));
        return c;
    };
    auto label = [this](const char *name) {
        const layout::Control &c = layout::control(name);
        auto *l = new QLabel(fromView(c.caption), this);
        place(l, c);
        l->setFont(look::font(c.font));
        return l;
    };

    cmbRealm = list("cmbRealm");
    for (Realm realm : AllRealms)
        cmbRealm->addItem(fromView(realmName(realm)));
    // Nothing is selected until start-up selects the first realm.
    cmbRealm->setCurrentIndex(-1);
    cmbClass = list("cmbClass");

    Label1 = label("Label1");

    cmdFiveDown = button("cmdFiveDown");
    cmdLevelDown = button("cmdLevelDown");
    const layout::Control &level = layout::control("txtLevel");
    txtLevel = new QLineEdit(fromView(level.caption), this);
    place(txtLevel, level);
    txtLevel->setFont(look::font(level.font));
    txtLevel->setAlignment(Qt::AlignCenter);
    txtLevel->setTextMargins(0, 0, 0, 0);
    txtLevel->setAccessibleName(fromView(level.spoken));
    Label1->setBuddy(txtLevel);
    cmdLevelUp = button("cmdLevelUp");
    cmdFiveUp = button("cmdFiveUp");

    Label2 = label("Label2");

    lblPoints = label("lblPoints");
    lblPoints->setAlignment(Qt::AlignCenter);
    lblPoints->setAutoFillBackground(true);
    // The shown number stays the accessible name, so a screen reader reads it.
    lblPoints->setAccessibleDescription(tr("Points left"));

    cmdCalculate = button("cmdCalculate");
    // Drawn as the window's default button; Enter reaches it through the window.
    cmdCalculate->setDefault(true);
    cmdClear = button("cmdClear");

    const auto arrow = [this](const char *name, std::string_view tip) {
        const layout::Control &c = layout::control(name);
        auto *image = new ArrowImage(this);
        place(image, c);
        image->setToolTip(fromView(tip));
        image->setAccessibleName(fromView(c.spoken));
        return image;
    };
    imgBack = arrow("imgBack", layout::BackTip);
    imgForward = arrow("imgForward", layout::ForwardTip);

    Line1 = new QWidget(this);
    place(Line1, layout::control("Line1"));
    Line1->setAutoFillBackground(true);

    tmrMinusPoints = new QTimer(this);
    tmrMinusPoints->setObjectName(fromView(layout::control("tmrMinusPoints").name));
    tmrMinusPoints->setInterval(1500);
    tmrMinusPoints->setSingleShot(true);

    for (int i = 0; i < PlanView::SkillLines; ++i) {
        fraSkill[i] = new SkillLine(i, this);
        fraSkill[i]->setGeometry(twips::rect(layout::control("fraSkill", i)));
    }
}

// Every control that may change the plan runs one of the document's user actions, which names
// the step its undo will carry.
void PlannerPane::wireEvents() {
    Plan *plan = &m_document.plan();
    const auto on = [this](QPushButton *button, UserAction action) {
        connect(button, &QPushButton::clicked, this,
                [this, action] { useraction::perform(m_document, action); });
    };
    connect(cmbRealm, &QComboBox::activated, this, [this](int position) {
        useraction::perform(m_document, UserAction::ChooseRealm, position,
                            cmbRealm->currentText().toStdString());
    });
    connect(cmbClass, &QComboBox::activated, this, [this](int position) {
        useraction::perform(m_document, UserAction::ChooseClass, position,
                            cmbClass->currentText().toStdString());
    });
    on(cmdLevelUp, UserAction::LevelUp);
    on(cmdLevelDown, UserAction::LevelDown);
    on(cmdFiveUp, UserAction::FiveLevelsUp);
    on(cmdFiveDown, UserAction::FiveLevelsDown);
    on(cmdCalculate, UserAction::Calculate);
    on(cmdClear, UserAction::Clear);
    connect(tmrMinusPoints, &QTimer::timeout, this, [plan] { plan->RestorePointsCaption(); });
    // Whatever the box comes to hold (typed, pasted, dropped, its own undo, set by a test) is
    // the level text the rules read.
    connect(txtLevel, &QLineEdit::textChanged, this, [this, plan](const QString &text) {
        if (!m_showingLevel) {
            plan->setLevelText(text.toStdString());
            emit planShown();
        }
    });
    for (SkillLine *line : fraSkill) {
        const int i = line->slot();
        // The line's name is read at the click: the class may have changed since.
        const auto onLine = [this, line, i](QPushButton *button, UserAction action) {
            connect(button, &QPushButton::clicked, this, [this, line, i, action] {
                useraction::perform(m_document, action, i, line->title().toStdString());
            });
        };
        onLine(line->cmdPlus, UserAction::Raise);
        onLine(line->cmdMinus, UserAction::Lower);
        onLine(line->cmdPlus5, UserAction::RaiseFive);
        onLine(line->cmdMinus5, UserAction::LowerFive);
        const auto toggle = [this, line, i] {
            useraction::perform(m_document, UserAction::ToggleLine, i, line->title().toStdString());
        };
        connect(line, &SkillLine::doubleClicked, this, toggle);
        connect(line, &SkillLine::toggleRequested, this, toggle);
    }
    connect(imgBack, &ArrowImage::clicked, this, &PlannerPane::backClicked);
    connect(imgForward, &ArrowImage::clicked, this, &PlannerPane::forwardClicked);
}

// The frames hold their places without being stops, so that Tab goes on from a frame that
// holds the focus after its line was omitted by key. The guide pane's browser is the window's:
// the window puts it after the last line, before the arrows that move through it.
void PlannerPane::setFocusOrder() {
    QList<QWidget *> order;
    for (const layout::TabStop &stop : layout::tabOrder()) {
        if (layout::control(stop.name, stop.slot).parent == "fraBrowser")
            continue;
        if (stop.slot == layout::NoSlot) {
            order << findChild<QWidget *>(fromView(stop.name), Qt::FindDirectChildrenOnly);
            continue;
        }
        SkillLine *line = fraSkill.at(static_cast<std::size_t>(stop.slot));
        order << (stop.name == "fraSkill"
                      ? line
                      : line->findChild<QWidget *>(fromView(stop.name) + QString::number(stop.slot),
                                                   Qt::FindDirectChildrenOnly));
    }
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void PlannerPane::changeEvent(QEvent *event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyLook();
}

// Everything here is set on the pane's children, never on the pane, so the palette changes it
// makes reach no one who would call it again.
void PlannerPane::applyLook() {
    const look::Colours colours = look::coloursFor(palette());
    for (QWidget *caption :
         std::initializer_list<QWidget *>{cmbRealm, cmbClass, Label1, txtLevel, Label2})
        look::setTextColours(caption, colours.caption);
    look::setGround(lblPoints, QPalette::Window, colours.pointsGround);
    look::setTextColours(lblPoints, colours.pointsText);
    look::setGround(Line1, QPalette::Window, palette().color(QPalette::WindowText));
    showLevelEntry(m_document.plan().levelEntryOpen());
    for (SkillLine *line : fraSkill)
        line->setCaptionColour(colours.caption);
    if (!m_look || m_look->arrow != colours.arrow) {
        imgBack->setPixmap(pictures::arrow(pictures::Arrow::Left, 32, colours.arrow));
        imgForward->setPixmap(pictures::arrow(pictures::Arrow::Right, 32, colours.arrow));
    }
    m_look = colours;
}

void PlannerPane::StartUp() {
    m_document.StartUp();
}

void PlannerPane::pressDefaultButton() {
    if (cmdCalculate->isEnabled())
        cmdCalculate->click();
}

void PlannerPane::setArrowsVisible(bool visible) {
    imgBack->setVisible(visible);
    imgForward->setVisible(visible);
}

QWidget *PlannerPane::lastFocusStop() const {
    return fraSkill.back()->cmdPlus5;
}

// PlanView: the plan tells the level box, the points label and the skill lines what to show.

void PlannerPane::setLevelText(const std::string &text) {
    const QString shown = QString::fromStdString(text);
    m_showingLevel = true;
    txtLevel->setText(shown);
    m_showingLevel = false;
    // The box cuts a text longer than it holds, and the rules read what it shows.
    if (txtLevel->text().size() != shown.size())
        m_document.plan().setLevelText(txtLevel->text().toStdString());
    emit planShown();
}

void PlannerPane::setLevelEntryOpen(bool open) {
    txtLevel->setReadOnly(!open);
    showLevelEntry(open);
    cmdCalculate->setEnabled(open);
    emit planShown();
}

void PlannerPane::showLevelEntry(bool open) {
    const QPalette system = QApplication::palette();
    look::setGround(txtLevel, QPalette::Base,
                    system.color(open ? QPalette::Base : QPalette::Button));
}

void PlannerPane::setPointsCaption(const std::string &caption) {
    lblPoints->setText(QString::fromStdString(caption));
    emit planShown();
}

void PlannerPane::setSkillText(int slot, const std::string &text) {
    fraSkill.at(slot)->lblSkill->setText(QString::fromStdString(text));
    emit planShown();
}

void PlannerPane::setSkillLook(int slot, bool active) {
    fraSkill.at(slot)->setLook(active);
    emit planShown();
}

void PlannerPane::setFrameTip(int slot, FrameTip tip) {
    fraSkill.at(slot)->setToolTip(tip == FrameTip::Omit       ? fromView(layout::OmitTip)
                                  : tip == FrameTip::Activate ? fromView(layout::ActivateTip)
                                                              : QString());
}

void PlannerPane::startRefusalTimer() {
    tmrMinusPoints->start();
}

void PlannerPane::stopRefusalTimer() {
    tmrMinusPoints->stop();
}

// ClassView

void PlannerPane::showGuidePage(std::string_view pagePath) {
    emit guidePageRequested(fromView(pagePath));
}

void PlannerPane::setSkillFrameVisible(int slot, bool visible) {
    fraSkill.at(slot)->setVisible(visible);
    emit planShown();
}

void PlannerPane::setSkillFrameCaption(int slot, std::string_view caption) {
    fraSkill.at(slot)->setSkillName(fromView(caption));
    emit planShown();
}

// SelectionView: the program's own position changes are silent; ClassSelection runs the
// handler itself, exactly once.

void PlannerPane::setRealmPosition(int position) {
    const QSignalBlocker blocker(cmbRealm);
    cmbRealm->setCurrentIndex(position);
}

void PlannerPane::clearClassList() {
    const QSignalBlocker blocker(cmbClass);
    cmbClass->clear();
}

void PlannerPane::addClass(std::string_view name) {
    const QSignalBlocker blocker(cmbClass);
    cmbClass->addItem(fromView(name));
}

void PlannerPane::setClassPosition(int position) {
    const QSignalBlocker blocker(cmbClass);
    cmbClass->setCurrentIndex(position);
}

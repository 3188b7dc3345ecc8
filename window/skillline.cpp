#include "skillline.h"

#include "layouttable.h"
#include "twips.h"
#include "windowlook.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QToolTip>

namespace {

// A line's frame to a screen reader: a group named by its skill, whose action omits the line
// or takes it back, as the double click on the frame does.
class SkillLineAccessible : public QAccessibleWidget {
public:
    explicit SkillLineAccessible(SkillLine *line)
        : QAccessibleWidget(line, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return line()->title();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return line()->shownTip();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << toggleAction();
    }
    QString localizedActionDescription(const QString &action) const override {
        if (action != toggleAction())
            return QAccessibleWidget::localizedActionDescription(action);
        return line()->active() ? SkillLine::tr("Omit %1 from the plan").arg(line()->title())
                                : SkillLine::tr("Take %1 back into the plan").arg(line()->title());
    }
    void doAction(const QString &action) override {
        if (action == toggleAction())
            line()->requestToggle();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString &action) const override {
        if (action != toggleAction())
            return QAccessibleWidget::keyBindingsForAction(action);
        const Qt::Key key = line()->active() ? SkillLine::OmitKey : SkillLine::ActivateKey;
        return {QKeySequence(key).toString(QKeySequence::NativeText)};
    }

private:
    SkillLine *line() const { return static_cast<SkillLine *>(widget()); }
};

QAccessibleInterface *skillLineAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String("SkillLine") && object && object->isWidgetType())
        return new SkillLineAccessible(static_cast<SkillLine *>(object));
    return nullptr;
}

} // namespace

SkillLine::SkillLine(int slot, QWidget *parent)
    : QGroupBox(parent)
    , m_slot(slot)
    , m_caption(look::Blue) {
    // Installed once the application exists, so that it is asked before Qt's own.
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(skillLineAccessible), true);
    setObjectName(QStringLiteral("fraSkill%1").arg(slot));
    setFont(look::font(layout::control("fraSkill", slot).font));
    const auto shown = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    const auto named = [this, &shown](const layout::Control &c) {
        return shown(c.name) + QString::number(m_slot);
    };
    auto button = [this, &shown, &named](const char *name) {
        const layout::Control &c = layout::control(name);
        auto *b = new QPushButton(shown(c.caption), this);
        b->setObjectName(named(c));
        b->setFont(look::font(c.font));
        b->setGeometry(twips::rect(c));
        return b;
    };
    cmdMinus5 = button("cmdMinus5");
    cmdMinus = button("cmdMinus");
    const layout::Control &value = layout::control("lblSkill");
    lblSkill = new QLabel(shown(value.caption), this);
    lblSkill->setObjectName(named(value));
    lblSkill->setGeometry(twips::rect(value));
    lblSkill->setFont(look::font(value.font));
    lblSkill->setAlignment(Qt::AlignCenter);
    lblSkill->setFrameShape(QFrame::Box);
    look::setTextColour(lblSkill, m_caption);
    cmdPlus = button("cmdPlus");
    cmdPlus5 = button("cmdPlus5");
    setLook(true);
    keepButtonsPalette();
    setSkillName(QString());
}

void SkillLine::setSkillName(const QString &name) {
    setTitle(name);
    const QString skill = name.isEmpty() ? tr("this skill") : name;
    const std::pair<QPushButton *, const char *> buttons[] = {{cmdMinus5, "cmdMinus5"},
                                                              {cmdMinus, "cmdMinus"},
                                                              {cmdPlus, "cmdPlus"},
                                                              {cmdPlus5, "cmdPlus5"}};
    for (const auto &[button, design] : buttons) {
        const std::string_view spoken = layout::control(design).spoken;
        button->setAccessibleName(
            QString::fromUtf8(spoken.data(), static_cast<qsizetype>(spoken.size())).arg(skill));
    }
    // The label's shown value stays its accessible name; this says what the value is.
    lblSkill->setAccessibleDescription(name);
}

void SkillLine::setLook(bool active) {
    lblSkill->setEnabled(active);
    cmdMinus5->setEnabled(active);
    cmdMinus->setEnabled(active);
    cmdPlus->setEnabled(active);
    cmdPlus5->setEnabled(active);
    look::setTextColour(this, active ? m_caption : look::greyText());
}

bool SkillLine::active() const {
    return lblSkill->isEnabledTo(this);
}

void SkillLine::setCaptionColour(const QColor &colour) {
    m_caption = colour;
    look::setTextColour(lblSkill, colour);
    look::setTextColour(this, active() ? colour : look::greyText());
    keepButtonsPalette();
}

// The caption's colour is the frame's text colour, which its buttons would inherit with a new
// palette at every omission: the style caches a new set of button images for every palette it
// meets. The buttons draw no window text, so they keep the pane's own.
void SkillLine::keepButtonsPalette() {
    const QPalette pane = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    for (QPushButton *b : {cmdMinus5, cmdMinus, cmdPlus, cmdPlus5}) {
        QPalette palette = b->palette();
        bool changed = !b->testAttribute(Qt::WA_SetPalette);
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            const QColor colour = pane.color(group, QPalette::WindowText);
            changed = changed || palette.color(group, QPalette::WindowText) != colour;
            palette.setColor(group, QPalette::WindowText, colour);
        }
        if (changed)
            b->setPalette(palette);
    }
}

QString SkillLine::shownTip() const {
    const QString tip = toolTip();
    if (tip.isEmpty())
        return tip;
    return tip + QLatin1Char('\n') +
           QString::fromUtf8(active() ? layout::OmitKeyHint.data()
                                      : layout::ActivateKeyHint.data());
}

void SkillLine::requestToggle() {
    emit toggleRequested(m_slot);
}

// The buttons leave these keys to their line. Omitting a line disables its buttons, so the
// focus stays on the frame itself, where the other key takes the line back at once; the frame
// is still no stop of the Tab key, which passes over an omitted line.
void SkillLine::keyPressEvent(QKeyEvent *event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == OmitKey && active()) {
        requestToggle();
        if (!active())
            setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    if (plain && event->key() == ActivateKey && !active()) {
        requestToggle();
        if (active())
            cmdMinus5->setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QGroupBox::keyPressEvent(event);
}

// The style marks no focus on a frame: the caption of a line that holds it is framed, so the
// user sees where Insert goes.
void SkillLine::paintEvent(QPaintEvent *event) {
    QGroupBox::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionGroupBox box;
    initStyleOption(&box);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, this);
    focus.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

// The frame stays enabled in both looks, so a double click always reaches it. A child that
// ignores a double click (the value label, a disabled button) hands it on to the frame: only
// one on the frame itself counts.
void SkillLine::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        emit doubleClicked(m_slot);
    QGroupBox::mouseDoubleClickEvent(event);
}

// Children without a tooltip of their own hand the tooltip event on to the frame; the
// frame's hint is for the frame itself, so over a child nothing shows. The rules set and read
// the frame's tooltip as the bare hint; the key comes with it only where it shows.
bool SkillLine::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (childAt(help->pos()) != nullptr) {
            QToolTip::hideText();
            event->accept();
            return true;
        }
        if (const QString tip = shownTip(); !tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
    }
    return QGroupBox::event(event);
}

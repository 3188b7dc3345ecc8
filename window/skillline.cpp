#include "skillline.h"

#include "twips.h"
#include "windowlook.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

SkillLine::SkillLine(int slot, QWidget *parent)
    : QGroupBox(parent)
    , m_slot(slot) {
    setObjectName(QStringLiteral("fraSkill%1").arg(slot));
    setFont(look::arialFont(9));
    auto button = [this](const char *name, const QString &text, QRect place) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(m_slot));
        b->setFont(look::sansSerifFont(8.25, true));
        b->setGeometry(place);
        return b;
    };
    cmdMinus5 = button("cmdMinus5", QStringLiteral("<<"), twips::rect(120, 300, 375, 375));
    cmdMinus = button("cmdMinus", QStringLiteral("<"), twips::rect(480, 300, 255, 375));
    lblSkill = new QLabel(QStringLiteral("1"), this);
    lblSkill->setObjectName(QStringLiteral("lblSkill%1").arg(slot));
    lblSkill->setGeometry(twips::rect(840, 300, 495, 375));
    lblSkill->setFont(look::arialFont(12));
    lblSkill->setAlignment(Qt::AlignCenter);
    lblSkill->setFrameShape(QFrame::Box);
    look::setTextColour(lblSkill, look::Blue);
    cmdPlus = button("cmdPlus", QStringLiteral(">"), twips::rect(1440, 300, 255, 375));
    cmdPlus5 = button("cmdPlus5", QStringLiteral(">>"), twips::rect(1680, 300, 375, 375));
    setLook(true);
    setSkillName(QString());
}

void SkillLine::setSkillName(const QString &name) {
    setTitle(name);
    const QString skill = name.isEmpty() ? tr("this skill") : name;
    cmdMinus5->setAccessibleName(tr("Lower %1 by five").arg(skill));
    cmdMinus->setAccessibleName(tr("Lower %1 by one").arg(skill));
    cmdPlus->setAccessibleName(tr("Raise %1 by one").arg(skill));
    cmdPlus5->setAccessibleName(tr("Raise %1 by five").arg(skill));
    // The label's shown value stays its accessible name; this says what the value is.
    lblSkill->setAccessibleDescription(name);
}

void SkillLine::setLook(bool active) {
    lblSkill->setEnabled(active);
    cmdMinus5->setEnabled(active);
    cmdMinus->setEnabled(active);
    cmdPlus->setEnabled(active);
    cmdPlus5->setEnabled(active);
    look::setTextColour(this, active ? look::Blue : look::greyText());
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
// frame's hint is for the frame itself, so over a child nothing shows.
bool SkillLine::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip &&
        childAt(static_cast<QHelpEvent *>(event)->pos()) != nullptr) {
        QToolTip::hideText();
        event->accept();
        return true;
    }
    return QGroupBox::event(event);
}

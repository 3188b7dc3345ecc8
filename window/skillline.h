#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

// One skill line: a frame captioned with the skill's name, its value label and four buttons.
// The eight lines of the window are eight of these, indexed by slot.
class SkillLine : public QGroupBox {
    Q_OBJECT

public:
    SkillLine(int slot, QWidget *parent);

    int slot() const { return m_slot; }
    void setSkillName(const QString &name);
    // The active look: label and buttons enabled, caption in blue; omitted: disabled, grey.
    void setLook(bool active);

    QLabel *lblSkill;
    QPushButton *cmdMinus5;
    QPushButton *cmdMinus;
    QPushButton *cmdPlus;
    QPushButton *cmdPlus5;

signals:
    void doubleClicked(int slot);

protected:
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_slot;
};

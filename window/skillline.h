#pragma once

#include <QColor>
#include <QGroupBox>

class QLabel;
class QPushButton;

// One skill line: a frame captioned with the skill's name, its value label and four buttons.
// The eight lines of the window are eight of these, indexed by slot.
class SkillLine : public QGroupBox {
    Q_OBJECT

public:
    SkillLine(int slot, QWidget *parent);

    // Delete on one of the line's buttons omits it; Insert takes it back while the frame of
    // the omitted line has the focus, where omitting it by key leaves the focus.
    static constexpr Qt::Key OmitKey = Qt::Key_Delete;
    static constexpr Qt::Key ActivateKey = Qt::Key_Insert;

    int slot() const { return m_slot; }
    void setSkillName(const QString &name);
    // The active look: label and buttons enabled, caption in the caption colour; omitted:
    // disabled, grey.
    void setLook(bool active);
    bool active() const;
    void setCaptionColour(const QColor &colour);
    // The frame's tip as shown, with the key that omits or takes back the line.
    QString shownTip() const;
    // What the user's double click or key asks for: omit the line or take it back.
    void requestToggle();

    QLabel *lblSkill;
    QPushButton *cmdMinus5;
    QPushButton *cmdMinus;
    QPushButton *cmdPlus;
    QPushButton *cmdPlus5;

signals:
    void doubleClicked(int slot);
    void toggleRequested(int slot);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void keepButtonsPalette();

    int m_slot;
    QColor m_caption;
};

#pragma once

#include <QLabel>

// A picture the user clicks, with a pointing-hand cursor over it. From the keyboard it is
// pressed as a button is: Space, or Enter, which the window hands to it.
class ArrowImage : public QLabel {
    Q_OBJECT

public:
    explicit ArrowImage(QWidget *parent);

    // What a click, Space, Enter or a screen reader's press does.
    void press();

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};

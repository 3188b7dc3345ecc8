#pragma once

#include <QLabel>

// A picture the user clicks, with a pointing-hand cursor over it.
class ArrowImage : public QLabel {
    Q_OBJECT

public:
    explicit ArrowImage(QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

#pragma once

#include "guidepane.h"

#include <QStringList>
#include <QWidget>

// A guide pane without a browser: it keeps a history as a browser would.
class FakeGuidePane : public QWidget, public GuidePane {
public:
    explicit FakeGuidePane(QWidget *parent)
        : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
    }

    QStringList history;
    int current = -1;
    // Every page the pane was asked to load.
    int navigations = 0;

    QWidget *widget() override { return this; }
    void navigate(const QString &address) override {
        ++navigations;
        history = history.mid(0, current + 1);
        history << address;
        current = int(history.size()) - 1;
    }
    void back() override {
        if (current > 0)
            --current;
    }
    void forward() override {
        if (current + 1 < history.size())
            ++current;
    }
    void setLoadListener(std::function<void(bool)>) override {}
    QString shown() const { return current >= 0 ? history[current] : QString(); }
};

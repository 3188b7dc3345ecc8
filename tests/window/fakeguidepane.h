#pragma once

#include "guidepane.h"

#include <QStringList>
#include <QWidget>

// A guide pane without a browser: it keeps a history of addresses as a browser would.
class FakeGuidePane : public QWidget, public GuidePane {
public:
    FakeGuidePane(const QString &guideBase, QWidget *parent)
        : QWidget(parent)
        , base(guideBase) {
        setFocusPolicy(Qt::StrongFocus);
    }

    QString base;
    QStringList history;
    int current = -1;
    // Every page the pane was asked to load.
    int navigations = 0;

    QWidget *widget() override { return this; }
    void showPage(const QString &pagePath) override {
        ++navigations;
        history = history.mid(0, current + 1);
        history << base + pagePath;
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

#pragma once

#include "fakeguidepane.h"
#include "frmplanwick.h"
#include "plannercontrols.h"

#include <QComboBox>
#include <QTest>

#include <memory>

// A started and shown planner window with a browserless guide pane.
struct WindowFixture {
    std::unique_ptr<frmPlanwick> window;
    FakeGuidePane *pane = nullptr;
    QStringList requests;
    PlannerControls ui;

    bool start(const InformationTexts &texts = {}) {
        window = std::make_unique<frmPlanwick>(
            QStringLiteral("g/"),
            [this](const QString &guideBase, QWidget *parent) {
                pane = new FakeGuidePane(guideBase, parent);
                return pane;
            },
            texts);
        QObject::connect(window.get(), &frmPlanwick::guideRequested,
                         [this](const QString &address) { requests << address; });
        ui = PlannerControls(window.get());
        if (!ui.complete())
            return false;
        window->StartUp();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get()) &&
               QTest::qWaitFor([this] { return pane != nullptr; });
    }

    // The user's double click on a line's frame, which omits or takes back the line.
    void toggle(int slot) const {
        SkillLine *line = ui.fraSkill[std::size_t(slot)];
        doubleClick(line, Qt::LeftButton, PlannerControls::frameBorder(line));
    }

    // What the window system delivers for a double click: a press and a release, then the
    // second press as a double click, and its release.
    static void doubleClick(QWidget *target, Qt::MouseButton button, QPoint at) {
        QTest::mousePress(target, button, {}, at);
        QTest::mouseRelease(target, button, {}, at);
        QTest::mouseDClick(target, button, {}, at);
        QTest::mouseRelease(target, button, {}, at);
    }

    // A choice the user makes in a list: the position moves, then the list reports it.
    static void choose(QComboBox *list, int position) {
        list->setCurrentIndex(position);
        emit list->activated(position);
    }
};

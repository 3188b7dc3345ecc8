// The plan document's actions without a window beside the same actions through the real
// window, offscreen: the same seeded mix of clicks on the level buttons, Clear and the lines'
// buttons, and omitting or taking back a line. Through the window each action is a click on a
// real button followed by the event processing that repaints the window; without one it is
// the document's step alone (rules, no-change check, history). Prints the time per action.
#include "frmplanwick.h"
#include "guidesettings.h"
#include "plandocument.h"
#include "skillline.h"
#include "windowbuttons.h"
#include "windowlook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Actions = 30000;

double median(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    return micros.empty() ? 0.0 : micros[micros.size() / 2];
}

template <typename F> double timed(F action) {
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1000.0;
}

// One of the walk's actions: a button (0-4 the level buttons and Clear, then four per line:
// raise, raise five, lower, lower five) or, 3 in 100, a line's toggle.
struct Action {
    bool toggle;
    std::size_t index;
};

std::vector<Action> walk() {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> pick(0, 5 + 8 * 4 - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Action> actions;
    for (int i = 0; i < Actions; ++i) {
        if (percent(random) < 3)
            actions.push_back({true, pick(random) % 8});
        else
            actions.push_back({false, pick(random)});
    }
    return actions;
}

std::vector<double> withoutWindow(const std::vector<Action> &actions) {
    PlanDocument document;
    document.StartUp();
    Plan &plan = document.plan();
    std::vector<double> micros;
    micros.reserve(actions.size());
    for (const Action &a : actions) {
        const int slot = int(a.index % 8);
        if (a.toggle) {
            micros.push_back(
                timed([&] { document.act("Omit Slash", [&] { plan.ToggleSkillLine(slot); }); }));
            continue;
        }
        if (a.index < 5) {
            void (Plan::*const level[])() = {&Plan::LevelUp, &Plan::LevelDown, &Plan::LevelUpFive,
                                             &Plan::LevelDownFive, &Plan::ClearPlan};
            micros.push_back(
                timed([&] { document.act("Level Up", [&] { (plan.*level[a.index])(); }); }));
            continue;
        }
        const int line = int((a.index - 5) / 4);
        void (Plan::*const skill[])(int) = {&Plan::RaiseSkill, &Plan::RaiseSkillFive,
                                            &Plan::LowerSkill, &Plan::LowerSkillFive};
        // The omitted look disables a line's buttons.
        if (plan.skillActive(line))
            micros.push_back(timed([&] {
                document.act("Raise Slash", [&] { (plan.*skill[(a.index - 5) % 4])(line); });
            }));
    }
    return micros;
}

std::vector<double> throughWindow(const std::vector<Action> &actions) {
    frmPlanwick window(guide::BuiltInBase, {});
    startShown(window);
    const WindowButtons walked = windowButtons(window);
    const auto &buttons = walked.buttons;
    const auto &lines = walked.lines;
    std::vector<double> micros;
    micros.reserve(actions.size());
    for (const Action &a : actions) {
        if (a.toggle) {
            SkillLine *line = lines[a.index];
            const QPointF border(line->width() - 3, line->height() / 2.0);
            QMouseEvent click(QEvent::MouseButtonDblClick, border, line->mapToGlobal(border),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            micros.push_back(timed([&] {
                QCoreApplication::sendEvent(line, &click);
                QCoreApplication::processEvents();
            }));
            continue;
        }
        QPushButton *pressed = buttons[a.index];
        if (pressed->isEnabled())
            micros.push_back(timed([&] {
                pressed->click();
                QCoreApplication::processEvents();
            }));
    }
    return micros;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    look::installFontSubstitutes();
    const std::vector<Action> actions = walk();
    const std::vector<double> bare = withoutWindow(actions);
    const std::vector<double> shown = throughWindow(actions);
    const double bareMedian = median(bare);
    const double shownMedian = median(shown);
    std::printf("%-34s %7zu actions  median %8.2f us\n", "Document without a window", bare.size(),
                bareMedian);
    std::printf("%-34s %7zu actions  median %8.2f us\n", "Through the window", shown.size(),
                shownMedian);
    std::printf("Without a window %.1fx faster\n", bareMedian > 0 ? shownMedian / bareMedian : 0);
    return 0;
}

// The plan engine through the real window, offscreen: each user action is a click on a real
// button followed by the event processing that repaints the window. Prints the time per action;
// every one must be done well within a 60 Hz frame (16.7 ms).
#include "frmplanwick.h"
#include "guidesettings.h"
#include "skillline.h"
#include "windowbuttons.h"
#include "windowlook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Samples in microseconds, collected in any order. report sorts them in place, which is what lets
// it read quantiles by index and the maximum from the back, and it needs at least one sample.
struct Timings {
    std::vector<double> micros;

    void report(const char *what) {
        std::sort(micros.begin(), micros.end());
        // Takes the element at q times the count, rounded down and clamped to the last index: of
        // 300 samples, 0.5 gives index 150 and 0.99 gives index 297.
        auto at = [this](double q) {
            return micros[std::min(micros.size() - 1, std::size_t(q * double(micros.size())))];
        };
        std::printf("%-34s %7zu actions  median %8.1f us  p99 %8.1f us  max %8.1f us  "
                    "(frame 16667 us: %s)\n",
                    what, micros.size(), at(0.5), at(0.99), micros.back(),
                    micros.back() < 16667 ? "within" : "NOT within");
    }
};

// The event processing runs before the clock is read, so the repaint an action posts counts
// towards its time.
template <typename F> double timed(F action) {
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1000.0;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    look::installFontSubstitutes();
    frmPlanwick window(guide::BuiltInBase, {});
    startShown(window);

    auto button = [&window](const char *name) {
        return window.findChild<QPushButton *>(QLatin1String(name));
    };
    auto *txtLevel = window.findChild<QLineEdit *>(QStringLiteral("txtLevel"));
    Timings calculate;
    for (int i = 0; i < 300; ++i) {
        // Setting the level and clearing the plan stay outside the timed call; only the click on
        // cmdCalculate and its repaint are measured.
        txtLevel->setText(QStringLiteral("50"));
        calculate.micros.push_back(timed([&] { button("cmdCalculate")->click(); }));
        button("cmdClear")->click();
    }
    calculate.report("Calculate to level 50");

    const WindowButtons walked = windowButtons(window);
    const auto &buttons = walked.buttons;
    const auto &lines = walked.lines;
    // The fixed seed repeats the same walk on each run, so figures from two builds can be
    // compared.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> pick(0, buttons.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    Timings walk;
    Timings toggles;
    for (int i = 0; i < 30000; ++i) {
        if (percent(random) < 3) {
            // The remainder keeps the slot within 0 to 7, so lines must hold at least eight
            // entries.
            const int slot = int(pick(random) % 8);
            // A double click on the frame's border, where no child stands.
            SkillLine *line = lines[std::size_t(slot)];
            const QPointF border(line->width() - 3, line->height() / 2.0);
            QMouseEvent click(QEvent::MouseButtonDblClick, border, line->mapToGlobal(border),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            toggles.micros.push_back(timed([&] { QCoreApplication::sendEvent(line, &click); }));
            continue;
        }
        QPushButton *pressed = buttons[pick(random)];
        // A disabled button is passed over without a sample, so the walk reports fewer actions
        // than the roughly 29,100 rounds that choose a button.
        if (pressed->isEnabled())
            walk.micros.push_back(timed([&] { pressed->click(); }));
    }
    walk.report("Random clicks on the buttons");
    toggles.report("Omit or take back a skill line");
    return 0;
}

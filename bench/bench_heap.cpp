// The heap of the real window over a long session, offscreen: the undo history keeps a
// bounded number of steps, so after the first thousand actions the heap should stop growing.
// Runs ACTIONS (default 100000) random clicks and omissions, each followed by the event
// processing that repaints the window, and prints the heap in use at 1k, 10k, 100k, ...
#include "frmplanwick.h"
#include "guidesettings.h"
#include "skillline.h"
#include "windowbuttons.h"
#include "windowlook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

double heapMiB() {
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const long actions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    QApplication app(argc, argv);
    look::installFontSubstitutes();
    frmPlanwick window(guide::BuiltInBase, {});
    startShown(window);

    const WindowButtons walked = windowButtons(window);
    const auto &buttons = walked.buttons;
    const auto &lines = walked.lines;

    std::mt19937 random(20261224);
    std::uniform_int_distribution<std::size_t> pick(0, buttons.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    const double start = heapMiB();
    std::printf("%-10s %10s %12s\n", "actions", "heap MiB", "growth MiB");
    std::printf("%-10d %10.2f %12.2f\n", 0, start, 0.0);
    long next = 1000;
    for (long done = 1; done <= actions; ++done) {
        if (percent(random) < 3) {
            SkillLine *line = lines[pick(random) % lines.size()];
            const QPointF border(line->width() - 3, line->height() / 2.0);
            QMouseEvent click(QEvent::MouseButtonDblClick, border, line->mapToGlobal(border),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(line, &click);
        } else {
            QPushButton *pressed = buttons[pick(random)];
            if (pressed->isEnabled())
                pressed->click();
        }
        QCoreApplication::processEvents();
        if (done == next || done == actions) {
            const double now = heapMiB();
            std::printf("%-10ld %10.2f %12.2f\n", done, now, now - start);
            std::fflush(stdout);
            if (done == next)
                next *= 10;
        }
    }
    return 0;
}

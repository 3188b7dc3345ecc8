// The undo history's memory: what a long session of steps holds, with a short level text and
// with the longest one a plan may have, and how many steps it keeps. Offscreen. The heap's
// growth also counts the rest of the window's (Qt's caches), the history's own count only its
// steps.
#include "frmplanwick.h"
#include "guidesettings.h"
#include "planhistory.h"
#include "skillline.h"
#include "windowbuttons.h"
#include "windowlook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

double heapMiB() {
    malloc_trim(0);
    return static_cast<double>(mallinfo2().uordblks) / 1048576.0;
}

void run(const char *what, const QString &levelText) {
    frmPlanwick window(guide::BuiltInBase, {});
    startShown(window);
    auto *txtLevel = window.findChild<QLineEdit *>(QStringLiteral("txtLevel"));
    auto *line = window.findChild<SkillLine *>(QStringLiteral("fraSkill0"));
    txtLevel->setText(levelText);
    QCoreApplication::processEvents();
    const double before = heapMiB();
    std::vector<double> micros;
    const QPointF border(line->width() - 3, line->height() / 2.0);
    for (int i = 0; i < 3000; ++i) {
        QMouseEvent click(QEvent::MouseButtonDblClick, border, line->mapToGlobal(border),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(line, &click);
        QCoreApplication::processEvents();
        micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    const double after = heapMiB();
    std::sort(micros.begin(), micros.end());
    const auto *stack = window.findChild<QUndoStack *>();
    const auto *history = window.findChild<PlanHistory *>();
    std::printf("%-36s %5d steps kept, %6.1f MiB by the history's count, heap %+7.1f MiB; "
                "step median %6.1f us, p99 %6.1f us, max %7.1f us\n",
                what, stack ? stack->count() : -1,
                history ? static_cast<double>(history->memoryUsed()) / 1048576.0 : -1.0,
                after - before, micros[micros.size() / 2], micros[micros.size() * 99 / 100],
                micros.back());
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    look::installFontSubstitutes();
    std::printf("3000 steps (a line omitted and taken back) on the history:\n");
    run("level text \"5\"", QStringLiteral("5"));
    run("32,767 ASCII characters", QString(32767, QLatin1Char('9')));
    run("32,767 characters of 3 UTF-8 bytes", QString(32767, QChar(0x20AC)));
    return 0;
}

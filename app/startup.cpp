#include "startup.h"

#include "frmplanwick.h"
#include "guidepaneloader.h"
#include "plankeeper.h"
#include "settings.h"
#include "showntext.h"
#include "windowlook.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>

void prepareApplicationNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Planwick"));
    QCoreApplication::setApplicationName(QStringLiteral("Planwick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLANWICK_VERSION));
}

void prepareApplication() {
    prepareApplicationNames();
    // The browser engine describes its set-up at every start; the user has no use for it. A
    // QT_LOGGING_RULES of the user's own still turns it back on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // No display name: Qt would append it to every window title, and the titles are exactly
    // the window's and the boxes' own.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.planwick.Planwick"));
    look::installFontSubstitutes();
    // Qt's own dialogs keep their history and last folder in the user's QtProject.conf when
    // they close, and nothing is written unless the user saves a plan: their user folder is
    // one where no file can be read or made (/dev/null is no folder, and cannot become one).
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

int StartUp(QApplication &app, const std::function<void(frmPlanwick &)> &watch,
            const QString &plan) {
    const Settings settings = readSettings();
    frmPlanwick window(settings.guideBase, makeGuidePane, settings.texts);
    if (watch)
        watch(window);
    window.StartUp();
    window.show();
    if (!plan.isEmpty()) {
        const QString problem = window.planKeeper()->openArgument(plan);
        if (!problem.isEmpty()) {
            shown::warn(problem);
            // Opened from a file manager, the planner has no terminal to read: the window says
            // it too, over the start-up plan.
            QTimer::singleShot(
                0, &window, [&window, problem] { window.planKeeper()->showOpenProblem(problem); });
        }
    }
    return app.exec();
}

#include "startup.h"

#include "frmplanwick.h"
#include "guidepaneloader.h"
#include "settings.h"
#include "windowlook.h"

#include <QApplication>

void prepareApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Planwick"));
    QCoreApplication::setApplicationName(QStringLiteral("Planwick"));
    // No display name: Qt would append it to every window title, and the titles are exactly
    // the window's and the boxes' own.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.planwick.Planwick"));
    look::installFontSubstitutes();
}

int StartUp(QApplication &app, const std::function<void(frmPlanwick &)> &watch) {
    const Settings settings = readSettings();
    frmPlanwick window(
        settings.guideBase, [](QWidget *parent) { return loadGuidePane(parent); }, settings.texts);
    if (watch)
        watch(window);
    window.StartUp();
    window.show();
    return app.exec();
}

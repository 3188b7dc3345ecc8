#include "frmplanwick.h"
#include "guidepaneloader.h"
#include "settings.h"
#include "windowlook.h"

#include <QApplication>

#include <unistd.h>

namespace {

// The browser engine refuses to run as root inside its sandbox. Root gets it without, as the
// engine demands; every other user keeps the sandbox.
void allowBrowserAsRoot()
{
    if (geteuid() != 0)
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? "--no-sandbox" : flags + " --no-sandbox");
}

int StartUp(QApplication &app)
{
    const Settings settings = readSettings();
    frmPlanwick window(settings.guideBase,
                       [](QWidget *parent) { return loadGuidePane(parent); }, settings.texts);
    window.StartUp();
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    allowBrowserAsRoot();
    // The browser plugin arrives after the application exists; its shared contexts must not.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Planwick"));
    QCoreApplication::setApplicationName(QStringLiteral("Planwick"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Skellamere Planwick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.planwick.Planwick"));
    look::installFontSubstitutes();
    return StartUp(app);
}

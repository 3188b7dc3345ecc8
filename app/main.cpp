#include "frmplanwick.h"
#include "guidepaneloader.h"
#include "processsetup.h"
#include "settings.h"
#include "windowlook.h"

#include <QApplication>

namespace {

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
    processsetup::prepareForBrowserPlugin();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Planwick"));
    QCoreApplication::setApplicationName(QStringLiteral("Planwick"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Skellamere Planwick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.planwick.Planwick"));
    look::installFontSubstitutes();
    return StartUp(app);
}

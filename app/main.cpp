#include "commandline.h"
#include "processsetup.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    if (commandline::asksOnlyForText(argc, argv)) {
        // No window, so no display: help, the version and a plan's text print and end here.
        QCoreApplication app(argc, argv);
        prepareApplicationNames();
        return commandline::answerInText(app);
    }
    processsetup::keepWritesPastTheSizeLimitFromKilling();
    processsetup::prepareForBrowserPlugin();
    QApplication app(argc, argv);
    prepareApplication();
    const auto plan = commandline::planArgument(app);
    if (!plan)
        return 2;
    return StartUp(app, {}, *plan);
}

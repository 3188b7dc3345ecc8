#include "commandline.h"
#include "processsetup.h"
#include "startup.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[]) {
    if (commandline::asksOnlyForText(argc, argv)) {
        // No window, so no display: help and version print and end here.
        QCoreApplication app(argc, argv);
        prepareApplicationNames();
        QCommandLineParser parser;
        commandline::describe(parser);
        parser.process(app);
        return 0;
    }
    processsetup::prepareForBrowserPlugin();
    QApplication app(argc, argv);
    prepareApplication();
    return StartUp(app, {}, commandline::planArgument(app));
}

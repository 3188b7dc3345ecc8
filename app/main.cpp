#include "processsetup.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    processsetup::prepareForBrowserPlugin();
    QApplication app(argc, argv);
    prepareApplication();
    return StartUp(app);
}

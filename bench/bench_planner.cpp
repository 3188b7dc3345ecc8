// The planner exactly as it starts, saying "loaded" on stdout when its first guide page has
// loaded, so the start-up benchmark can time it from outside.
#include "frmplanwick.h"
#include "processsetup.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    processsetup::prepareForBrowserPlugin();
    QApplication app(argc, argv);
    prepareApplication();
    return StartUp(app, [](frmPlanwick &window) {
        QObject::connect(&window, &frmPlanwick::guidePageLoaded, [](bool ok) {
            static bool told = false;
            if (ok && !told) {
                told = true;
                std::printf("loaded\n");
                std::fflush(stdout);
            }
        });
    });
}

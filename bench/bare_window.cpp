// The baseline window: the planner's own window with all its controls, and no browser.
#include "frmplanwick.h"
#include "guidesettings.h"
#include "windowlook.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    look::installFontSubstitutes();
    frmPlanwick window(guide::BuiltInBase, {});
    window.StartUp();
    window.show();
    return app.exec();
}

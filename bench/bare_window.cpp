// The baseline window: the planner's own window with all its controls, and no browser. It
// says "painted" and "loaded" on stdout once its first picture is painted.
#include "frmplanwick.h"
#include "guidesettings.h"
#include "paintwatch.h"
#include "windowlook.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    look::installFontSubstitutes();
    frmPlanwick window(guide::BuiltInBase, {});
    window.StartUp();
    new bench::PaintWatch(&window, &bench::tellPainted);
    new bench::PaintWatch(&window);
    window.show();
    return app.exec();
}

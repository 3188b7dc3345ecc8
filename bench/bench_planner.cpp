// The planner exactly as it starts, saying "painted" on stdout when its window's first picture
// is on screen and "loaded" when its first guide page is shown, so the start-up benchmark can time
// it from outside. The light view is asked for its page before it first paints, and that paint
// shows it; the browser paints on its own and tells only that its page has loaded.
#include "frmplanwick.h"
#include "guidepane.h"
#include "paintwatch.h"
#include "processsetup.h"
#include "startup.h"

#include <QAbstractScrollArea>
#include <QApplication>

int main(int argc, char *argv[]) {
    processsetup::prepareForBrowserPlugin();
    QApplication app(argc, argv);
    prepareApplication();
    return StartUp(app, [](frmPlanwick &window) {
        new bench::PaintWatch(&window, &bench::tellPainted);
        const auto watch = [&window] {
            auto *view = qobject_cast<QAbstractScrollArea *>(window.guidePane()->widget());
            if (view && view->inherits("TextGuidePane")) {
                new bench::PaintWatch(view->viewport());
                return;
            }
            QObject::connect(&window, &frmPlanwick::guidePageLoaded, [](bool ok) {
                if (ok)
                    bench::tellLoaded();
            });
        };
        if (window.guidePane())
            watch();
        else
            QObject::connect(&window, &frmPlanwick::guidePaneCreated, watch);
    });
}

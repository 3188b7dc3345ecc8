// The planner exactly as it starts, saying "loaded" on stdout when its first guide page is
// shown, so the start-up benchmark can time it from outside. The light view has its page the
// moment it is asked for, and shows it when it next paints; the browser paints on its own and
// tells only that its page has loaded.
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
        QObject::connect(&window, &frmPlanwick::guidePageLoaded, [&window](bool ok) {
            if (!ok)
                return;
            auto *view = qobject_cast<QAbstractScrollArea *>(window.guidePane()->widget());
            if (view && view->inherits("TextGuidePane"))
                new bench::PaintWatch(view->viewport());
            else
                bench::tellLoaded();
        });
    });
}

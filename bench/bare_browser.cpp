// The baseline browser: a bare window that makes its web view once its first picture is on
// screen, as the planner does, and loads the same page (the built-in one, or
// PLANWICK_BENCH_PAGE). It says "painted" at its first picture and "loaded" when the page has
// loaded.
//
// Built twice: floor_browser draws as the planner's browser does (Qt Quick's software
// back-end, the OpenGL context shared only once the view is made), bare_browser on Qt Quick's
// OpenGL back-end with the context shared from the start. A hidden OpenGL widget gives the
// latter's window an OpenGL surface from the start, so that the view joins it without Qt
// making the window anew.
#include "builtinguide.h"
#include "guidesettings.h"
#include "paintwatch.h"
#include "processsetup.h"

#include <QApplication>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>
#include <utility>

#if PLANWICK_BENCH_PLANNER_BACKEND
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
#else
#include <QOpenGLWidget>
#endif

int main(int argc, char *argv[]) {
#if PLANWICK_BENCH_PLANNER_BACKEND
    processsetup::prepareForBrowserPlugin();
#else
    processsetup::allowBrowserAsRoot();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(792, 662);
    auto *pane = new QWidget(&window);
    window.setCentralWidget(pane);
#if !PLANWICK_BENCH_PLANNER_BACKEND
    auto *surface = new QOpenGLWidget(pane);
    surface->setGeometry(0, 0, 1, 1);
    surface->hide();
#endif
    const auto makeView = [&] {
#if PLANWICK_BENCH_PLANNER_BACKEND
        auto *context = new QOpenGLContext(&app);
        context->create();
        qt_gl_set_global_share_context(context);
#endif
        QWebEngineProfile *profile = BuiltInGuide::offTheRecordProfile(&app);
        auto *view = new QWebEngineView(pane);
        view->setPage(new QWebEnginePage(profile, view));
        view->setGeometry(0, 128, 785, 469);
        QObject::connect(view, &QWebEngineView::loadFinished, [](bool ok) {
            if (ok)
                bench::tellLoaded();
        });
        view->show();
        // The page of a web guide when the benchmark names one, else the built-in one.
        const QString page = qEnvironmentVariable("PLANWICK_BENCH_PAGE");
        view->load(QUrl(page.isEmpty() ? guide::BuiltInBase + QStringLiteral("albion/armsman.shtml")
                                       : page));
    };
    struct FirstPicture : QObject {
        std::function<void()> then;
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (event->type() == QEvent::Paint && then)
                QMetaObject::invokeMethod(
                    this,
                    [made = std::exchange(then, {})] {
                        bench::tellPainted();
                        made();
                    },
                    Qt::QueuedConnection);
            return QObject::eventFilter(watched, event);
        }
    } firstPicture;
    firstPicture.then = makeView;
    window.installEventFilter(&firstPicture);
    window.show();
    return app.exec();
}

// The baseline browser: a bare window that makes its web view the way the planner does, once
// it is shown, and loads the same page (the built-in one, or PLANWICK_BENCH_PAGE); it says
// "loaded" on stdout when it has.
#include "builtinguide.h"
#include "guidesettings.h"
#include "processsetup.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char *argv[]) {
    processsetup::allowBrowserAsRoot();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(792, 660);
    auto *pane = new QWidget(&window);
    window.setCentralWidget(pane);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        QWebEngineProfile *profile = BuiltInGuide::offTheRecordProfile(&app);
        auto *view = new QWebEngineView(pane);
        view->setPage(new QWebEnginePage(profile, view));
        view->setGeometry(0, 128, 785, 469);
        QObject::connect(view, &QWebEngineView::loadFinished, [](bool ok) {
            if (ok) {
                std::printf("loaded\n");
                std::fflush(stdout);
            }
        });
        view->show();
        // The page of a web guide when the benchmark names one, else the built-in one.
        const QString page = qEnvironmentVariable("PLANWICK_BENCH_PAGE");
        view->load(QUrl(page.isEmpty() ? guide::BuiltInBase + QStringLiteral("albion/armsman.shtml")
                                       : page));
    });
    return app.exec();
}

// The floor under the light view's figures: a window with nothing but a QTextBrowser where the
// guide pane stands, showing the same page as the planner's first, set before the window is
// shown. It says "painted" once the window's first picture is painted, and "loaded" once the
// view's first picture, the page in it, is.
#include "guidesite.h"
#include "paintwatch.h"

#include <QApplication>
#include <QTextBrowser>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(792, 662);
    auto *view = new QTextBrowser(&window);
    view->setGeometry(0, 150, 785, 469);
    // As the light view shows its pages.
    view->document()->setDocumentMargin(8);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHtml(QString::fromStdString(guidePage("albion/armsman.shtml").html));
    new bench::PaintWatch(&window, &bench::tellPainted);
    new bench::PaintWatch(view->viewport());
    window.show();
    return app.exec();
}

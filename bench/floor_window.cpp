// The floor under every window figure: an empty Qt Widgets window of the planner's size, with
// nothing in it. It says "painted" and "loaded" on stdout once its first picture is painted.
#include "paintwatch.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(792, 662);
    new bench::PaintWatch(&window, &bench::tellPainted);
    new bench::PaintWatch(&window);
    window.show();
    return app.exec();
}

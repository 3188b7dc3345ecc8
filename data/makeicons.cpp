// Writes the application icon at the sizes the desktop asks for, from the program's own
// drawing, so the installed icons and the window's icon are one picture.
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!out.mkpath(folder) ||
            !pictures::applicationIcon(size).save(
                out.filePath(folder + QStringLiteral("/io.github.planwick.Planwick.png"))))
            return 1;
    }
    return 0;
}

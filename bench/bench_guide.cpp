// The guide pane at work, in each of its views: the time of a realm-to-realm switch until the
// new page is shown, and of 100 back and forward steps, with the proportional set size of the
// process tree afterwards. The built-in guide shows in the light view; a web guide base (the
// first argument) in the browser. "--export DIR" writes the built-in guide's pages into DIR,
// for a local web server to serve as a web guide.
#include "catalogue.h"
#include "frmplanwick.h"
#include "guidepaneloader.h"
#include "guidesettings.h"
#include "guidesite.h"
#include "processsetup.h"
#include "startup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long pssKb(qint64 pid) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : rollup.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLong();
    return 0;
}

// This process and every process it started, counting shared pages once.
double treePssMiB() {
    const qint64 self = QCoreApplication::applicationPid();
    long total = pssKb(self);
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        qint64 parent = line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
        for (int depth = 0; parent > 1 && parent != self && depth < 8; ++depth) {
            QFile up(QStringLiteral("/proc/%1/stat").arg(parent));
            if (!up.open(QIODevice::ReadOnly))
                break;
            const QByteArray upLine = up.readAll();
            parent = upLine.mid(upLine.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
        }
        if (parent == self)
            total += pssKb(entry.toLongLong());
    }
    return static_cast<double>(total) / 1024.0;
}

int exportGuide(const QString &folder) {
    QStringList paths{QStringLiteral("index.html")};
    for (Realm realm : AllRealms) {
        const QString name = QString::fromUtf8(realmName(realm).data()).toLower();
        paths << name + QStringLiteral("/index.html");
        for (const ClassEntry &entry : realmClasses(realm))
            paths << QString::fromUtf8(entry.PagePath.data(),
                                       static_cast<qsizetype>(entry.PagePath.size()));
    }
    for (const QString &path : paths) {
        const QString file = QDir(folder).filePath(path);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(QByteArray::fromStdString(guidePage(path.toStdString()).html));
    }
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
    processsetup::prepareForBrowserPlugin();
    QApplication app(argc, argv);
    prepareApplication();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--export"))
        return exportGuide(arguments.value(2));
    const QString base = arguments.value(1, guide::BuiltInBase);

    frmPlanwick window(base, [base](QWidget *parent) { return makeGuidePane(base, parent); });
    int loads = 0;
    QObject::connect(&window, &frmPlanwick::guidePageLoaded, [&loads](bool) { ++loads; });
    // Waits for the next page shown after an action, for at most 10 s.
    const auto timed = [&](const std::function<void()> &action) {
        const int before = loads;
        QElapsedTimer clock;
        clock.start();
        action();
        while (loads == before && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    window.StartUp();
    window.show();
    while (loads == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    auto *realms = window.findChild<QComboBox *>(QStringLiteral("cmbRealm"));
    const double firstPss = treePssMiB();

    std::vector<double> switches;
    for (int i = 1; i <= 21; ++i)
        switches.push_back(timed([&] {
            realms->setCurrentIndex(i % 3);
            emit realms->activated(i % 3);
        }));
    QElapsedTimer steps;
    steps.start();
    for (int i = 0; i < 100; ++i)
        timed([&] {
            if (i % 2 == 0)
                window.GuideBack();
            else
                window.GuideForward();
        });
    const double stepsMs = static_cast<double>(steps.nsecsElapsed()) / 1e6;

    std::printf("%s guide (%s)\n", base == guide::BuiltInBase ? "built-in" : "web",
                qPrintable(base));
    std::printf("  PSS of the process tree, first page shown: %8.1f MiB\n", firstPss);
    std::printf("  realm-to-realm switch, median of 21:        %8.2f ms\n", median(switches));
    std::printf("  100 back and forward steps:                 %8.1f ms\n", stepsMs);
    std::printf("  PSS of the process tree afterwards:         %8.1f MiB\n", treePssMiB());
    return 0;
}

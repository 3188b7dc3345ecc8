// The guide pane at work, in each of its views: the time of a realm-to-realm switch and of a
// class switch until the new page is on screen (the light view: its page painted; the browser:
// its page loaded), and of 100 back and forward steps, with the proportional set size of the
// process tree afterwards. The built-in guide shows in the light view; a web guide base (the
// first argument) in the browser. "--export DIR" writes the built-in guide's pages into DIR,
// for a local web server to serve as a web guide.
#include "catalogue.h"
#include "frmplanwick.h"
#include "guidepane.h"
#include "guidepaneloader.h"
#include "guidesettings.h"
#include "guidesite.h"
#include "processsetup.h"
#include "startup.h"

#include <QAbstractScrollArea>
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

double p99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

// Counts the paints of a widget that are over: the count moves once the paint and the flush
// that follows it are done.
class PaintCount : public QObject {
public:
    int painted = 0;
    explicit PaintCount(QWidget *widget)
        : QObject(widget) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                this, [this] { ++painted; }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[]) {
    processsetup::prepareForBrowserPlugin();
    QApplication app(argc, argv);
    prepareApplication();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--export"))
        return exportGuide(arguments.value(2));
    const QString base = arguments.value(1, guide::BuiltInBase);

    frmPlanwick window(base, makeGuidePane);
    int loads = 0;
    QObject::connect(&window, &frmPlanwick::guidePageLoaded, [&loads](bool) { ++loads; });
    // The light view shows its page when it paints it; the browser paints on its own.
    PaintCount *paints = nullptr;
    // Waits for the next page shown after an action, for at most 10 s.
    const auto timed = [&](const std::function<void()> &action) {
        const int before = loads;
        const int paintsBefore = paints ? paints->painted : 0;
        QElapsedTimer clock;
        clock.start();
        action();
        while ((loads == before || (paints && paints->painted == paintsBefore)) &&
               clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    window.StartUp();
    window.show();
    while (loads == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (auto *view = qobject_cast<QAbstractScrollArea *>(window.guidePane()->widget());
        view && view->inherits("TextGuidePane"))
        paints = new PaintCount(view->viewport());
    // The first page's own paints are over before the clock starts.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    auto *realms = window.findChild<QComboBox *>(QStringLiteral("cmbRealm"));
    auto *classes = window.findChild<QComboBox *>(QStringLiteral("cmbClass"));
    const double firstPss = treePssMiB();

    const auto choose = [](QComboBox *list, int position) {
        list->setCurrentIndex(position);
        emit list->activated(position);
    };
    std::vector<double> switches;
    for (int i = 1; i <= 21; ++i)
        switches.push_back(timed([&] { choose(realms, i % 3); }));
    // Every class of the realm in turn, and back to the first, twice over: every page once
    // before, and once after it has been shown.
    std::vector<double> firstClassSwitches, classSwitches;
    for (int round = 0; round < 2; ++round) {
        for (int realm = 0; realm < 3; ++realm) {
            timed([&] { choose(realms, realm); });
            for (int c = 1; c < classes->count(); ++c)
                (round == 0 ? firstClassSwitches : classSwitches).push_back(timed([&] {
                    choose(classes, c);
                }));
        }
    }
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
    std::printf("  realm-to-realm switch, median of 21:        %8.2f ms  (p99 %.2f)\n",
                median(switches), p99(switches));
    std::printf("  class switch, a page not shown before:      %8.2f ms  (p99 %.2f, %zu)\n",
                median(firstClassSwitches), p99(firstClassSwitches), firstClassSwitches.size());
    std::printf("  class switch, a page shown before:          %8.2f ms  (p99 %.2f, %zu)\n",
                median(classSwitches), p99(classSwitches), classSwitches.size());
    std::printf("  100 back and forward steps:                 %8.1f ms\n", stepsMs);
    std::printf("  PSS of the process tree afterwards:         %8.1f MiB\n", treePssMiB());
    return 0;
}

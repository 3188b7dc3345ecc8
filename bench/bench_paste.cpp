// Paste Plan Code with a huge clipboard owned by another program, as a user meets it: 50 MB of
// short lines and no code. Each paste runs in a fresh process, the planner's paste and the
// line-splitting search it replaced alternating over several rounds, beside the floor (Qt
// fetching the clipboard's text and nothing more); prints the medians of the
// time per paste, the peak resident set a paste adds, and what three pastes leave resident.
// Needs an X display (run under xvfb-run).
#include "frmplanwick.h"
#include "guidesettings.h"
#include "plancode.h"
#include "plankeeper.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Pastes = 3;

// Reads one number from the process's own status: for "VmRSS:   1234 kB" the field name is cut
// off, the rest trimmed and split at spaces, giving 1234. Returns -1 when the file does not open
// or no line starts with the field.
long statusKiB(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Writing 5 to clear_refs makes Linux set the peak resident set (VmHWM) back to the current one.
// Without it, a later paste would still show the peak of an earlier one.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The search before: the clipboard's text split into lines, its last line taken for the code.
QString lastLineOf(const QString &text) {
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Walks from the end, so trailing lines of nothing but blanks are skipped; by then the whole
    // text has already been split.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (!line->trimmed().isEmpty())
            return line->trimmed();
    return {};
}

// Plays the other program: fills the clipboard, reports that it is ready and then stays alive
// until main kills it.
int ownClipboard(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QString text;
    const QString line = QStringLiteral("a line\n");
    // Each line has 7 characters, so this gives 7,142,857 lines, 49,999,999 characters in all.
    const qsizetype lines = qsizetype{50} * 1000 * 1000 / line.size();
    text.reserve(lines * line.size());
    for (qsizetype i = 0; i < lines; ++i)
        text += line;
    QGuiApplication::clipboard()->setText(text);
    text = QString();
    QCoreApplication::processEvents();
    std::printf("ready\n");
    // Standard output is a pipe here and would be buffered; without the flush main would wait for
    // the word until its time runs out.
    std::fflush(stdout);
    // Under X the owner hands over the clipboard's content on request, so the event loop must run
    // for as long as others paste.
    return app.exec();
}

// Measures one variant in this process. Prints a line "milliseconds peakKiB" for each paste, then
// a last line with the KiB still resident and the count of refusals; main reads the output by that
// order.
int paste(int argc, char *argv[], int variant) {
    QApplication app(argc, argv);
    frmPlanwick window(guide::BuiltInBase, {});
    window.StartUp();
    window.show();
    QCoreApplication::processEvents();
    int refusals = 0;
    window.planKeeper()->setProblemPresenter(
        [&refusals](QWidget *, const QString &, const QString &) { ++refusals; });
    const long start = statusKiB("VmRSS:");
    for (int round = 0; round < Pastes; ++round) {
        resetPeak();
        const long base = statusKiB("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        // Here the count goes up when text did arrive, and using the text keeps the fetch from
        // being an idle call.
        if (variant == 2) {
            refusals += QGuiApplication::clipboard()->text().isEmpty() ? 0 : 1;
        } else if (variant == 0) {
            const QString code = lastLineOf(QGuiApplication::clipboard()->text());
            refusals += plancode::read(code.toStdString()).plan ? 0 : 1;
        } else {
            window.planKeeper()->PastePlanCode();
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // The clock is read before this line, so reading the status file is not part of the
        // paste's time.
        std::printf("%.1f %ld\n", ms, statusKiB("VmHWM:") - base);
    }
    std::printf("%ld %d\n", statusKiB("VmRSS:") - start, refusals);
    return 0;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: index 2 of 4. No values give 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

// The position in this array is the variant number that paste takes, so the order must match its
// branches.
const QByteArray modes[] = {"--before", "--planner", "--floor"};

int main(int argc, char *argv[]) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // The child modes are settled before main makes its QCoreApplication, because each of them
    // makes a QApplication and a process may have only one.
    if (mode == "--own")
        return ownClipboard(argc, argv);
    for (int variant = 0; variant < 3; ++variant)
        if (mode == modes[variant])
            return paste(argc, argv, variant);

    // An argument that is not a number becomes 0 and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QProcess owner;
    owner.start(self, {QStringLiteral("--own")});
    // The first output is the word "ready", printed after the clipboard is set, so no paste starts
    // before there is something to paste.
    if (!owner.waitForReadyRead(120000)) {
        std::fprintf(stderr, "bench_paste: the clipboard's owner did not start\n");
        return 1;
    }
    struct Figures {
        std::vector<double> ms, peakMiB, keptMiB;
    } figures[3];
    for (int round = 0; round < rounds; ++round) {
        for (int variant = 0; variant < 3; ++variant) {
            QProcess run;
            run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            run.start(self,
                      {variant == 0 ? QStringLiteral("--before") : QStringLiteral("--planner")});
            // A run that lasts over ten minutes is killed and reaped, and adds no figures to the
            // medians.
            if (!run.waitForFinished(600000)) {
                run.kill();
                run.waitForFinished();
                std::fprintf(stderr, "bench_paste: a paste did not end\n");
                continue;
            }
            const QList<QByteArray> lines = run.readAllStandardOutput().trimmed().split('\n');
            // Stops one short of the end, because the last line has other fields: of four lines,
            // three are pastes and the fourth holds the memory kept.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                const QList<QByteArray> parts = lines[i].split(' ');
                figures[variant].ms.push_back(parts.value(0).toDouble());
                figures[variant].peakMiB.push_back(parts.value(1).toDouble() / 1024);
            }
            figures[variant].keptMiB.push_back(lines.last().split(' ').value(0).toDouble() / 1024);
        }
    }
    owner.kill();
    owner.waitForFinished();
    std::printf("Paste Plan Code, 50 MB of short lines on the clipboard (%d rounds, %d pastes "
                "each, medians)\n",
                rounds, Pastes);
    const char *names[] = {"before: every line split out", "planner: a bounded part",
                           "floor: Qt's clipboard text alone"};
    for (int variant = 0; variant < 3; ++variant)
        std::printf("  %-30s %8.1f ms a paste  %8.1f MiB peak added  %8.1f MiB kept after "
                    "%d\n",
                    names[variant], median(figures[variant].ms), median(figures[variant].peakMiB),
                    median(figures[variant].keptMiB), Pastes);
    return 0;
}

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The program as a user starts it, with no display unless the test gives one.
struct Run {
    QProcess process;

    explicit Run(const QStringList &arguments, bool display = false, const QString &configHome = {},
                 const QStringList &unset = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!configHome.isEmpty())
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        for (const QString &name : unset)
            environment.remove(name);
        if (!display) {
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PLANWICK_PROGRAM), arguments);
    }
    ~Run() {
        process.kill();
        process.waitForFinished();
    }
};

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutAWindow_data();
    void answersWithoutAWindow();
    void badPlanIsReportedAndTheWindowStarts();
    void textOfABadPlanFails();
    void normalStartIsQuiet_data();
    void normalStartIsQuiet();
};

void TestCommandLine::answersWithoutAWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addRow("--help") << QStringList{"--help"} << "[PLAN]";
    QTest::addRow("-h") << QStringList{"-h"} << "A plan file (.planwick) or a plan code";
    QTest::addRow("--version") << QStringList{"--version"} << "Planwick " PLANWICK_VERSION "\n";
    QTest::addRow("--text with a code")
        << QStringList{"--text", "PW1XsNQAZCcAAAAx48"}
        << "Planwick plan\nRealm: Midgard\nClass: Berserker\nLevel: 20\nPoints left: 100\n"
           "Left Axe: 20\nParry: 1 (omitted)\n";
    QTest::addRow("--version with a plan")
        << QStringList{"some.planwick", "--version"} << "Planwick " PLANWICK_VERSION "\n";
}

void TestCommandLine::answersWithoutAWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    Run run(arguments);
    QVERIFY(run.process.waitForFinished(10000));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 0);
    const QString printed = QString::fromUtf8(run.process.readAllStandardOutput());
    QVERIFY2(printed.contains(output), qPrintable(printed));
    QCOMPARE(run.process.readAllStandardError(), QByteArray());
}

// A PLAN that cannot be opened gets one line on stderr, and the planner starts without it.
void TestCommandLine::badPlanIsReportedAndTheWindowStarts() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.planwick"));
    Run run({missing}, true);
    QVERIFY(run.process.waitForStarted());
    QByteArray err;
    // The offscreen platform adds lines of its own.
    QTRY_VERIFY_WITH_TIMEOUT((err += run.process.readAllStandardError()).contains("planwick: "),
                             20000);
    QVERIFY2(err.contains("planwick: There is no file \"" + missing.toUtf8() + "\".\n"),
             err.constData());
    // Still running: the window is up.
    QTest::qWait(500);
    QCOMPARE(run.process.state(), QProcess::Running);
}

void TestCommandLine::textOfABadPlanFails() {
    Run run({"--text", "PW1XsNQAZCcAAAAx4"});
    QVERIFY(run.process.waitForFinished(10000));
    QCOMPARE(run.process.exitCode(), 1);
    QCOMPARE(run.process.readAllStandardOutput(), QByteArray());
    QVERIFY(run.process.readAllStandardError().startsWith("planwick: The plan code is damaged"));
    Run none({"--text"});
    QVERIFY(none.process.waitForFinished(10000));
    QCOMPARE(none.process.exitCode(), 2);
}

void TestCommandLine::normalStartIsQuiet_data() {
    QTest::addColumn<bool>("webGuide");
    QTest::addRow("built-in guide") << false;
    QTest::addRow("a guide site in the browser") << true;
}

// With the default settings the planner starts without the browser engine: none of its
// libraries mapped and no helper process. With either guide nothing comes on stderr, without
// the test's own quieting of the engine.
void TestCommandLine::normalStartIsQuiet() {
    QFETCH(bool, webGuide);
    QTemporaryDir config;
    QTemporaryDir site;
    if (webGuide) {
        QVERIFY(QDir(site.path()).mkpath(QStringLiteral("albion")));
        QFile page(site.filePath(QStringLiteral("albion/armsman.shtml")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<!DOCTYPE html><title>Armsman</title><h1>Armsman</h1>");
        page.close();
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("Planwick")));
        QFile settings(config.filePath(QStringLiteral("Planwick/Planwick.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nGuideBase=" +
                       QUrl::fromLocalFile(site.path() + QLatin1Char('/')).toEncoded() + "\n");
    }
    Run run({}, true, config.path(), {"QT_LOGGING_RULES", "QTWEBENGINE_CHROMIUM_FLAGS"});
    QVERIFY(run.process.waitForStarted());
    const QString pid = QString::number(run.process.processId());
    QFile children("/proc/" + pid + "/task/" + pid + "/children");
    const auto helpers = [&children] {
        children.close();
        return children.open(QIODevice::ReadOnly) ? children.readAll().trimmed() : QByteArray();
    };
    if (webGuide)
        QTRY_VERIFY_WITH_TIMEOUT(!helpers().isEmpty(), 20000);
    QTest::qWait(3000);
    QCOMPARE(run.process.state(), QProcess::Running);
    QFile maps("/proc/" + pid + "/maps");
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QCOMPARE(maps.readAll().contains("libQt6WebEngine"), webGuide);
    if (!webGuide)
        QCOMPARE(helpers(), QByteArray());
    QByteArray err = run.process.readAllStandardError();
    // The offscreen platform has no OpenGL, which the engine says in a line of its own.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        err.replace("This plugin does not support propagateSizeHints()\n", "");
        err.replace("No suitable graphics backend found\n\n", "");
    }
    QCOMPARE(err, QByteArray());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

/*
 * Starts the built program as a process of its own and checks what it prints, its exit code or
 * whether it stays running. Test functions with a _data partner run once for each of its rows; the
 * others build their own input. Run prepares the environment, starts the program and ends it when
 * the test function is left. Runs that answer with text get no display, while those that should
 * open the window keep the display settings of the test's environment. Exit code 0 goes with an
 * answer, 1 with a plan that cannot be opened, 2 with a wrong command line.
 */
#include "plandocument.h"
#include "planfile.h"
#include "useraction.h"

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

    // start() does not wait, so callers wait for the start or the finish themselves. configHome,
    // when given, replaces the user's settings folder, and the names in unset are taken out of the
    // inherited environment.
    explicit Run(const QStringList &arguments, bool display = false, const QString &configHome = {},
                 const QStringList &unset = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!configHome.isEmpty())
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        for (const QString &name : unset)
            environment.remove(name);
        // With these gone a program that tried to open a window would fail, so an answer shows
        // that none was needed. QT_QPA_PLATFORM goes too, since "offscreen" there would let a
        // window open without a display.
        if (!display) {
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PLANWICK_PROGRAM), arguments);
    }
    // A failed check returns from the test at once, and some tests leave the window running on
    // purpose, so the program is ended here. Waiting lets it end before the temporary folders
    // declared ahead of the Run are removed.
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
    void badPlanIsReportedAndTheWindowStarts_data();
    void badPlanIsReportedAndTheWindowStarts();
    void textOfABadPlanFails();
    void textOfAPlanWithMilestones();
    void refusalsAreSafeOnATerminal_data();
    void refusalsAreSafeOnATerminal();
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
    // The version is answered without opening the plan: no test makes this file, and a complaint
    // about it on stderr would fail the row.
    QTest::addRow("--version with a plan")
        << QStringList{"some.planwick", "--version"} << "Planwick " PLANWICK_VERSION "\n";
    QTest::addRow("-v") << QStringList{"-v"} << "Planwick " PLANWICK_VERSION "\n";
    QTest::addRow("--text=CODE") << QStringList{"--text=PW1XsNQAZCcAAAAx48"}
                                 << "Class: Berserker\nLevel: 20\nPoints left: 100\n";
    // The code is picked out of the words around it, which do not count: the line says armsman,
    // the code holds a Berserker.
    QTest::addRow("--text with a code in a chat line")
        << QStringList{"--text", "my armsman: PW1XsNQAZCcAAAAx48"} << "Class: Berserker\n";
    QTest::addRow("--text with a summary's last line")
        << QStringList{"--text", "Plan code: PW1XsNQAZCcAAAAx48"}
        << "Hammers: 1\nPlan code: PW1XsNQAZCcAAAAx48\n";
    QTest::addRow("--text with a link")
        << QStringList{"--text=https://example.org/planner/#PW1XsNQAZCcAAAAx48"}
        << "Class: Berserker\n";
    // Raising a line by one costs its new value in points. The first step is 54 for 1 to 10, 14
    // for 1 to 5 and 5 for 1 to 3, together 73. In the second, Swords takes 4 + 5 + 6 + 7 = 22,
    // Left Axe takes over the 10 of Battlesongs at no cost, and Parry is not listed because it did
    // not change.
    QTest::addRow("--text with the code of a plan with milestones")
        << QStringList{"--text", "PWMX4agADCYQMAAArthqABQJCAgAAyT4AYxIQMAAAMlS"}
        << "Planwick plan\nTraining steps:\nLevel 20, as Skald (Midgard): Battlesongs 1 \u2192 "
           "10, Parry 1 \u2192 5, Swords 1 \u2192 3 (73 points spent, 40 left)\nLevel 30, as "
           "Berserker (Midgard): Battlesongs 10 \u2192 Left Axe 10, Swords 3 \u2192 7 (22 points "
           "spent, 99 left)\nRealm: Midgard\nClass: Berserker\nLevel: 40\n";
}

void TestCommandLine::answersWithoutAWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    Run run(arguments);
    QVERIFY(run.process.waitForFinished(10000));
    // exitCode() means something only after a normal exit, so this comes first.
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 0);
    const QString printed = QString::fromUtf8(run.process.readAllStandardOutput());
    QVERIFY2(printed.contains(output), qPrintable(printed));
    QCOMPARE(run.process.readAllStandardError(), QByteArray());
}

void TestCommandLine::badPlanIsReportedAndTheWindowStarts_data() {
    QTest::addColumn<QStringList>("arguments"); // "MISSING": a file that is not there
    QTest::addColumn<QString>("said");          // the line on stderr
    // The line break right after the full stop makes sure that no remark on plan codes follows for
    // this path.
    QTest::addRow("a missing file")
        << QStringList{"MISSING"} << "planwick: There is no file \"MISSING\".\n";
    // -- ends the options, so the --help after it is taken as a plan instead of printing the help.
    QTest::addRow("-- --help: --help is the PLAN")
        << QStringList{"--", "--help"}
        << "planwick: There is no file \"--help\". It is not a plan code either: a plan code "
           "begins with \"PW\".\n";
}

// A PLAN that cannot be opened gets one line on stderr, and the planner starts without it.
void TestCommandLine::badPlanIsReportedAndTheWindowStarts() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.planwick"));
    arguments.replaceInStrings(QStringLiteral("MISSING"), missing);
    said.replace(QStringLiteral("MISSING"), missing);
    Run run(arguments, true);
    QVERIFY(run.process.waitForStarted());
    // Reading empties the process's buffer, so the pieces are added up here while the check is
    // repeated.
    QByteArray err;
    // The offscreen platform adds lines of its own.
    QTRY_VERIFY_WITH_TIMEOUT((err += run.process.readAllStandardError()).contains("planwick: "),
                             20000);
    QVERIFY2(err.contains(said.toUtf8()), err.constData());
    // Still running: the window is up.
    QTest::qWait(500);
    // qWait has handled events meanwhile; without that the state would still say Running after the
    // program had ended.
    QCOMPARE(run.process.state(), QProcess::Running);
}

void TestCommandLine::textOfABadPlanFails() {
    // The code of the Berserker plan above without its last character.
    Run run({"--text", "PW1XsNQAZCcAAAAx4"});
    QVERIFY(run.process.waitForFinished(10000));
    QCOMPARE(run.process.exitCode(), 1);
    QCOMPARE(run.process.readAllStandardOutput(), QByteArray());
    QVERIFY(run.process.readAllStandardError().startsWith("planwick: The plan code is damaged"));
    // --text without a plan is a wrong command line, code 2, unlike a plan that cannot be opened,
    // code 1.
    Run none({"--text"});
    QVERIFY(none.process.waitForFinished(10000));
    QCOMPARE(none.process.exitCode(), 2);
}

// A plan file with milestones prints its road, then the plan, then its long code, which
// prints the same.
void TestCommandLine::textOfAPlanWithMilestones() {
    PlanDocument document;
    document.StartUp();
    useraction::perform(document, UserAction::FiveLevelsUp);
    // Slot 4 picks the line; "Slashing" goes into the step's name alone.
    useraction::perform(document, UserAction::Raise, 4, "Slashing");
    useraction::perform(document, UserAction::MarkMilestone);
    useraction::perform(document, UserAction::FiveLevelsUp);
    useraction::perform(document, UserAction::Lower, 4, "Slashing");
    useraction::perform(document, UserAction::MarkMilestone);
    // One level past the last mark, so that the plan at 16 is not itself a milestone and the steps
    // end at 15.
    useraction::perform(document, UserAction::LevelUp);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("road.planwick"));
    QCOMPARE(planfile::write(path, document.snapshot(), document.milestones()), QString());

    Run run({"--text", path});
    QVERIFY(run.process.waitForFinished(10000));
    QCOMPARE(run.process.exitCode(), 0);
    const QString printed = QString::fromUtf8(run.process.readAllStandardOutput());
    QVERIFY2(printed.startsWith("Planwick plan\nTraining steps:\n"
                                "Level 10: Slashing 1 \u2192 2 (2 points spent, 92 left)\n"
                                "Level 15: Slashing 2 \u2192 1 (2 points back, 224 left)\n"
                                "Realm: Albion\nClass: Armsman\nLevel: 16\nPoints left: 256\n"),
             qPrintable(printed));
    const qsizetype codeAt = printed.lastIndexOf(QLatin1String("Plan code: PWM"));
    QVERIFY2(codeAt > 0 && printed.endsWith('\n'), qPrintable(printed));
    // 11 is the length of "Plan code: ", so the code starts at its PWM.
    const QString code = printed.mid(codeAt + 11).trimmed();

    Run again({"--text", code});
    QVERIFY(again.process.waitForFinished(10000));
    QCOMPARE(again.process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(again.process.readAllStandardOutput()), printed);
}

void TestCommandLine::refusalsAreSafeOnATerminal_data() {
    QTest::addColumn<QStringList>("arguments"); // "FILE": a plan file holding contents
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    // A valid plan file once a row has replaced LEVELTEXT. replace changes the array it is called
    // on, so the rows work on copies.
    const QByteArray healer = R"({"format": "Planwick plan", "formatVersion": 1, "realm": "Midgard",
        "class": "Healer", "level": "5", "levelText": "LEVELTEXT", "levelEntry": "open",
        "points": 14, "lines": [{"name": "Mending", "value": 1, "omitted": false},
        {"name": "Augmentation", "value": 1, "omitted": false},
        {"name": "Pacification", "value": 1, "omitted": false}]})";
    QTest::addRow("-- --help: --help is the PLAN")
        << QStringList{"--text", "--", "--help"} << QByteArray() << 1 << QByteArray()
        << QByteArray("planwick: There is no file \"--help\".");
    QTest::addRow("a code that retitles and clears the terminal")
        << QStringList{"--text", "PW1YDDUADgAAB0NrpgdvAONrZklA2-3"} << QByteArray() << 0
        << QByteArray("Level: 5 (the level box reads \"\\x1b]0;x\\x07\\x1b[2J\")\n")
        << QByteArray();
    QTest::addRow("a NUL in a file's level text")
        << QStringList{"--text", "FILE"}
        << QByteArray(healer).replace("LEVELTEXT", "a\\u0000b\\u001b[8m") << 0
        << QByteArray("(the level box reads \"a\\x00b\\x1b[8m\")\nPoints left: 14\n"
                      "Mending: 1\nAugmentation: 1\nPacification: 1\nPlan code: PW1")
        << QByteArray();
    QTest::addRow("a realm with escapes")
        << QStringList{"--text", "FILE"}
        << QByteArray(healer)
               .replace("LEVELTEXT", "5")
               .replace("\"Midgard\"", "\"\\u001b[2J\\u009b\"")
        << 1 << QByteArray() << QByteArray("The realm \"\\x1b[2J\\u009b\" is not one of");
    QTest::addRow("a path with escapes")
        << QStringList{"--text", "/nowhere/\x1b]0;x\x07.planwick"} << QByteArray() << 1
        << QByteArray() << QByteArray("There is no file \"/nowhere/\\x1b]0;x\\x07.planwick\"");
    QTest::addRow("an option with escapes")
        << QStringList{"--text", "--a\x1b[2J"} << QByteArray() << 2 << QByteArray()
        << QByteArray("Unknown option 'a\\x1b[2J'");
}

// What the program writes shows control characters as escapes, and a NUL cuts nothing short.
void TestCommandLine::refusalsAreSafeOnATerminal() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, contents);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.planwick"));
    if (!contents.isEmpty()) {
        // Leaving this block closes the file, so its contents are written out before the program
        // starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    arguments.replaceInStrings(QStringLiteral("FILE"), path);
    Run run(arguments);
    QVERIFY(run.process.waitForFinished(10000));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    const QByteArray printed = run.process.readAllStandardOutput();
    const QByteArray said = run.process.readAllStandardError();
    // An empty out or err is found in whatever was printed, so a row checks just the sides it
    // fills in.
    QVERIFY2(printed.contains(out), printed.constData());
    QVERIFY2(said.contains(err), said.constData());
    QCOMPARE(run.process.exitCode(), exitCode);
    // Goes over the raw bytes of both streams, whatever the row expects. The line break is the one
    // control character allowed; C2 followed by a byte below A0 is a C1 character.
    for (const QByteArray &text : {printed, said}) {
        for (qsizetype at = 0; at < text.size(); ++at) {
            const auto c = static_cast<unsigned char>(text[at]);
            QVERIFY2(c >= 0x20 || c == '\n', text.constData());
            QVERIFY2(c != 0x7F, text.constData());
            QVERIFY2(!(c == 0xC2 && at + 1 < text.size() &&
                       static_cast<unsigned char>(text[at + 1]) < 0xA0),
                     text.constData());
        }
    }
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
    // A small guide site on disk with a page for Armsman, the class a fresh plan opens on, and a
    // settings file that names the site as the guide's base.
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
    // These two variables could silence messages that a user would see, so the program starts
    // without them. The settings folder is a temporary one in both rows, which keeps the user's
    // own settings out.
    Run run({}, true, config.path(), {"QT_LOGGING_RULES", "QTWEBENGINE_CHROMIUM_FLAGS"});
    QVERIFY(run.process.waitForStarted());
    const QString pid = QString::number(run.process.processId());
    QFile children("/proc/" + pid + "/task/" + pid + "/children");
    // Opens the file anew for each look, since the kernel makes its contents when it is read. It
    // lists the process ids of the main thread's children.
    const auto helpers = [&children] {
        children.close();
        return children.open(QIODevice::ReadOnly) ? children.readAll().trimmed() : QByteArray();
    };
    // The engine's helpers may start after the window, so the checks below wait until one is
    // there.
    if (webGuide)
        QTRY_VERIFY_WITH_TIMEOUT(!helpers().isEmpty(), 20000);
    QTest::qWait(3000);
    QCOMPARE(run.process.state(), QProcess::Running);
    QFile maps("/proc/" + pid + "/maps");
    QVERIFY(maps.open(QIODevice::ReadOnly));
    // Checked both ways: the engine's library has to be mapped with the web guide and absent
    // without it.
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

// The test itself needs no display: this main makes a QCoreApplication. The moc file is included
// because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

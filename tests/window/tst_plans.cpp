/*
 * Drives a window through its menu actions, drag and drop events, keys and the keeper's
 * openArgument, and checks that a plan sent out as a code or a file looks the same in a fresh
 * window, while refused input changes nothing. The tests share one pattern: start a KeptWindow,
 * shape its plan, note what it shows as a list of lines, act, then compare the lists. KeptWindow
 * plays the user, so its chosenFile and answer have to be set before an action is triggered, and
 * its problems and questions are read afterwards. Each _data function supplies rows to the test of
 * the same name, which runs once per row.
 */
#include "plankeeper.h"
#include "processsetup.h"
#include "quietoffscreen.h"
#include "widgettestmain.h"
#include "windowfixture.h"
#include "windowwalk.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/resource.h>

namespace {

// What a window shows once the plan is opened into a fresh one: the points instead of a
// refusal caption still up, and on every frame the hint a class change and the toggles leave
// (the frames have none before the first).
QStringList asOpened(const WindowFixture &f) {
    QStringList state = shownPlan(f);
    // Only frames whose tool tip is still empty need their line changed; a frame that already has
    // a tip is expected to show that same tip after opening.
    for (std::size_t slot = 0; slot < f.ui.fraSkill.size(); ++slot) {
        const SkillLine *frame = f.ui.fraSkill[slot];
        if (!frame->toolTip().isEmpty())
            continue;
        // The hint follows the state of the label: an enabled skill can be omitted, a disabled one
        // can be activated again.
        const QString hint = frame->lblSkill->isEnabled() ? "Double click to omit skill"
                                                          : "Double click to activate skill";
        QString &line = state[state.size() - 8 + qsizetype(slot)];
        // If the line holds no empty tip, replace finds nothing and the line stays as it is, so a
        // mismatch shows up later as a failed comparison.
        line.replace(QStringLiteral("tip \"\""), QStringLiteral("tip \"%1\"").arg(hint));
    }
    return state;
}

// A window whose plan keeper answers its dialogs and boxes without showing them.
struct KeptWindow : WindowFixture {
    // Messages pile up here as "title: text" until a test clears them, so a test can check both
    // what was said and how often.
    QStringList problems;
    // The path handed back whenever a file is asked for, to open or to save alike.
    QString chosenFile;
    QStringList questions;
    // The reply to each question. It starts as false, so a test that expects to overwrite or
    // create something after a question has to set it to true.
    bool answer = false;

    bool start() {
        if (!WindowFixture::start())
            return false;
        keeper()->setFileChooser([this](QWidget *, bool, const QString &) { return chosenFile; });
        keeper()->setProblemPresenter([this](QWidget *, const QString &title, const QString &text) {
            problems << title + ": " + text;
        });
        keeper()->setQuestionAsker([this](QWidget *, const QString &title, const QString &text) {
            questions << title + ": " + text;
            return answer;
        });
        return true;
    }
    PlanKeeper *keeper() const { return window->planKeeper(); }
};

} // namespace

class TestPlans : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripsOfARandomWalk_data();
    void roundTripsOfARandomWalk();
    void badPlansLeaveThePlanAlone_data();
    void badPlansLeaveThePlanAlone();
    void droppedFileOpens();
    void dropsThatAreNoPlanFile_data();
    void dropsThatAreNoPlanFile();
    void saveAs_data();
    void saveAs();
    void pastedOrDroppedTextOpensItsCode_data();
    void pastedOrDroppedTextOpensItsCode();
    void droppedAddressIsNoPlanFile();
    void argumentOpensFileOrCode();
    void codeTooLongIsSaidSo();
    void keysFromTheLevelBox();

private:
    // Shared by the tests that need a file, and removed with its contents when the test object
    // goes. Each test uses file names of its own, since a file left by one test or row is still
    // there for the next.
    QTemporaryDir m_dir;
};

void TestPlans::initTestCase() {
    installQuietMessageHandler();
}

void TestPlans::roundTripsOfARandomWalk_data() {
    QTest::addColumn<unsigned>("seed");
    // The seed is part of the row's name, so a failing walk can be picked out and run again alone.
    for (unsigned seed : {1u, 20261222u, 4242u})
        QTest::addRow("seed %u", seed) << seed;
}

// At many points of a long walk, the plan goes out as a code and as a file, and each comes
// back into a fresh window exactly as it was shown.
void TestPlans::roundTripsOfARandomWalk() {
    QFETCH(unsigned, seed);
    KeptWindow source;
    QVERIFY(source.start());
    WindowWalk walk(source, seed);
    // Kept from the start of the walk, so that a failure late in it can report the whole path that
    // led there.
    QStringList steps;
    const QString path = m_dir.filePath(QStringLiteral("walk.planwick"));
    for (int step = 0; step < 480; ++step) {
        steps << walk.step();
        // Steps 0, 8, 16 and so on up to 472 are checked, 60 points in all. Each one starts up to
        // two more windows, which is why not every step is tried.
        if (step % 8 != 0)
            continue;
        // Taken before copying and saving, so if either action disturbed the source window, later
        // points would build on that but this comparison would still use the plan as it was.
        const QStringList expected = asOpened(source);

        // Emptied first, so that an empty text after the copy means no code was made and not that
        // an older one is being read.
        QGuiApplication::clipboard()->clear();
        source.ui.mnuCopyPlanCode->trigger();
        const QString code = QGuiApplication::clipboard()->text();
        source.chosenFile = path;
        source.ui.mnuSavePlanAs->trigger();
        // One message is allowed only when no code came out, as for a plan whose level text does
        // not fit in a code. Such a plan still has to survive the trip through the file below.
        QVERIFY2(source.problems.isEmpty() || (code.isEmpty() && source.problems.size() == 1),
                 qPrintable(source.problems.join('\n')));
        // The source window lives on through the walk, so a message accepted here must not be
        // counted again at the next point.
        source.problems.clear();

        for (bool fromFile : {false, true}) {
            if (!fromFile && code.isEmpty())
                continue;
            // A new window for each way back, so nothing left over from the previous opening can
            // make the result look right.
            KeptWindow target;
            QVERIFY(target.start());
            if (fromFile) {
                target.chosenFile = path;
                target.ui.mnuOpenPlan->trigger();
            } else {
                target.ui.mnuPastePlanCode->trigger();
            }
            QVERIFY2(target.problems.isEmpty(), qPrintable(target.problems.join('\n')));
            const QStringList opened = visibleState(target);
            // QCOMPARE leaves the function on a mismatch, so the steps and the code have to be
            // printed before it.
            if (opened != expected)
                qWarning("after %s: %s", fromFile ? "file" : qPrintable(code),
                         qPrintable(steps.join(", ")));
            QCOMPARE(opened, expected);
        }
    }
}

void TestPlans::badPlansLeaveThePlanAlone_data() {
    QTest::addColumn<QString>("how");   // "paste", "open" or "argument"
    QTest::addColumn<QString>("input"); // the code, or the file's contents ("DIR": a folder)
    QTest::addColumn<QString>("reason");
    QTest::addRow("paste: not a code") << "paste"
                                       << "hello"
                                       << "not a Planwick plan code";
    QTest::addRow("paste: nothing") << "paste"
                                    << ""
                                    << "no plan code";
    QTest::addRow("paste: newer") << "paste"
                                  << "PW9AAAAAAAAA"
                                  << "newer Planwick";
    QTest::addRow("paste: damaged") << "paste"
                                    << "PW1AAAAAAAAAAAAAAAAA"
                                    << "damaged";
    // This is the first code of the two-plan row below without its final 8, so a code cut short by
    // one character inside other text must be reported as damaged, not passed over as ordinary
    // words.
    QTest::addRow("paste: damaged in a chat line") << "paste"
                                                   << "my armsman: PW1XsNQAZCcAAAAx4"
                                                   << "damaged";
    QTest::addRow("paste: two plans") << "paste"
                                      << "PW1XsNQAZCcAAAAx48 or PW1ADDUADgAAAAAAAAA4e0"
                                      << "more than one";
    // The repeated line is 22 characters long, so the code starts 220,000 characters in. The text
    // is refused as holding no code even though an intact one stands at its end, which pins down
    // that the search does not run through a text of any length.
    QTest::addRow("paste: a code past a long text")
        << "paste" << QString("a line of a long chat\n").repeated(10000) + "PW1XsNQAZCcAAAAx48"
        << "not a Planwick plan code";
    QTest::addRow("open: a key twice")
        << "open"
        << R"({"format": "Planwick plan", "formatVersion": 1, "points": 1, "points": 2})"
        << "twice";
    QTest::addRow("open: malformed") << "open"
                                     << "{\"format\": "
                                     << "not a plan file";
    QTest::addRow("open: a folder") << "open"
                                    << "DIR"
                                    << "folder";
    QTest::addRow("open: newer") << "open"
                                 << R"({"format": "Planwick plan", "formatVersion": 7})"
                                 << "newer Planwick";
    // The refusal quotes what it refuses, cut to what a box lays out at once.
    QTest::addRow("open: a megabyte realm name")
        << "open"
        << R"({"format": "Planwick plan", "formatVersion": 1, "realm": ")" +
               QString(qsizetype{1000} * 1000, QChar('R')) + "\"}"
        << "RRRRRRRRRR";
    // The doubled backslash puts a JSON escape into the file, so the name only turns into 50,000
    // lines once it is parsed. The message has to show the first few and stay under the line limit
    // the test checks.
    QTest::addRow("open: a realm name of many lines")
        << "open"
        << R"({"format": "Planwick plan", "formatVersion": 1, "realm": ")" +
               QString("R\\n").repeated(50000) + "\"}"
        << "R\nR\nR";
    // FILE is swapped by the test for a path in the temporary folder at which nothing is ever
    // written.
    QTest::addRow("argument: no such file") << "argument"
                                            << "FILE"
                                            << "no file";
    QTest::addRow("argument: damaged code") << "argument"
                                            << "PW1AAAA"
                                            << "damaged";
}

// A refused plan says why in one message and leaves the screen as it was.
void TestPlans::badPlansLeaveThePlanAlone() {
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, reason);
    KeptWindow f;
    QVERIFY(f.start());
    // A walked plan differs from that of a fresh window, so a refusal that reset the window would
    // be noticed too.
    WindowWalk walk(f, 7);
    for (int step = 0; step < 30; ++step)
        walk.step();
    const QStringList before = visibleState(f);

    QString path = m_dir.filePath(QStringLiteral("bad.planwick"));
    if (input == QLatin1String("DIR")) {
        path = m_dir.path();
    } else if (input == QLatin1String("FILE")) {
        input = m_dir.filePath(QStringLiteral("missing.planwick"));
    } else if (how == QLatin1String("open")) {
        QFile file(path);
        // The rows share this one path, so the contents of the row before are cut off first. The
        // file object ends with this branch, which closes it and writes the data out before the
        // window reads it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(input.toUtf8());
    }
    QString problem;
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(input);
        f.ui.mnuPastePlanCode->trigger();
        // Exactly one message: none would leave the user guessing, and two would mean the same
        // failure was reported at two levels.
        QCOMPARE(f.problems.size(), 1);
        problem = f.problems.first();
    } else if (how == QLatin1String("open")) {
        f.chosenFile = path;
        f.ui.mnuOpenPlan->trigger();
        QCOMPARE(f.problems.size(), 1);
        problem = f.problems.first();
    } else {
        // openArgument returns its message to the caller instead of presenting it, hence the check
        // that no box was asked for.
        problem = f.keeper()->openArgument(input);
        QVERIFY(f.problems.isEmpty());
    }
    QVERIFY2(problem.contains(reason), qPrintable(problem));
    // Fewer than 8 line breaks and 2200 characters keep the box small even when the quoted realm
    // name is a million characters or 50,000 lines long. Only the first 200 characters are printed
    // on failure, for the same reason.
    if (how != QLatin1String("argument"))
        QVERIFY2(problem.size() < 2200 && problem.count('\n') < 8, qPrintable(problem.left(200)));
    QCOMPARE(visibleState(f), before);
}

// A plan file dropped anywhere on the window opens, the level box included, which would
// otherwise take the file's name as its text.
void TestPlans::droppedFileOpens() {
    KeptWindow source;
    QVERIFY(source.start());
    // Realm, level and points are all moved off their starting values, so a drop that did nothing
    // could not pass the comparison at the end.
    WindowFixture::choose(source.ui.cmbRealm, 2);
    QTest::mouseClick(source.ui.cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(source.ui.fraSkill[0]->cmdPlus5, Qt::LeftButton);
    const QString path = m_dir.filePath(QStringLiteral("dropped.planwick"));
    source.chosenFile = path;
    source.ui.mnuSavePlanAs->trigger();

    KeptWindow target;
    QVERIFY(target.start());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(5, 5);
    // The events are built by hand and sent straight to the widget, the enter before the drop as
    // in a real drag. They only point to the mime data, so it has to outlive them.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.ui.txtLevel, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.ui.txtLevel, &drop);
    QVERIFY(target.problems.isEmpty());
    QCOMPARE(visibleState(target), asOpened(source));

    // Two files at once: one message, nothing opened.
    KeptWindow other;
    QVERIFY(other.start());
    const QStringList before = visibleState(other);
    // The same valid file is listed twice, so the refusal can only come from the number of files
    // and not from their contents.
    data.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QDropEvent both(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enterBoth(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop was built first but must be sent second. Whether the enter is accepted is left open
    // here; what counts is the single message after the drop.
    QApplication::sendEvent(other.ui.Frame1, &enterBoth);
    QApplication::sendEvent(other.ui.Frame1, &both);
    QCOMPARE(other.problems.size(), 1);
    QCOMPARE(visibleState(other), before);
}

void TestPlans::dropsThatAreNoPlanFile_data() {
    QTest::addColumn<QString>("address");
    // The address ends in the plan suffix, so a check of the name alone would wrongly take it for
    // a plan file.
    QTest::addRow("a web address") << "http://guide.example/plan.planwick";
    QTest::addRow("a secure web address") << "https://guide.example/";
}

// A web address dragged from a browser is no file: the window takes no drop and reads nothing.
void TestPlans::dropsThatAreNoPlanFile() {
    QFETCH(QString, address);
    KeptWindow f;
    QVERIFY(f.start());
    const QStringList before = visibleState(f);
    QMimeData data;
    data.setUrls({QUrl(address)});
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.ui.Frame1, &enter);
    QVERIFY(!enter.isAccepted());
    // Qt would not deliver a drop after a refused enter. It is sent anyway, to show that the drop
    // handling refuses on its own and does not lean on the enter having been checked.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.ui.Frame1, &drop);
    QVERIFY2(f.problems.isEmpty(), qPrintable(f.problems.join('\n')));
    QCOMPARE(visibleState(f), before);
}

void TestPlans::saveAs_data() {
    QTest::addColumn<QString>("chosen");   // the name given in the dialog
    QTest::addColumn<QString>("existing"); // a file there before, with other contents
    QTest::addColumn<QString>("linkTo");   // chosen is a link to this name, where nothing is
    QTest::addColumn<bool>("limited");     // the file-size limit is below the plan's size
    QTest::addColumn<bool>("answer");      // the user's answer to a question
    QTest::addColumn<QString>("question"); // what the question says; empty: none is asked
    QTest::addColumn<QString>("saved");    // where the plan is afterwards; empty: nowhere
    QTest::addColumn<QString>("problem");  // what the message says; empty: none is shown
    QTest::addRow("no suffix: the plan's is added") << "plan"
                                                    << ""
                                                    << "" << false << false << ""
                                                    << "plan.planwick"
                                                    << "";
    QTest::addRow("the plan's suffix") << "plan.planwick"
                                       << ""
                                       << "" << false << false << ""
                                       << "plan.planwick"
                                       << "";
    QTest::addRow("another suffix stands") << "plan.txt"
                                           << ""
                                           << "" << false << false << ""
                                           << "plan.txt"
                                           << "";
    // The chosen name is the very file that exists, so the dialog has already asked about
    // replacing it and a second question would be one too many. In the next two rows the file is
    // reached only through the added suffix, which no dialog asked about.
    QTest::addRow("a file chosen in the dialog, which asked") << "plan.planwick"
                                                              << "plan.planwick"
                                                              << "" << false << false << ""
                                                              << "plan.planwick"
                                                              << "";
    QTest::addRow("the suffix leads to a file: kept") << "plan"
                                                      << "plan.planwick"
                                                      << "" << false << false << "already exists"
                                                      << ""
                                                      << "";
    QTest::addRow("the suffix leads to a file: replaced") << "plan"
                                                          << "plan.planwick"
                                                          << "" << false << true << "already exists"
                                                          << "plan.planwick"
                                                          << "";
    QTest::addRow("a link to nowhere: nothing made")
        << "link.planwick"
        << ""
        << "elsewhere/target.planwick" << false << false << "where there is no file"
        << ""
        << "";
    // The plan is to be written at the far end of the link, with the link itself left in place;
    // the test checks both.
    QTest::addRow("a link to nowhere: saved at its end")
        << "link.planwick"
        << ""
        << "elsewhere/target.planwick" << false << true << "where there is no file"
        << "elsewhere/target.planwick"
        << "";
    QTest::addRow("the suffix leads to a link to nowhere")
        << "link"
        << ""
        << "elsewhere/target.planwick" << false << false << "where there is no file"
        << ""
        << "";
    // As on a full disk: a message, the plan on screen and the file there as they were.
    QTest::addRow("past the file-size limit") << "plan.planwick"
                                              << "plan.planwick"
                                              << "" << true << false << ""
                                              << ""
                                              << "could not be saved";
}

// Save Plan As writes the file the user named, or asks first; what it could not write it
// says, and the plan on screen stays.
void TestPlans::saveAs() {
    QFETCH(QString, chosen);
    QFETCH(QString, existing);
    QFETCH(QString, linkTo);
    QFETCH(bool, limited);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(QString, saved);
    QFETCH(QString, problem);
    // A folder for each row, because the test compares the complete list of files in it.
    QTemporaryDir dir;
    // The links point into this folder. It has to exist, or saving at the end of a link would fail
    // for want of a folder and not for the reason under test.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
    const QByteArray old = "kept as it was";
    if (!existing.isEmpty()) {
        QFile file(dir.filePath(existing));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Works out the name the save should really use: "link" becomes "link.planwick", while
    // "plan.txt" stays as it is. The link has to be made under that final name for the row without
    // a suffix to run into it.
    const QString linkName = QFileInfo(chosen).suffix().isEmpty() ? chosen + ".planwick" : chosen;
    if (!linkTo.isEmpty())
        QVERIFY(QFile::link(dir.filePath(linkTo), dir.filePath(linkName)));
    // Lists both folders with names relative to the row's folder. System is needed because Qt
    // counts a link to nowhere among those entries, and Hidden so that a temporary file left
    // behind by a failed save is noticed as well.
    const auto files = [&dir] {
        QStringList found;
        for (const QString &folder : {QString(), QStringLiteral("elsewhere/")})
            for (const QString &name :
                 QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::System | QDir::Hidden))
                found << folder + name;
        return found;
    };
    // Taken after the old file and the link are in place but before saving. With a link saved at
    // its end, the list holds link.planwick and gains elsewhere/target.planwick; when a file is
    // replaced, nothing is added.
    QStringList expectedFiles = files();
    if (!saved.isEmpty() && !expectedFiles.contains(saved))
        expectedFiles << saved;
    expectedFiles.sort();

    KeptWindow source;
    QVERIFY(source.start());
    WindowFixture::choose(source.ui.cmbRealm, 1);
    QTest::mouseClick(source.ui.cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(source.ui.fraSkill[1]->cmdPlus, Qt::LeftButton);
    const QStringList before = visibleState(source);
    source.chosenFile = dir.filePath(chosen);
    source.answer = answer;
    if (limited) {
        // By default a write past the limit raises a signal that ends the process. This has to
        // come before the limit is lowered, so that the write fails with an error the window can
        // report.
        processsetup::keepWritesPastTheSizeLimitFromKilling();
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Only the soft limit drops, to 64 bytes. The hard limit is kept, since a process without
        // special rights could not raise it again.
        const rlimit small{64, limit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        source.ui.mnuSavePlanAs->trigger();
        // The limit holds for the whole process, so it is put back before anything else is
        // written, the test's own output included.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    } else {
        source.ui.mnuSavePlanAs->trigger();
    }

    QCOMPARE(source.questions.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty())
        QVERIFY2(source.questions.first().contains(question), qPrintable(source.questions.first()));
    QCOMPARE(source.problems.size(), problem.isEmpty() ? 0 : 1);
    if (!problem.isEmpty())
        QVERIFY2(source.problems.first().contains(problem), qPrintable(source.problems.first()));
    // Saving must not alter the screen, whether it worked, was declined or failed.
    QCOMPARE(visibleState(source), before);
    QStringList found = files();
    found.sort();
    QCOMPARE(found, expectedFiles);
    // A save that replaced the link with a plain file would pass the list of names above, so the
    // link itself is checked.
    if (!linkTo.isEmpty())
        QVERIFY(QFileInfo(dir.filePath(linkName)).isSymLink());
    // This covers the rows where the old file had to survive, by a refused question or a failed
    // write. Where existing equals saved, the new plan has rightly taken its place.
    if (!existing.isEmpty() && existing != saved) {
        QFile file(dir.filePath(existing));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
    // Opened by the place the plan should have reached, so for a link the file at its end is read
    // directly. This shows the file is a whole plan and not merely present.
    if (!saved.isEmpty()) {
        KeptWindow target;
        QVERIFY(target.start());
        target.chosenFile = dir.filePath(saved);
        target.ui.mnuOpenPlan->trigger();
        QVERIFY2(target.problems.isEmpty(), qPrintable(target.problems.join('\n')));
        QCOMPARE(visibleState(target), asOpened(source));
    }
}

void TestPlans::pastedOrDroppedTextOpensItsCode_data() {
    QTest::addColumn<QString>("how");  // "paste" or "drop"
    QTest::addColumn<QString>("text"); // CODE stands for the plan's code, SUMMARY for its text
    QTest::addRow("paste: a code below a note") << "paste"
                                                << "Here is my plan, try it:\n\nCODE\n";
    QTest::addRow("paste: in a chat line") << "paste"
                                           << "[20:14] <ana> my armsman: CODE";
    // Passes only if the text from Copy Plan Text carries the plan's code within it, which ties
    // that menu action to pasting.
    QTest::addRow("paste: a copied summary") << "paste"
                                             << "SUMMARY";
    // The code stands after the # here and in the query of the dropped link below, so both parts
    // of an address have to be searched.
    QTest::addRow("paste: a link") << "paste"
                                   << "https://example.org/planner/#CODE";
    QTest::addRow("drop: a text with a code") << "drop"
                                              << "my armsman: CODE";
    QTest::addRow("drop: a link") << "drop"
                                  << "https://example.org/?plan=CODE";
}

// A code is found wherever it stands in what is pasted or dropped, and opens its plan.
void TestPlans::pastedOrDroppedTextOpensItsCode() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    KeptWindow source;
    QVERIFY(source.start());
    WindowWalk walk(source, 31);
    for (int step = 0; step < 40; ++step)
        walk.step();
    QGuiApplication::clipboard()->clear();
    source.ui.mnuCopyPlanCode->trigger();
    const QString code = QGuiApplication::clipboard()->text();
    // Makes sure the walk ended on a plan that fits in a code; otherwise the rows would be testing
    // an empty text.
    QVERIFY(code.startsWith("PW1"));
    source.ui.mnuCopyPlanText->trigger();
    const QString summary = QGuiApplication::clipboard()->text();
    // CODE is filled in first, so nothing inside the inserted summary can be mistaken for that
    // placeholder.
    text.replace(QStringLiteral("CODE"), code).replace(QStringLiteral("SUMMARY"), summary);

    KeptWindow target;
    QVERIFY(target.start());
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(text);
        target.ui.mnuPastePlanCode->trigger();
    } else {
        QMimeData data;
        // A link is put in as an address, the form a browser gives to a dragged link, while other
        // text goes in as plain text.
        if (text.startsWith(QLatin1String("https:")))
            data.setUrls({QUrl(text)});
        else
            data.setText(text);
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The level box could accept a text for itself, so an accepted enter does not yet prove
        // much. The comparison at the end shows that the plan was opened and the text was not
        // simply inserted.
        QApplication::sendEvent(target.ui.txtLevel, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.ui.txtLevel, &drop);
    }
    QVERIFY2(target.problems.isEmpty(), qPrintable(target.problems.join('\n')));
    QCOMPARE(visibleState(target), asOpened(source));
}

// A web address or a text without a code is no plan: the window leaves it to the control it
// lands on and says nothing.
void TestPlans::droppedAddressIsNoPlanFile() {
    KeptWindow f;
    QVERIFY(f.start());
    const QStringList before = visibleState(f);
    for (const QUrl &url :
         {QUrl("https://example.org/plans/berserker.planwick"), QUrl("https://example.org/")}) {
        QMimeData data;
        data.setUrls({url});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.ui.Frame1, &enter);
        QVERIFY(!enter.isAccepted());
        // Asked directly as well, since a refused enter could also come from a frame that takes no
        // drops at all.
        QVERIFY(!PlanKeeper::holdsPlan(&data));
    }
    QMimeData words;
    // A bare number is something a user may well drag into the level box, so it must not be
    // claimed as a plan.
    words.setText(QStringLiteral("25"));
    QVERIFY(!PlanKeeper::holdsPlan(&words));
    QVERIFY(f.problems.isEmpty());
    QCOMPARE(visibleState(f), before);
}

// What the command line hands over: a file by its path, or a code.
void TestPlans::argumentOpensFileOrCode() {
    KeptWindow source;
    QVERIFY(source.start());
    WindowWalk walk(source, 99);
    for (int step = 0; step < 60; ++step)
        walk.step();
    const QString path = m_dir.filePath(QStringLiteral("argument.planwick"));
    source.chosenFile = path;
    source.ui.mnuSavePlanAs->trigger();
    source.ui.mnuCopyPlanCode->trigger();
    const QString code = QGuiApplication::clipboard()->text();
    // The last form has a space before the code and a line break after it, as can happen when it
    // is pasted into a command; both must be ignored.
    for (const QString &argument : {path, code, " " + code + "\n"}) {
        KeptWindow target;
        QVERIFY(target.start());
        // An empty result means the plan was opened; otherwise it would hold the reason for the
        // refusal.
        QCOMPARE(target.keeper()->openArgument(argument), QString());
        QCOMPARE(visibleState(target), asOpened(source));
    }
}

// A level text of the user's own too long for a code: the box says so and names the file.
void TestPlans::codeTooLongIsSaidSo() {
    KeptWindow f;
    QVERIFY(f.start());
    QTest::keyClicks(f.ui.txtLevel, QStringLiteral(" a very long level text"));
    // A known text, so the last check can tell that the failed copy left the clipboard alone and
    // did not empty it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    f.ui.mnuCopyPlanCode->trigger();
    QCOMPARE(f.problems.size(), 1);
    QVERIFY(f.problems.first().contains("file"));
    QCOMPARE(QGuiApplication::clipboard()->text(), "kept");
}

// The plan keys work from the level box, which keeps Ctrl+C for its own text.
void TestPlans::keysFromTheLevelBox() {
    KeptWindow f;
    QVERIFY(f.start());
    f.ui.txtLevel->setFocus();
    f.ui.txtLevel->selectAll();
    QTest::keyClick(f.ui.txtLevel, Qt::Key_C, Qt::ControlModifier);
    // A fresh window starts at level 5, so the plain shortcut must yield just the selected text
    // and no plan code.
    QCOMPARE(QGuiApplication::clipboard()->text(), "5");
    QTest::keyClick(f.ui.txtLevel, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("PW1"));
    // Moves the level from 5 to 10, so that pasting the code copied at level 5 has a visible
    // effect.
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    QCOMPARE(f.ui.txtLevel->text(), "10");
    // The click on the button may have taken the focus, and the paste key is to be tried from the
    // level box.
    f.ui.txtLevel->setFocus();
    QTest::keyClick(f.ui.txtLevel, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QVERIFY(f.problems.isEmpty());
}

// Supplies the program's main. The moc output is included after it because the Q_OBJECT class is
// defined in this source file and not in a header, and the generated code needs to see its
// definition.
PLANWICK_WIDGET_TEST_MAIN(TestPlans)
#include "tst_plans.moc"

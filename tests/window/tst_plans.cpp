#include "plankeeper.h"
#include "quietoffscreen.h"
#include "widgettestmain.h"
#include "windowfixture.h"
#include "windowwalk.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// What a window shows once the plan is opened into a fresh one: the points instead of a
// refusal caption still up, and on every frame the hint a class change and the toggles leave
// (the frames have none before the first).
QStringList asOpened(const WindowFixture &f) {
    QStringList state = shownPlan(f);
    for (std::size_t slot = 0; slot < f.ui.fraSkill.size(); ++slot) {
        const SkillLine *frame = f.ui.fraSkill[slot];
        if (!frame->toolTip().isEmpty())
            continue;
        const QString hint = frame->lblSkill->isEnabled() ? "Double click to omit skill"
                                                          : "Double click to activate skill";
        QString &line = state[state.size() - 8 + qsizetype(slot)];
        line.replace(QStringLiteral("tip \"\""), QStringLiteral("tip \"%1\"").arg(hint));
    }
    return state;
}

// A window whose plan keeper answers its dialogs and boxes without showing them.
struct KeptWindow : WindowFixture {
    QStringList problems;
    QString chosenFile;

    bool start() {
        if (!WindowFixture::start())
            return false;
        keeper()->setFileChooser([this](QWidget *, bool, const QString &) { return chosenFile; });
        keeper()->setProblemPresenter([this](QWidget *, const QString &title, const QString &text) {
            problems << title + ": " + text;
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
    void pastedOrDroppedTextOpensItsCode_data();
    void pastedOrDroppedTextOpensItsCode();
    void droppedAddressIsNoPlanFile();
    void argumentOpensFileOrCode();
    void codeTooLongIsSaidSo();
    void keysFromTheLevelBox();

private:
    QTemporaryDir m_dir;
};

void TestPlans::initTestCase() {
    installQuietMessageHandler();
}

void TestPlans::roundTripsOfARandomWalk_data() {
    QTest::addColumn<unsigned>("seed");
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
    QStringList steps;
    const QString path = m_dir.filePath(QStringLiteral("walk.planwick"));
    for (int step = 0; step < 480; ++step) {
        steps << walk.step();
        if (step % 8 != 0)
            continue;
        const QStringList expected = asOpened(source);

        QGuiApplication::clipboard()->clear();
        source.ui.mnuCopyPlanCode->trigger();
        const QString code = QGuiApplication::clipboard()->text();
        source.chosenFile = path;
        source.ui.mnuSavePlanAs->trigger();
        QVERIFY2(source.problems.isEmpty() || (code.isEmpty() && source.problems.size() == 1),
                 qPrintable(source.problems.join('\n')));
        source.problems.clear();

        for (bool fromFile : {false, true}) {
            if (!fromFile && code.isEmpty())
                continue;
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
    QTest::addRow("paste: damaged in a chat line") << "paste"
                                                   << "my armsman: PW1XsNQAZCcAAAAx4"
                                                   << "damaged";
    QTest::addRow("paste: two plans") << "paste"
                                      << "PW1XsNQAZCcAAAAx48 or PW1ADDUADgAAAAAAAAA4e0"
                                      << "more than one";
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
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(input.toUtf8());
    }
    QString problem;
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(input);
        f.ui.mnuPastePlanCode->trigger();
        QCOMPARE(f.problems.size(), 1);
        problem = f.problems.first();
    } else if (how == QLatin1String("open")) {
        f.chosenFile = path;
        f.ui.mnuOpenPlan->trigger();
        QCOMPARE(f.problems.size(), 1);
        problem = f.problems.first();
    } else {
        problem = f.keeper()->openArgument(input);
        QVERIFY(f.problems.isEmpty());
    }
    QVERIFY2(problem.contains(reason), qPrintable(problem));
    QCOMPARE(visibleState(f), before);
}

// A plan file dropped anywhere on the window opens, the level box included, which would
// otherwise take the file's name as its text.
void TestPlans::droppedFileOpens() {
    KeptWindow source;
    QVERIFY(source.start());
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
    data.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QDropEvent both(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enterBoth(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other.ui.Frame1, &enterBoth);
    QApplication::sendEvent(other.ui.Frame1, &both);
    QCOMPARE(other.problems.size(), 1);
    QCOMPARE(visibleState(other), before);
}

void TestPlans::pastedOrDroppedTextOpensItsCode_data() {
    QTest::addColumn<QString>("how");  // "paste" or "drop"
    QTest::addColumn<QString>("text"); // CODE stands for the plan's code, SUMMARY for its text
    QTest::addRow("paste: a code below a note") << "paste"
                                                << "Here is my plan, try it:\n\nCODE\n";
    QTest::addRow("paste: in a chat line") << "paste"
                                           << "[20:14] <ana> my armsman: CODE";
    QTest::addRow("paste: a copied summary") << "paste"
                                             << "SUMMARY";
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
    QVERIFY(code.startsWith("PW1"));
    source.ui.mnuCopyPlanText->trigger();
    const QString summary = QGuiApplication::clipboard()->text();
    text.replace(QStringLiteral("CODE"), code).replace(QStringLiteral("SUMMARY"), summary);

    KeptWindow target;
    QVERIFY(target.start());
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(text);
        target.ui.mnuPastePlanCode->trigger();
    } else {
        QMimeData data;
        if (text.startsWith(QLatin1String("https:")))
            data.setUrls({QUrl(text)});
        else
            data.setText(text);
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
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
        QVERIFY(!PlanKeeper::holdsPlan(&data));
    }
    QMimeData words;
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
    for (const QString &argument : {path, code, " " + code + "\n"}) {
        KeptWindow target;
        QVERIFY(target.start());
        QCOMPARE(target.keeper()->openArgument(argument), QString());
        QCOMPARE(visibleState(target), asOpened(source));
    }
}

// A level text of the user's own too long for a code: the box says so and names the file.
void TestPlans::codeTooLongIsSaidSo() {
    KeptWindow f;
    QVERIFY(f.start());
    QTest::keyClicks(f.ui.txtLevel, QStringLiteral(" a very long level text"));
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
    QCOMPARE(QGuiApplication::clipboard()->text(), "5");
    QTest::keyClick(f.ui.txtLevel, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("PW1"));
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    QCOMPARE(f.ui.txtLevel->text(), "10");
    f.ui.txtLevel->setFocus();
    QTest::keyClick(f.ui.txtLevel, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QVERIFY(f.problems.isEmpty());
}

PLANWICK_WIDGET_TEST_MAIN(TestPlans)
#include "tst_plans.moc"

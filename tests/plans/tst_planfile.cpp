#include "planfile.h"
#include "planfixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString text(const std::string &s) {
    return QString::fromStdString(s);
}

const char *Sample = R"({
    "format": "Planwick plan",
    "formatVersion": 1,
    "programVersion": "1.0.0",
    "realm": "Midgard",
    "class": "Berserker",
    "level": "20",
    "levelText": "20",
    "levelEntry": "locked",
    "points": 100,
    "lines": [
        {"name": "Left Axe", "value": 20, "omitted": false},
        {"name": "Parry", "value": 1, "omitted": true},
        {"name": "Swords", "value": 3, "omitted": false},
        {"name": "Axes", "value": 1, "omitted": false},
        {"name": "Hammers", "value": 1, "omitted": false}
    ]
})";

// The sample with one key's value replaced by a JSON text, or the key removed when empty.
QByteArray sampleWith(const QString &key, const QByteArray &json) {
    QJsonObject root = QJsonDocument::fromJson(Sample).object();
    if (json.isEmpty())
        root.remove(key);
    else
        root.insert(key, QJsonDocument::fromJson("[" + json + "]").array().at(0));
    return QJsonDocument(root).toJson();
}

} // namespace

class TestPlanFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() { fixtures::addGoodPlans(); }
    void roundTrip();
    void readsAsAPersonWrites();
    void unreachablePlansAreRefused_data() { fixtures::addUnreachablePlans(); }
    void unreachablePlansAreRefused();
    void badContents_data();
    void badContents();
    void badFiles_data();
    void badFiles();
    void failedWriteKeepsTheOldFile();

private:
    QTemporaryDir m_dir;
};

void TestPlanFile::roundTrip() {
    QFETCH(PlanSnapshot, plan);
    const QString path = m_dir.filePath(QStringLiteral("plan.planwick"));
    QCOMPARE(planfile::write(path, plan), QString());
    const plancode::Reading reading = planfile::read(path);
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
    // What a person reads: the class and the lines by name.
    const QJsonObject root = QJsonDocument::fromJson(planfile::contents(plan)).object();
    QCOMPARE(root.value("realm").toString(), text(std::string(realmName(plan.realm))));
    QCOMPARE(root.value("programVersion").toString(), QString(PLANWICK_VERSION));
}

void TestPlanFile::readsAsAPersonWrites() {
    const plancode::Reading reading = planfile::readContents(Sample);
    QVERIFY2(reading.plan, reading.problem.c_str());
    const PlanSnapshot &plan = *reading.plan;
    QCOMPARE(plan.realm, Realm::Midgard);
    QCOMPARE(plan.classPosition, 0);
    QCOMPARE(plan.plan.level, "20"_cy);
    QCOMPARE(plan.plan.points, 100);
    QVERIFY(!plan.plan.entryOpen);
    QCOMPARE(plan.plan.values[0], "20");
    QVERIFY(!plan.plan.active[1]);
    QCOMPARE(plan.plan.values[4], "3");
    QCOMPARE(plan.plan.tips[1], PlanView::FrameTip::Activate);
    QCOMPARE(plan.plan.tips[0], PlanView::FrameTip::Omit);
}

void TestPlanFile::unreachablePlansAreRefused() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(QString, reason);
    const plancode::Reading reading = planfile::readContents(planfile::contents(plan));
    QVERIFY(!reading.plan);
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

void TestPlanFile::badContents_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::addRow("empty") << QByteArray() << "not a plan file";
    QTest::addRow("malformed") << QByteArray(Sample).left(100) << "not a plan file";
    QTest::addRow("an array") << QByteArray("[1, 2]") << "not a plan file";
    QTest::addRow("another format") << sampleWith("format", "\"Notes\"") << "not a plan file";
    QTest::addRow("later version") << sampleWith("formatVersion", "2") << "newer Planwick";
    QTest::addRow("version 0") << sampleWith("formatVersion", "0") << "format version";
    QTest::addRow("version 1.5") << sampleWith("formatVersion", "1.5") << "format version";
    QTest::addRow("unknown realm") << sampleWith("realm", "\"Atlantis\"") << "not one of";
    QTest::addRow("realm in lower case") << sampleWith("realm", "\"midgard\"") << "not one of";
    QTest::addRow("class of another realm")
        << sampleWith("class", "\"Armsman\"") << "not a class of Midgard";
    QTest::addRow("level off the range") << sampleWith("level", "\"51\"") << "not one the planner";
    QTest::addRow("level not a level") << sampleWith("level", "\"twenty\"") << "not a level";
    QTest::addRow("level as a number") << sampleWith("level", "20") << "not a level";
    QTest::addRow("level with a zero") << sampleWith("level", "\"020\"") << "not a level";
    QTest::addRow("no level text") << sampleWith("levelText", "") << "no level text";
    QTest::addRow("entry neither") << sampleWith("levelEntry", "\"ajar\"") << "neither";
    QTest::addRow("negative points") << sampleWith("points", "-1") << "from 0 to";
    QTest::addRow("points a fraction") << sampleWith("points", "1.5") << "not a whole number";
    QTest::addRow("points as text") << sampleWith("points", "\"100\"") << "not a whole number";
    QTest::addRow("huge points") << sampleWith("points", "1e300") << "not a whole number";
    QTest::addRow("no lines") << sampleWith("lines", "") << "no list of lines";
    const auto lines = [](const QByteArray &list) { return sampleWith("lines", "[" + list + "]"); };
    const QByteArray rest = R"({"name": "Parry", "value": 1, "omitted": true},
        {"name": "Swords", "value": 3, "omitted": false},
        {"name": "Axes", "value": 1, "omitted": false},
        {"name": "Hammers", "value": 1, "omitted": false})";
    QTest::addRow("line left out") << lines(rest) << "leaves out the line \"Left Axe\"";
    QTest::addRow("line of another class")
        << lines(rest + R"(, {"name": "Left Axe", "value": 1, "omitted": false},
                 {"name": "Slashing", "value": 1, "omitted": false})")
        << "not a line of Berserker";
    QTest::addRow("line twice") << lines(rest +
                                         R"(, {"name": "Left Axe", "value": 1, "omitted": false},
                 {"name": "Axes", "value": 1, "omitted": false})")
                                << "twice";
    QTest::addRow("value above the cap")
        << lines(rest + R"(, {"name": "Left Axe", "value": 21, "omitted": false})")
        << "above what level 20 allows";
    QTest::addRow("value below 1")
        << lines(rest + R"(, {"name": "Left Axe", "value": 0, "omitted": false})")
        << "from 1 to 50";
    QTest::addRow("value a fraction")
        << lines(rest + R"(, {"name": "Left Axe", "value": 2.5, "omitted": false})")
        << "from 1 to 50";
    QTest::addRow("omitted not said")
        << lines(rest + R"(, {"name": "Left Axe", "value": 2})") << "whether Left Axe";
}

void TestPlanFile::badContents() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    const plancode::Reading reading = planfile::readContents(json);
    QVERIFY(!reading.plan);
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

void TestPlanFile::badFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    const QString huge = m_dir.filePath(QStringLiteral("huge.planwick"));
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64{100} * 1024 * 1024));
    file.close();
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.planwick"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString unreadable = m_dir.filePath(QStringLiteral("unreadable.planwick"));
    QFile locked(unreadable);
    QVERIFY(locked.open(QIODevice::WriteOnly));
    locked.write(Sample);
    locked.close();
    locked.setPermissions({});
    // Permissions do not stop root; a file whose reads fail does.
    if (::geteuid() == 0)
        unreadable = QStringLiteral("/proc/self/mem");
    QTest::addRow("no such file") << m_dir.filePath(QStringLiteral("none.planwick")) << "no file";
    QTest::addRow("a folder") << m_dir.path() << "is a folder";
    QTest::addRow("100 MB") << huge << "far larger";
    QTest::addRow("a pipe that never ends") << pipe << "not a plain file";
    QTest::addRow("unreadable") << unreadable << "cannot be read";
}

void TestPlanFile::badFiles() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const plancode::Reading reading = planfile::read(path);
    QVERIFY(!reading.plan);
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

// A write that fails half way (here: the file size limit, as a full disk would) says so and
// leaves the file that was there whole.
void TestPlanFile::failedWriteKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.planwick"));
    const PlanSnapshot old = fixtures::locked(Realm::Albion, 0, "20", 31, {7});
    QCOMPARE(planfile::write(path, old), QString());
    const QByteArray before = planfile::contents(old);

    rlimit limit{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 64;
    std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const QString error = planfile::write(path, fixtures::plan(Realm::Midgard, 3));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!error.isEmpty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    QVERIFY(
        !planfile::write(dir.filePath(QStringLiteral("no/such/folder.planwick")), old).isEmpty());
}

QTEST_GUILESS_MAIN(TestPlanFile)
#include "tst_planfile.moc"

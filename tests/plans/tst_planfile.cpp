/*
 * Checks the reading and writing of plan files: what is written must read back as the same plan,
 * kept files must match byte for byte, and damaged input must be refused with a message that names
 * the fault. Most tests come as a pair, where a data function lists rows of input and expected
 * result and a short body runs once for each row. Many inputs are one sample JSON text with a
 * single thing changed, so a refusal can be traced to that change. Good and unreachable plans come
 * from the shared fixtures. The tests that use real files mostly share one temporary folder, and
 * some of its entries are made unreadable on purpose and must stay so until the last row has run.
 */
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

// The layout matters as well as the values. Several rows cut this text at a byte count, replace
// exact pieces of it, or expect a message with a line and column counted from the opening brace,
// so "points" must stay on the tenth line of the JSON and "Left Axe" on the twelfth. Adding a key
// or changing the indent shifts those numbers.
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
    // Going through QJsonObject reorders the keys and lays the text out anew. Rows that expect a
    // position, a repeated key or an exact spelling of a number therefore edit the bytes of Sample
    // instead of calling this.
    QJsonObject root = QJsonDocument::fromJson(Sample).object();
    if (json.isEmpty())
        root.remove(key);
    else
        root.insert(key, QJsonDocument::fromJson("[" + json + "]").array().at(0));
    return QJsonDocument(root).toJson();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is called before its partner to fill the table of rows, and cleanupTestCase runs once after the
// last test, so these names are part of how the class works.
class TestPlanFile : public QObject {
    Q_OBJECT

private slots:
    // The fixtures name the columns, and QFETCH looks them up by name and type: "plan" here,
    // "plan" with "reason" for the unreachable plans, and "plan" with "milestones" for the plans
    // on a road.
    void roundTrip_data() { fixtures::addGoodPlans(); }
    void roundTrip();
    void readsAsAPersonWrites();
    void writesTheFirstFilesBytes_data();
    void writesTheFirstFilesBytes();
    void levelTextKeptWhole_data();
    void levelTextKeptWhole();
    void readsWhatTheFirstReaderRead_data();
    void readsWhatTheFirstReaderRead();
    void unreachablePlansAreRefused_data() { fixtures::addUnreachablePlans(); }
    void unreachablePlansAreRefused();
    void badContents_data();
    void badContents();
    void badFiles_data();
    void badFiles();
    void failedWriteKeepsTheOldFile();
    void levelTextStaysAsWritten_data();
    void levelTextStaysAsWritten();
    void arguments_data();
    void arguments();
    void roundTripWithMilestones_data() { fixtures::addPlansWithMilestones(); }
    void roundTripWithMilestones();
    void writesMilestonesAsKept();
    void milestonesInAFileOfTheFirstFormat();
    void badMilestones_data();
    void badMilestones();
    void cleanupTestCase();

private:
    // Shared by the tests and kept until the object is destroyed, so files made in a data function
    // are still there when its rows run. Each use needs a file name of its own, apart from the
    // round trips, which write over the same file for each row.
    QTemporaryDir m_dir;
};

// An empty string from write means success, and comparing with QString() prints the message when
// it fails. The JSON is then parsed with Qt rather than with planfile's own reader, so a mistake
// shared by writer and reader would still show in the realm and the program version.
void TestPlanFile::roundTrip() {
    QFETCH(PlanSnapshot, plan);
    const QString path = m_dir.filePath(QStringLiteral("plan.planwick"));
    QCOMPARE(planfile::write(path, plan), QString());
    const plancode::Reading reading = planfile::read(path);
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
    // What a person reads: the class and the lines by name.
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(planfile::contents(plan))).object();
    QCOMPARE(root.value("realm").toString(), text(std::string(realmName(plan.realm))));
    QCOMPARE(root.value("programVersion").toString(), QString(PLANWICK_VERSION));
}

// Lines are matched by name and not by their place in the file: Swords is the third entry of the
// sample but its value 3 lands at index 4. An omitted line, here Parry at index 1, is inactive and
// its tip offers to activate it, while Left Axe at index 0 offers to omit.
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

// Each "file" is the base name of a kept file, and "plan" must be built to match it exactly, since
// the comparison is by bytes.
void TestPlanFile::writesTheFirstFilesBytes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addRow("Berserker at 50")
        << "berserker-50"
        << fixtures::locked(Realm::Midgard, 0, "50", 3000, {50, 50, 0, 0, 44, 17, 12, 0});
    QTest::addRow("fresh Armsman") << "armsman-fresh" << fixtures::plan(Realm::Albion, 0);
    QTest::addRow("half level, a line omitted")
        << "half-level-omitted"
        << fixtures::omitting(fixtures::locked(Realm::Hibernia, 0, "45.5", 12, {45, 0, 0, 0}), 1);
    // The NUL is added as a separate char because a std::string made from a literal stops at the
    // first NUL, so "nul" would be lost if it were written inside the text.
    QTest::addRow("a level text of quotes, controls, accents and emoji")
        << "odd-level-text"
        << fixtures::withText(
               fixtures::locked(Realm::Albion, 1, "20", 31, {0, 0, 0, 0, 20, 12, 3, 0}),
               std::string("q\"uote\\back/slash \x01\x1f\x7f\t\n\r\b\f end \xc3\xb6\xe2\x82\xac "
                           "\xf0\x9f\x98\x80 \xef\xbb\xbf") +
                   '\0' + "nul");
}

// Files written before the writer left Qt Core's JSON: the same plan still gives the same
// bytes, so a plan saved again shows no change, and every face writes it alike.
void TestPlanFile::writesTheFirstFilesBytes() {
    QFETCH(QString, file);
    QFETCH(PlanSnapshot, plan);
    QFile kept(QStringLiteral(PLANWICK_PLAN_FILES "/") + file + QStringLiteral(".planwick"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The kept files say 1.0.0. Putting in the running version lets the comparison hold after the
    // program's version changes, while the other bytes must still match.
    const QByteArray first = kept.readAll().replace("\"programVersion\": \"1.0.0\"",
                                                    "\"programVersion\": \"" PLANWICK_VERSION "\"");
    QCOMPARE(QByteArray::fromStdString(planfile::contents(plan)), first);
    // An empty set of milestones must give the same bytes as none at all, so a plan without a road
    // stays in the first format.
    QCOMPARE(QByteArray::fromStdString(planfile::contents(plan, Milestones())), first);
    const plancode::Reading reading = planfile::readContents(first.toStdString());
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
    QVERIFY(reading.milestones.empty());
}

// Each row gives the text put into the plan and the bytes expected back, which differ where the
// input is not UTF-8. The byte order mark and the "5" after it are separate literals because a hex
// escape takes in every hex digit that follows, so "\xbf5" would be read as one escape.
void TestPlanFile::levelTextKeptWhole_data() {
    QTest::addColumn<QByteArray>("levelText");
    QTest::addColumn<QByteArray>("readBack");
    // Made by length, since a NUL inside a plain literal would end the text when it becomes a
    // QByteArray.
    const QByteArray nul(1, '\0');
    QTest::addRow("controls and a NUL") << "\x01" + nul + "\x7f\n"
                                        << "\x01" + nul + "\x7f\n";
    QTest::addRow("emoji") << QByteArray("\xf0\x9f\x98\x80") << QByteArray("\xf0\x9f\x98\x80");
    // Qt's writer and reader dropped this one character at the start of a text.
    QTest::addRow("a byte order mark first") << QByteArray("\xef\xbb\xbf"
                                                           "5")
                                             << QByteArray("\xef\xbb\xbf"
                                                           "5");
    QTest::addRow("bytes that are not UTF-8")
        << QByteArray("a\xff\xc3") << QByteArray("a\xef\xbf\xbd\xef\xbf\xbd");
}

// A level text goes through a file as it stands, bytes that are no text as U+FFFD each.
void TestPlanFile::levelTextKeptWhole() {
    QFETCH(QByteArray, levelText);
    QFETCH(QByteArray, readBack);
    const PlanSnapshot plan =
        fixtures::withText(fixtures::plan(Realm::Albion, 0), levelText.toStdString());
    const plancode::Reading reading = planfile::readContents(planfile::contents(plan));
    QVERIFY2(reading.plan, reading.problem.c_str());
    QCOMPARE(QByteArray::fromStdString(reading.plan->plan.levelText), readBack);
}

// These rows hold spellings that must keep opening. The number rows all come to a whole value, for
// example 0.1E+3 is 0.1 times 1000, so 100, and -0 gives 0.
void TestPlanFile::readsWhatTheFirstReaderRead_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("levelText");
    QTest::addColumn<int>("points");
    const QByteArray sample(Sample);
    // Replaces text in a copy of the sample, so the JSON reaches the reader exactly as spelled.
    // Parsing it with Qt first would already have resolved the escapes under test.
    const auto levelText = [&](const QByteArray &json) {
        return QByteArray(sample).replace("\"levelText\": \"20\"", "\"levelText\": " + json);
    };
    const auto points = [&](const QByteArray &json) {
        return QByteArray(sample).replace("\"points\": 100", "\"points\": " + json);
    };
    QTest::addRow("a byte order mark first") << "\xef\xbb\xbf" + sample << QByteArray("20") << 100;
    QTest::addRow("points as 1e2") << points("1e2") << QByteArray("20") << 100;
    QTest::addRow("points as 100.0") << points("100.0") << QByteArray("20") << 100;
    QTest::addRow("points as 0.1E+3") << points("0.1E+3") << QByteArray("20") << 100;
    QTest::addRow("points as -0") << points("-0") << QByteArray("20") << 0;
    QTest::addRow("an escaped pair")
        << levelText(R"("\ud83d\ude00")") << QByteArray("\xf0\x9f\x98\x80") << 100;
    // The escape takes exactly four hex digits, so the "b" after d800 is a letter of its own. The
    // lone half of the pair reads as a question mark, which gives "a?b".
    QTest::addRow("half a pair alone") << levelText(R"("a\ud800b")") << QByteArray("a?b") << 100;
    // An unknown escape loses its backslash and keeps its letter, so \q becomes q, while \/ is the
    // usual escape for a slash.
    QTest::addRow("an escape of no meaning") << levelText(R"("\q\/")") << QByteArray("q/") << 100;
    // The lengths are given because of the NUL: quote, tab, NUL and quote make 4 bytes in the
    // file, and tab and NUL make 2 in the text read back.
    QTest::addRow("a raw tab and NUL")
        << levelText(QByteArray("\"\t\0\"", 4)) << QByteArray("\t\0", 2) << 100;
    // The plan's own object counts as 1, the 1022 arrays follow, and the inner {} makes 1024, the
    // deepest nesting accepted. The row with 1023 arrays in badContents_data is one level past it.
    QTest::addRow("an unknown name nested 1024 deep, the plan counted")
        << QByteArray(sample).replace("\"points\"", "\"deep\": " + QByteArray(1022, '[') + "{}" +
                                                        QByteArray(1022, ']') + ", \"points\"")
        << QByteArray("20") << 100;
}

// Laxities of Qt's reader that a file may rely on.
void TestPlanFile::readsWhatTheFirstReaderRead() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, levelText);
    QFETCH(int, points);
    const plancode::Reading reading = planfile::readContents(json.toStdString());
    QVERIFY2(reading.plan, reading.problem.c_str());
    QCOMPARE(QByteArray::fromStdString(reading.plan->plan.levelText), levelText);
    QCOMPARE(reading.plan->plan.points, points);
}

// contents writes such a plan without complaint, so it is the reader that has to apply the
// planner's rules. This is also how a file edited by hand gets caught.
void TestPlanFile::unreachablePlansAreRefused() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(QString, reason);
    const plancode::Reading reading = planfile::readContents(planfile::contents(plan));
    QVERIFY(!reading.plan);
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

// The reason is a piece of the message and not the whole of it, so wording around it may change.
// Rows that give a line and column also fix how the reader counts positions.
void TestPlanFile::badContents_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::addRow("empty") << QByteArray() << "not a plan file";
    // The first 100 bytes end just after the colon that follows "realm", so the text stops where a
    // value should begin.
    QTest::addRow("malformed") << QByteArray(Sample).left(100) << "not a plan file";
    QTest::addRow("an array") << QByteArray("[1, 2]") << "not a plan file";
    QTest::addRow("another format") << sampleWith("format", "\"Notes\"") << "not a plan file";
    // Versions 1 and 2 are both read, so 3 is the first that must be called newer. Version 0 and
    // fractions are refused with a different message, as they are no versions at all.
    QTest::addRow("a version past the milestones'")
        << sampleWith("formatVersion", "3") << "newer Planwick (plan format 3)";
    QTest::addRow("version 0") << sampleWith("formatVersion", "0") << "format version";
    QTest::addRow("version 1.5") << sampleWith("formatVersion", "1.5") << "format version";
    QTest::addRow("unknown realm") << sampleWith("realm", "\"Atlantis\"") << "not one of";
    QTest::addRow("realm in lower case") << sampleWith("realm", "\"midgard\"") << "not one of";
    QTest::addRow("class of another realm")
        << sampleWith("class", "\"Armsman\"") << "not a class of Midgard";
    QTest::addRow("level off the range") << sampleWith("level", "\"51\"") << "not one the planner";
    QTest::addRow("level not a level") << sampleWith("level", "\"twenty\"") << "not a level";
    // The level is a string in the file, so the number 20 is refused even though its value is in
    // range. With one spelling for each level, "020", "05" and "20.50" are refused too.
    QTest::addRow("level as a number") << sampleWith("level", "20") << "not a level";
    QTest::addRow("level with a zero") << sampleWith("level", "\"020\"") << "not a level";
    QTest::addRow("level 05") << sampleWith("level", "\"05\"") << "not a level";
    QTest::addRow("level 20.50") << sampleWith("level", "\"20.50\"") << "not a level";
    QTest::addRow("not JSON at all") << QByteArray("hello there\n") << "begins with \"{\"";
    // The first 300 bytes end right after the word false in the Left Axe entry, before its closing
    // brace, which is why the message points at the twelfth line of the JSON.
    QTest::addRow("cut short") << QByteArray(Sample).left(300)
                               << "as if cut short (line 12, column";
    // The replacement hits both "level" and "levelText", since both end in "20" and a comma. The
    // reader stops at the first of them.
    QTest::addRow("a comma missing") << QByteArray(Sample).replace("\"20\",", "\"20\"")
                                     << "a \",\" between two entries, or a closing";
    QTest::addRow("a key twice") << QByteArray(Sample).replace("\"points\": 100",
                                                               "\"points\": 100, \"points\": 4000")
                                 << "gives \"points\" twice";
    QTest::addRow("a key twice, once escaped")
        << QByteArray(Sample).replace("\"points\": 100", "\"points\": 100, \"poin\\u0074s\": 4000")
        << "gives \"points\" twice";
    // A repeat is judged within one object: the name "value" occurs in every entry of the list and
    // is refused here because one entry gives it twice.
    QTest::addRow("a key twice in a line")
        << QByteArray(Sample).replace("\"value\": 20,", "\"value\": 20, \"value\": 1,")
        << "gives \"value\" twice in one place (line 12";
    QTest::addRow("no level text") << sampleWith("levelText", "") << "no level text";
    QTest::addRow("entry neither") << sampleWith("levelEntry", "\"ajar\"") << "neither";
    QTest::addRow("negative points") << sampleWith("points", "-1") << "from 0 to";
    QTest::addRow("points a fraction") << sampleWith("points", "1.5") << "not a whole number";
    QTest::addRow("points as text") << sampleWith("points", "\"100\"") << "not a whole number";
    // 1e300 fits a double but not an int, so it passes as a number and is refused as a count of
    // points. 1e400 further down does not even fit a double and fails earlier, with another
    // message.
    QTest::addRow("huge points") << sampleWith("points", "1e300") << "not a whole number";
    QTest::addRow("no lines") << sampleWith("lines", "") << "no list of lines";
    const auto lines = [](const QByteArray &list) { return sampleWith("lines", "[" + list + "]"); };
    // The sample's lines without Left Axe. Alone it tests a line left out, and the later rows add
    // Left Axe back so that the fault they name is the one the reader meets.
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
    // The sample's level is 20 and a line may not stand above its level here, so 21 is the first
    // value over the cap.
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

    const QByteArray sample(Sample);
    // Used instead of sampleWith where the spelling counts: 1e400 or +100 would not survive being
    // parsed and written again by Qt.
    const auto points = [&](const QByteArray &json) {
        return QByteArray(sample).replace("\"points\": 100", "\"points\": " + json);
    };
    const auto levelText = [&](const QByteArray &json) {
        return QByteArray(sample).replace("\"levelText\": \"20\"", "\"levelText\": " + json);
    };
    QTest::addRow("another object after the plan")
        << sample + "\n{}"
        << "more follows after the plan's closing \"}\" (line 19, column 1)";
    QTest::addRow("a word after the plan") << sample + "\nx"
                                           << "damaged: it ends before";
    QTest::addRow("a NUL after the plan") << sample + '\0' << "damaged: it ends before";
    // The length 9 is the NUL and the 8 characters of "points" with its quotes. The NUL sits in
    // column 5, after four blanks, and the message names column 6.
    QTest::addRow("a NUL between entries")
        << QByteArray(sample).replace("\"points\"", QByteArray("\0\"points\"", 9))
        << "is missing (line 10, column 6)";
    // With a NUL inside, the name is no longer "points". It is passed over as an unknown name, and
    // the refusal comes from the points being absent.
    QTest::addRow("a NUL in a name")
        << QByteArray(sample).replace("\"points\"", QByteArray("\"poi\0nts\"", 9))
        << "points are not a whole number";
    // One mark at the start is accepted, as readsWhatTheFirstReaderRead_data shows, and a second
    // one counts as content before the brace.
    QTest::addRow("two byte order marks")
        << "\xef\xbb\xbf\xef\xbb\xbf" + sample << "begins with \"{\"";
    // The plan, 1023 arrays and the inner {} make 1025, one past the limit. The first "[" is in
    // column 13 and the inner "{" in column 1036, so the column reported is the one after it.
    QTest::addRow("nested 1025 deep, the plan counted")
        << QByteArray(sample).replace("\"points\"", "\"deep\": " + QByteArray(1023, '[') + "{}" +
                                                        QByteArray(1023, ']') + ", \"points\"")
        << "nested far deeper than any plan file (line 10, column 1037)";
    QTest::addRow("points past a double") << points("1e400") << "a number is mistyped";
    // Rounding would turn this into 0, a valid count of points, so a number too small for a double
    // has to be refused and not rounded.
    QTest::addRow("points below a double") << points("1e-400") << "a number is mistyped";
    QTest::addRow("points past an int") << points("99999999999999999999") << "not a whole number";
    // As a double this is exactly 100, because neighbouring doubles near 100 lie about 1.4e-14
    // apart. The reader has to judge the digits as written, while 100.0 is still accepted.
    QTest::addRow("points a fraction of a fraction")
        << points("100.00000000000000001") << "not a whole number";
    QTest::addRow("points with a bare sign") << points("+100") << "a number is mistyped";
    QTest::addRow("version a fraction")
        << sampleWith("formatVersion", "1.0000001") << "format version";
    // C0 AF is a slash spread over two bytes, which UTF-8 forbids. The column is that of the first
    // wrong byte: four blanks, the 11 characters of the quoted name, a colon, a blank and the
    // opening quote come before column 19.
    QTest::addRow("overlong UTF-8")
        << levelText("\"\xc0\xaf\"") << "not UTF-8 text (line 8, column 19)";
    QTest::addRow("a surrogate in UTF-8") << levelText("\"\xed\xa0\x80\"") << "not UTF-8 text";
    // E2 82 begins a character of three bytes, and the blank after it cannot be the third.
    QTest::addRow("a character cut") << levelText("\"\xe2\x82 \"") << "not UTF-8 text";
    QTest::addRow("an escape cut") << levelText(R"("\u12")") << "starts no known escape";
    QTest::addRow("a key twice, as a pair once")
        << QByteArray(sample).replace(
               "\"points\": 100", "\"\xf0\x9f\x98\x80\": 1, \"\\ud83d\\ude00\": 2, \"points\": 100")
        << "gives \"\xf0\x9f\x98\x80\" twice in one place (line 10, column 14)";
    // Keeps the text up to and including 100, so the input ends where another digit could still
    // follow and the object is still open.
    QTest::addRow("a number at the very end")
        << sample.left(sample.indexOf("100") + 3) << "as if cut short (line 10, column";
}

void TestPlanFile::badContents() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    const plancode::Reading reading = planfile::readContents(json.toStdString());
    QVERIFY(!reading.plan);
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

// Makes the files that the rows point to, then lists the rows. QVERIFY and QCOMPARE return from
// the function on failure, so no rows are added after a setup step that went wrong.
void TestPlanFile::badFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    const QString huge = m_dir.filePath(QStringLiteral("huge.planwick"));
    QFile file(huge);
    // resize sets the length without writing 100 MB of data.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64{100} * 1024 * 1024));
    file.close();
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.planwick"));
    // Opening a pipe for reading waits for a writer, and none comes here. The reader must look at
    // the kind of file before it opens it, or this row would hang.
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
    // The name is spelled out instead of using the variable, which points elsewhere when run as
    // root. A plain file stands where a folder is needed, so the path cannot be followed.
    QTest::addRow("a path through a file")
        << m_dir.filePath(QStringLiteral("unreadable.planwick/plan.planwick"))
        << "a part of its path";
    const QString named = m_dir.filePath(QStringLiteral("named.planwick"));
    QFile damaged(named);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(Sample).left(200));
    damaged.close();
    QTest::addRow("damaged, named") << named << "Planwick cannot open \"" + named + "\". The file";
    // Root enters every folder, so only a user sees these refusals.
    if (::geteuid() != 0) {
        // The file is written before the permissions are taken away, since nothing can be created
        // in the folder afterwards. The folder stays closed while the rows run, and
        // cleanupTestCase opens it again.
        const QString closed = m_dir.filePath(QStringLiteral("closed"));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("closed")));
        QFile inside(closed + QStringLiteral("/plan.planwick"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write(Sample);
        inside.close();
        QFile(closed).setPermissions({});
        QTest::addRow("in a folder one may not enter")
            << closed + QStringLiteral("/plan.planwick") << "no permission to enter the folder";
        QTest::addRow("unreadable, said why")
            << m_dir.filePath(QStringLiteral("unreadable.planwick")) << "no permission to read it";
    }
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
    // A folder of its own, because the test ends by counting the files in it and m_dir holds those
    // of other tests.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.planwick"));
    const PlanSnapshot old = fixtures::locked(Realm::Albion, 0, "20", 31, {7});
    QCOMPARE(planfile::write(path, old), QString());
    const QByteArray before = QByteArray::fromStdString(planfile::contents(old));

    rlimit limit{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    // Only the soft limit is lowered, so an ordinary user may raise it again afterwards. 64 bytes
    // are less than any plan file needs: the format, its version and the program's version alone
    // take more.
    limit.rlim_cur = 64;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that planfile can report.
    std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and the limit restored before anything is checked, since a failed check
    // returns at once and would leave the limit on for the tests that follow.
    const QString error = planfile::write(path, fixtures::plan(Realm::Midgard, 3));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!error.isEmpty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Hidden files are counted too, so a temporary file left behind by the failed write would
    // show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A missing folder is reported as an error.
    QVERIFY(
        !planfile::write(dir.filePath(QStringLiteral("no/such/folder.planwick")), old).isEmpty());
}

// A plan file keeps the milestones whole, in a file of the second format.
void TestPlanFile::roundTripWithMilestones() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(Milestones, milestones);
    const QString path = m_dir.filePath(QStringLiteral("road.planwick"));
    QCOMPARE(planfile::write(path, plan, milestones), QString());
    const plancode::Reading reading = planfile::read(path);
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
    QVERIFY(reading.milestones == milestones);
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(planfile::contents(plan, milestones)))
            .object();
    // The version number rises to 2 only because there are milestones; the plan alone is still
    // written as the first format.
    QCOMPARE(root.value("formatVersion").toInt(), 2);
    QCOMPARE(root.value("milestones").toArray().size(), milestones.size());
}

// The second format's layout, kept: a plan of Skald at 20 and Berserker at 30 on the road to a
// Berserker at 40, its level text holding a quote. The milestones are plans as the file's own
// plan is written, without the file's own names, in level order.
void TestPlanFile::writesMilestonesAsKept() {
    PlanSnapshot plan = fixtures::locked(Realm::Midgard, 0, "40", 12, {20, 5, 0, 0, 7});
    // Set after the plan is built, so the level stays 40 while the text of the level box differs
    // from it. The quote has to be escaped in the file.
    plan.plan.levelText = "4\"0";
    // The plan at 30 is handed over before the one at 20, so the kept file also shows that the
    // order written follows the levels.
    const Milestones milestones =
        fixtures::milestonesOf({fixtures::locked(Realm::Midgard, 0, "30", 99, {10, 5, 0, 0, 7}),
                                fixtures::locked(Realm::Midgard, 6, "20", 40, {10, 5, 0, 0, 3})});
    QFile kept(QStringLiteral(PLANWICK_PLAN_FILES "/road-skald-berserker.planwick"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll().replace("\"programVersion\": \"1.0.0\"",
                                                    "\"programVersion\": \"" PLANWICK_VERSION "\"");
    QCOMPARE(QByteArray::fromStdString(planfile::contents(plan, milestones)), bytes);
    const plancode::Reading reading = planfile::readContents(bytes.toStdString());
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == plan);
    QVERIFY(reading.milestones == milestones);
}

// A file of the first format opens as it always did, the plan alone, whatever else it holds:
// milestones are read only from a file that says it is of the second.
void TestPlanFile::milestonesInAFileOfTheFirstFormat() {
    QJsonObject root = QJsonDocument::fromJson(Sample).object();
    // The added list would be read in a file of the second format. Here it must change nothing, so
    // the result is compared with that of the plain sample.
    root.insert("milestones", QJsonArray{QJsonDocument::fromJson(Sample).object()});
    const plancode::Reading reading =
        planfile::readContents(QJsonDocument(root).toJson().toStdString());
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(reading.milestones.empty());
    QVERIFY(*reading.plan == *planfile::readContents(Sample).plan);
}

void TestPlanFile::badMilestones_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    const QJsonObject plan = QJsonDocument::fromJson(Sample).object();
    // A milestone above the sample's level 20, valid on its own. The rows spoil one thing in it at
    // a time.
    QJsonObject at30 = plan;
    at30.insert("level", "30");
    at30.insert("levelText", "30");
    // The sample as a file of the second format with these milestones, or none when null.
    const auto road = [&plan](const QJsonValue &milestones) {
        QJsonObject root = plan;
        root.insert("formatVersion", 2);
        if (!milestones.isNull())
            root.insert("milestones", milestones);
        return QJsonDocument(root).toJson();
    };
    // The object is taken by value, so at30 itself stays unchanged for the next row. An undefined
    // value means that the key is removed.
    const auto with = [](QJsonObject object, const QString &key, const QJsonValue &value) {
        if (value.isUndefined())
            object.remove(key);
        else
            object.insert(key, value);
        return object;
    };
    QTest::addRow("no list of milestones") << road(QJsonValue()) << "no list of milestones";
    QTest::addRow("milestones not a list") << road(QJsonObject()) << "no list of milestones";
    // Milestones are counted from 1 in messages, so the bare number 20 after one good plan is
    // milestone 2.
    QTest::addRow("a milestone not a plan")
        << road(QJsonArray{at30, 20}) << "Milestone 2 of the plan: it is not a plan.";
    QTest::addRow("a milestone of no realm") << road(QJsonArray{with(at30, "realm", "Atlantis")})
                                             << "Milestone 1 of the plan: The realm";
    QTest::addRow("a milestone of another realm's class")
        << road(QJsonArray{with(at30, "class", "Armsman")}) << "not a class of Midgard";
    QTest::addRow("a milestone without its level")
        << road(QJsonArray{with(at30, "level", QJsonValue::Undefined)}) << "not a level";
    QTest::addRow("a milestone without a line")
        << road(QJsonArray{with(at30, "lines", QJsonArray{})}) << "leaves out the line";
    // Left Axe is still at 20 in this copy, which level 10 does not allow. The level text still
    // says 30, and it plays no part in the check.
    QTest::addRow("a milestone the rules cannot reach")
        << road(QJsonArray{with(at30, "level", "10")})
        << "Milestone 1 of the plan: Left Axe stands at 20, above what level 10 allows";
    // The two differ in their points, so they are no exact copies, and the shared level is enough
    // for the refusal.
    QTest::addRow("two milestones at one level")
        << road(QJsonArray{at30, with(at30, "points", 7)}) << "two milestones at level 30";
    // The milestone stands at 30, so the replacement touches the file's own plan alone. A good
    // milestone does not make up for a plan that breaks the rules.
    QTest::addRow("the plan on screen the rules cannot reach")
        << road(QJsonArray{at30}).replace("\"level\": \"20\"", "\"level\": \"10\"")
        << "above what level 10 allows";
}

// A damaged milestone refuses the whole file, saying which one and why; the plan on screen stays.
void TestPlanFile::badMilestones() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    const plancode::Reading reading = planfile::readContents(json.toStdString());
    QVERIFY(!reading.plan);
    // A refusal hands back no milestones either, even when the ones before the damaged one were
    // good.
    QVERIFY(reading.milestones.empty());
    QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
}

// The folder closed to its own user would stay behind.
void TestPlanFile::cleanupTestCase() {
    // Removing a folder's contents takes the right to list, change and enter it, hence the three
    // permissions. When run as root the folder was never made, and the failed call is ignored.
    QFile(m_dir.filePath(QStringLiteral("closed")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestPlanFile::levelTextStaysAsWritten_data() {
    QTest::addColumn<QString>("levelText");
    QTest::addRow("05") << "05";
    QTest::addRow("20.50") << "20.50";
    QTest::addRow("blanks") << " 20 ";
}

// The level is written one way only (see badContents), while the level box's text is kept as
// the user left it, other ways of writing a level included.
void TestPlanFile::levelTextStaysAsWritten() {
    QFETCH(QString, levelText);
    const plancode::Reading reading = planfile::readContents(
        sampleWith("levelText", "\"" + levelText.toUtf8() + "\"").toStdString());
    QVERIFY2(reading.plan, reading.problem.c_str());
    QCOMPARE(text(reading.plan->plan.levelText), levelText);
    QCOMPARE(reading.plan->plan.level, "20"_cy);
}

// Either "opens" or "reason" is filled in each row, and an empty "opens" tells the test to expect
// a refusal.
void TestPlanFile::arguments_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("file"); // written under the argument's name when given
    QTest::addColumn<QString>("opens");   // the code of the plan that opens, or empty
    QTest::addColumn<QString>("reason");
    const QString code = QStringLiteral("PW1XsNQAZCcAAAAx48");
    const QString armsman = text(*plancode::write(fixtures::plan(Realm::Albion, 0)));
    QTest::addRow("a code") << code << QByteArray() << code << "";
    QTest::addRow("a code in a chat line") << "my armsman: " + code << QByteArray() << code << "";
    QTest::addRow("a summary's last line") << "Plan code: " + code << QByteArray() << code << "";
    QTest::addRow("a link") << "https://example.org/planner/#" + code << QByteArray() << code << "";
    // The argument is both a readable code and the name of an existing file. The expected plan is
    // the one inside the file.
    QTest::addRow("a file named like a code")
        << code << QByteArray::fromStdString(planfile::contents(fixtures::plan(Realm::Albion, 0)))
        << armsman << "";
    // Without its last character the text is still recognised as a code, so the message must say
    // it is damaged and not that it is no code.
    QTest::addRow("a damaged code") << code.chopped(1) << QByteArray() << ""
                                    << "damaged";
    QTest::addRow("a damaged code in a link")
        << "https://example.org/planner/#" + code.chopped(1) << QByteArray() << ""
        << "damaged";
    // The path begins with PW, as the codes here do, yet the answer must be about the missing file
    // and not about a damaged code.
    QTest::addRow("a path that holds a word like a code")
        << "PWplans/gone.planwick" << QByteArray() << ""
        << "There is no file \"PWplans/gone.planwick\".";
    QTest::addRow("a word") << "hello" << QByteArray() << ""
                            << "not a plan code either";
    QTest::addRow("a missing file") << "gone.planwick" << QByteArray() << ""
                                    << "There is no file \"gone.planwick\".";
}

// A PLAN given to the program: a file of that name first, then a code wherever it stands.
void TestPlanFile::arguments() {
    QFETCH(QString, argument);
    QFETCH(QByteArray, file);
    QFETCH(QString, opens);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // Arguments such as "gone.planwick" are relative, so the test works from an empty folder of
    // its own, where a file exists only if the row puts it there.
    QVERIFY(QDir::setCurrent(dir.path()));
    if (!file.isEmpty()) {
        // The block ends before the argument is read, which closes the file and so brings its
        // bytes to disk.
        QFile kept(argument);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write(file);
    }
    const plancode::Reading reading = planfile::readArgument(argument);
    // Goes back before the checks, which may return early, and before the temporary folder is
    // removed at the end of the function.
    QDir::setCurrent(before);
    if (opens.isEmpty()) {
        QVERIFY(!reading.plan);
        QVERIFY2(text(reading.problem).contains(reason), reading.problem.c_str());
        return;
    }
    QVERIFY2(reading.plan, reading.problem.c_str());
    QVERIFY(*reading.plan == *plancode::read(opens.toStdString()).plan);
}

// Runs the tests with a core application, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPlanFile)
#include "tst_planfile.moc"

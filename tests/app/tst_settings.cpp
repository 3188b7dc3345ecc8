/*
 * Checks how settings are read: the address of the guide pages, the texts shown with them, and the
 * messages on stderr when a value or a file cannot be used. Before a test runs, QSettings is
 * pointed at two fresh temporary folders, one for the user and one for the system, so the settings
 * of whoever runs the tests play no part. A test writes ini files there, starts a StderrCapture if
 * it looks at messages, and only then calls readSettings(). The table of addresses needs no file,
 * since it goes straight to checkedGuideBase().
 */
#include "guidesettings.h"
#include "settings.h"
#include "stderrcapture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void guideBase_data();
    void guideBase();
    void noFileGivesTheBuiltInGuide();
    void userFileComesBeforeTheSystemFile();
    void badGuideBaseIsReportedAndReplaced();
    void pathsOnStderrCarryNoControlCharacters();
    void siteAddressDefaultsToTheGuideBase();
    void textsAreTakenAsTheyStand();
    void unusableFilesAreNamedAndIgnored_data();
    void unusableFilesAreNamedAndIgnored();

private:
    void write(const QString &root, const QByteArray &contents);

    // Held by pointer so that init() can replace them; dropping a QTemporaryDir deletes its folder
    // with whatever the previous test left in it.
    std::unique_ptr<QTemporaryDir> m_user;
    std::unique_ptr<QTemporaryDir> m_system;
};

// Qt Test calls this before each test function and again before each data row, so no row sees a
// file written by another. setPath() does not affect QSettings objects that already exist, so it
// has to come before readSettings().
void TestSettings::init() {
    m_user = std::make_unique<QTemporaryDir>();
    m_system = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_user->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_system->path());
}

// Repeated writes for the same root replace the file. A failed QVERIFY returns from write() alone,
// so the calling test goes on, though it already counts as failed.
void TestSettings::write(const QString &root, const QByteArray &contents) {
    QDir(root).mkpath(QStringLiteral("Planwick"));
    QFile file(root + QStringLiteral("/Planwick/Planwick.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

void TestSettings::guideBase_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("base"); // empty: the built-in guide, with a problem reported
    QTest::addRow("http") << "http://guide.example/"
                          << "http://guide.example/";
    // An accepted base ends in a slash, so /site becomes /site/; a base that already ends in one
    // comes back unchanged.
    QTest::addRow("slash added") << "https://guide.example/site"
                                 << "https://guide.example/site/";
    QTest::addRow("file") << "file:///srv/guide"
                          << "file:///srv/guide/";
    QTest::addRow("built-in") << "planwick://guide/"
                              << "planwick://guide/";
    QTest::addRow("port") << "http://127.0.0.1:8080/g/"
                          << "http://127.0.0.1:8080/g/";
    QTest::addRow("other scheme") << "ftp://guide.example/"
                                  << "";
    QTest::addRow("relative") << "guide.example/pages/"
                              << "";
    QTest::addRow("script") << "javascript:alert(1)"
                            << "";
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("no host") << "http:///pages/"
                             << "";
    // A page path appended here would land in the query after p= instead of naming a page. A
    // fragment does similar harm, as the part after # is not sent to the server.
    QTest::addRow("query would swallow the page path") << "http://guide.example/?p="
                                                       << "";
    QTest::addRow("fragment") << "http://guide.example/#"
                              << "";
    QTest::addRow("blank inside") << "http://guide example/"
                                  << "";
}

void TestSettings::guideBase() {
    QFETCH(QString, value);
    QFETCH(QString, base);
    QString problem;
    const QString got = checkedGuideBase(value, &problem);
    // An empty expected base stands for a refused value: the problem must then name the key.
    // Accepted rows check that the problem stays empty, which matters for the built-in row, where
    // the returned address alone could not tell acceptance from replacement.
    if (base.isEmpty()) {
        QCOMPARE(got, guide::BuiltInBase);
        QVERIFY(problem.contains("GuideBase"));
    } else {
        QCOMPARE(got, base);
        QVERIFY(problem.isEmpty());
    }
}

void TestSettings::noFileGivesTheBuiltInGuide() {
    StderrCapture err;
    const Settings s = readSettings();
    QCOMPARE(s.guideBase, guide::BuiltInBase);
    QVERIFY(!s.texts.siteAddress.isEmpty());
    QVERIFY(!s.texts.siteNotice.isEmpty());
    QVERIFY(!s.texts.authorName.isEmpty());
    QVERIFY(!s.texts.authorMail.isEmpty());
    QVERIFY(err.text().isEmpty());
    // Reading never writes.
    QVERIFY(QDir(m_user->path()).isEmpty());
}

void TestSettings::userFileComesBeforeTheSystemFile() {
    write(m_system->path(), "GuideBase=http://system.example/\nAuthorName=System\n");
    QCOMPARE(readSettings().guideBase, "http://system.example/");
    // The fallback works key by key: this file sets only GuideBase, so AuthorName still comes from
    // the system file.
    write(m_user->path(), "GuideBase=http://user.example\n");
    const Settings s = readSettings();
    QCOMPARE(s.guideBase, "http://user.example/");
    QCOMPARE(s.texts.authorName, "System");
}

void TestSettings::badGuideBaseIsReportedAndReplaced() {
    write(m_user->path(), "GuideBase=gopher://old.example/\n");
    StderrCapture err;
    const Settings s = readSettings();
    const QByteArray message = err.text();
    QCOMPARE(s.guideBase, guide::BuiltInBase);
    QCOMPARE(message.count('\n'), 1);
    QVERIFY(message.contains("Planwick/Planwick.ini"));
    QVERIFY(message.contains("GuideBase"));
}

// A folder name is outside text like any other: an escape in it reaches the terminal as a
// visible escape, not as a command.
void TestSettings::pathsOnStderrCarryNoControlCharacters() {
    // ESC ]0; up to BEL is the terminal sequence that sets the window title, so printing this
    // folder name raw would carry it out.
    const QString folder = m_user->filePath(QStringLiteral("home\x1b]0;owned\x07"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    write(folder, "GuideBase=gopher://old.example/\n");
    StderrCapture err;
    readSettings();
    const QByteArray message = err.text();
    QVERIFY(message.contains("home\\x1b]0;owned\\x07/Planwick/Planwick.ini"));
    QVERIFY(!message.contains('\x1b'));
    QVERIFY(!message.contains('\x07'));
}

// Without SiteAddress the site box's first line is the guide's own address.
void TestSettings::siteAddressDefaultsToTheGuideBase() {
    write(m_user->path(), "GuideBase=https://guide.example/classes\n");
    const Settings s = readSettings();
    QCOMPARE(s.texts.siteAddress, "https://guide.example/classes/");
    QCOMPARE(s.texts.siteNotice, "Guide pages made by Planwick from its own class tables.");
}

void TestSettings::textsAreTakenAsTheyStand() {
    // The ini format of QSettings splits an unquoted value at commas. The quoted SiteNotice is
    // therefore one text, while AuthorMail is read as a list of two and must still come back as
    // "a, b".
    write(m_user->path(), "SiteNotice=\"Copyright 2026, the guide's writers\"\n"
                          "AuthorName=<b>x</b>\nAuthorMail=a, b\n");
    const Settings s = readSettings();
    QCOMPARE(s.texts.siteNotice, "Copyright 2026, the guide's writers");
    QCOMPARE(s.texts.authorName, "<b>x</b>");
    QCOMPARE(s.texts.authorMail, "a, b");
}

void TestSettings::unusableFilesAreNamedAndIgnored_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addRow("a pipe") << "fifo"
                            << "not a plain file";
    QTest::addRow("a link to a pipe") << "link to fifo"
                                      << "not a plain file";
    QTest::addRow("a folder") << "folder"
                              << "folder";
    QTest::addRow("unreadable") << "unreadable"
                                << "cannot be read";
    QTest::addRow("huge") << "huge"
                          << "far larger";
}

// A user settings file that cannot be one is named on stderr with the reason, at once, and
// the system file still counts.
void TestSettings::unusableFilesAreNamedAndIgnored() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Permission bits do not stop root, so this row could not bring about its error.
    if (kind == QLatin1String("unreadable") && geteuid() == 0)
        QSKIP("root reads any file");
    write(m_system->path(), "AuthorName=System\n");
    QDir(m_user->path()).mkpath(QStringLiteral("Planwick"));
    const QString path = m_user->path() + QStringLiteral("/Planwick/Planwick.ini");
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("link to fifo")) {
        // The pipe lies outside the Planwick folder; the message must name the ini path, not the
        // target of the link.
        const QByteArray pipe = QFile::encodeName(m_user->filePath(QStringLiteral("pipe")));
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        QVERIFY(QFile::link(m_user->filePath(QStringLiteral("pipe")), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        // Both remaining kinds start from a valid AuthorName=User, so a reader that used the file
        // anyway would return User where the test expects System. The huge one is the same text
        // stretched to 8 MiB.
        write(m_user->path(), "AuthorName=User\n");
        QFile file(path);
        if (kind == QLatin1String("unreadable"))
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        else
            QVERIFY(file.resize(qint64{8} * 1024 * 1024));
    }

    StderrCapture err;
    // Opening a pipe for reading blocks until a writer opens it. Reading on a second thread lets
    // the test notice that after 20 seconds instead of hanging.
    auto reading = std::async(std::launch::async, [] { return readSettings(); });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Whatever waits on the pipe gets its end of file, so that the test can end.
        const int writer = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open fails at once when nobody is reading, so writer may be
        // negative. The reader has to be released before QFAIL returns, because the future from
        // std::async waits for its thread when it is destroyed.
        if (writer >= 0)
            ::close(writer);
        reading.wait();
        QFAIL("reading the settings waited on the file");
    }
    const Settings s = reading.get();
    const QByteArray message = err.text();
    QCOMPARE(s.guideBase, guide::BuiltInBase);
    QCOMPARE(s.texts.authorName, "System");
    QCOMPARE(message.count('\n'), 1);
    QVERIFY2(message.contains(native) && message.contains(reason.toUtf8()), message.constData());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"

#include "guidesettings.h"
#include "settings.h"
#include "stderrcapture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void guideBase_data();
    void guideBase();
    void noFileGivesTheBuiltInGuide();
    void userFileComesBeforeTheSystemFile();
    void badGuideBaseIsReportedAndReplaced();
    void siteAddressDefaultsToTheGuideBase();
    void textsAreTakenAsTheyStand();

private:
    void write(const QString &root, const QByteArray &contents);

    std::unique_ptr<QTemporaryDir> m_user;
    std::unique_ptr<QTemporaryDir> m_system;
};

void TestSettings::init() {
    m_user = std::make_unique<QTemporaryDir>();
    m_system = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_user->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_system->path());
}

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

// Without SiteAddress the site box's first line is the guide's own address.
void TestSettings::siteAddressDefaultsToTheGuideBase() {
    write(m_user->path(), "GuideBase=https://guide.example/classes\n");
    const Settings s = readSettings();
    QCOMPARE(s.texts.siteAddress, "https://guide.example/classes/");
    QCOMPARE(s.texts.siteNotice, "Guide pages made by Planwick from its own class tables.");
}

void TestSettings::textsAreTakenAsTheyStand() {
    write(m_user->path(), "SiteNotice=\"Copyright 2026, the guide's writers\"\n"
                          "AuthorName=<b>x</b>\nAuthorMail=a, b\n");
    const Settings s = readSettings();
    QCOMPARE(s.texts.siteNotice, "Copyright 2026, the guide's writers");
    QCOMPARE(s.texts.authorName, "<b>x</b>");
    QCOMPARE(s.texts.authorMail, "a, b");
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"

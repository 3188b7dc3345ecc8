#include "processsetup.h"

#include <QTest>

#include <unistd.h>

// The browser runs without its sandbox for root alone, which the engine demands; everyone else
// keeps it. The flag joins whatever flags are already set, once.
class TestProcessSetup : public QObject {
    Q_OBJECT

private slots:
    void sandboxFlag_data();
    void sandboxFlag();
    void browserPicturesInSoftware_data();
    void browserPicturesInSoftware();
};

void TestProcessSetup::sandboxFlag_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("asRoot");
    QTest::addRow("none") << QByteArray() << QByteArray("--no-sandbox");
    QTest::addRow("others kept") << QByteArray("--disable-gpu")
                                 << QByteArray("--disable-gpu --no-sandbox");
    QTest::addRow("not twice") << QByteArray("--no-sandbox") << QByteArray("--no-sandbox");
}

void TestProcessSetup::sandboxFlag() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, asRoot);
    if (before.isEmpty())
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    else
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", before);
    processsetup::allowBrowserAsRoot();
    processsetup::allowBrowserAsRoot();
    QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), geteuid() == 0 ? asRoot : before);
}

// The browser's pictures are composed in software, unless the user chose a backend of their own.
void TestProcessSetup::browserPicturesInSoftware_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("backend");
    QTest::addRow("no choice") << QByteArray() << QByteArray() << QByteArray("software");
    QTest::addRow("Qt Quick's backend chosen")
        << QByteArray("QT_QUICK_BACKEND") << QByteArray("rhi") << QByteArray("rhi");
    QTest::addRow("a graphics API chosen")
        << QByteArray("QSG_RHI_BACKEND") << QByteArray("opengl") << QByteArray();
}

void TestProcessSetup::browserPicturesInSoftware() {
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, backend);
    qunsetenv("QT_QUICK_BACKEND");
    qunsetenv("QSG_RHI_BACKEND");
    if (!variable.isEmpty())
        qputenv(variable.constData(), value);
    processsetup::prepareForBrowserPlugin();
    QCOMPARE(qgetenv("QT_QUICK_BACKEND"), backend);
    if (!variable.isEmpty())
        QCOMPARE(qgetenv(variable.constData()), value);
    // The planner keeps no shader cache either way.
    QCOMPARE(qgetenv("QT_DISABLE_SHADER_DISK_CACHE"), "1");
}

QTEST_GUILESS_MAIN(TestProcessSetup)
#include "tst_processsetup.moc"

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

QTEST_GUILESS_MAIN(TestProcessSetup)
#include "tst_processsetup.moc"

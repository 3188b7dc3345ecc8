/*
 * Checks the guide's pages as strings, without a GUI or a server: guidePage turns a relative path
 * into a page with a found flag, a title and HTML. A table of paths covers root, realm, class and
 * unknown pages, and further tests pin the level table's arithmetic and the HTML escaping. The
 * last test walks the guide like a crawler, feeding the links of one page back in as the next
 * paths.
 */
#include "guidesite.h"

#include "catalogue.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

class TestGuideSite : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this with pages() by the _data suffix and runs pages() once for each row, so
    // the two names must change together.
    void pages_data();
    void pages();
    void classPageTableFollowsTheRules();
    void namesAreEscaped();
    void everyLinkLeadsToAPage();
};

void TestGuideSite::pages_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("contains");
    QTest::addRow("root") << "" << true << "Planwick guide"
                          << "href=\"midgard/index.html\"";
    QTest::addRow("root index") << "index.html" << true << "Planwick guide"
                                << "Hibernia";
    QTest::addRow("realm") << "albion/" << true << "Albion - Planwick guide"
                           << "href=\"armsman.shtml\"";
    QTest::addRow("realm index") << "hibernia/index.html" << true << "Hibernia - Planwick guide"
                                 << "href=\"../index.html\"";
    QTest::addRow("class") << "midgard/shadowblade.shtml" << true
                           << "Shadowblade - Midgard - Planwick guide"
                           << "multiplier: 2.2.";
    QTest::addRow("class skills") << "albion/cabalist.shtml" << true
                                  << "Cabalist - Albion - Planwick guide"
                                  << "<li>Body Destruction</li>";
    // An unknown path still yields a full page, which repeats the requested path; found is what
    // tells it from a real one.
    QTest::addRow("unknown") << "albion/nobody.shtml" << false << "Not found - Planwick guide"
                             << "albion/nobody.shtml";
    QTest::addRow("wrong case") << "Albion/armsman.shtml" << false << "Not found - Planwick guide"
                                << "Not found";
}

void TestGuideSite::pages() {
    QFETCH(QString, path);
    QFETCH(bool, found);
    QFETCH(QString, title);
    QFETCH(QString, contains);
    const GuidePage page = guidePage(path.toStdString());
    QCOMPARE(page.found, found);
    QCOMPARE(QString::fromStdString(page.title), title);
    const QString html = QString::fromStdString(page.html);
    QVERIFY2(html.contains(contains), qPrintable(contains));
    // The raw title can be compared because no title in the rows holds a character that escaping
    // would change.
    QVERIFY(html.contains("<title>" + title + "</title>"));
}

void TestGuideSite::classPageTableFollowsTheRules() {
    // At multiplier 2 a whole level up to 40 grants twice its number: 14 at level 5 plus 2 * (6 +
    // ... + 20) = 390 gives 404 at level 20. Rows 0 to 35 are levels 5 to 40, so row 36 is the
    // first half level, which grants 40.
    const auto rows = levelTable("2"_cy);
    QCOMPARE(rows.size(), std::size_t(56)); // 5 to 40, then 40.5 to 50
    QCOMPARE(QString::fromStdString(rows.front().level), "5");
    QCOMPARE(rows.front().total, 14);
    QCOMPARE(QString::fromStdString(rows[15].level), "20");
    QCOMPARE(rows[15].total, 404);
    QCOMPARE(QString::fromStdString(rows[36].level), "40.5");
    QCOMPARE(rows[36].grant, 40);
    QCOMPARE(rows.back().grant, 100);

    const QString html = QString::fromStdString(guidePage("albion/armsman.shtml").html);
    QVERIFY(html.contains("<tr><th>Level</th><th>Granted</th><th>Unspent</th></tr>\n<tr><td>5</td>"
                          "<td>0</td><td>14</td></tr>"));
    QVERIFY(html.contains("<tr><td>20</td><td>40</td><td>404</td></tr>"));
}

void TestGuideSite::namesAreEscaped() {
    QCOMPARE(QString::fromStdString(escapeHtml("<b a=\"1\">'&'</b>")),
             "&lt;b a=&quot;1&quot;&gt;&#39;&amp;&#39;&lt;/b&gt;");
    // The not-found page repeats its path, so markup in a path has to come out escaped there too.
    const QString html = QString::fromStdString(guidePage("<script>x</script>").html);
    QVERIFY(!html.contains("<script>"));
    QVERIFY(html.contains("&lt;script&gt;x&lt;/script&gt;"));
}

// From the root and from every class page, every link of every page reached leads to a page
// the guide has.
void TestGuideSite::everyLinkLeadsToAPage() {
    const QUrl base(QStringLiteral("planwick://guide/"));
    // The null string is the root's path. Class pages are queued up front, so the realm pages and
    // index.html are what must be found through links.
    QStringList queue{QString()};
    for (Realm realm : AllRealms)
        for (const ClassEntry &entry : realmClasses(realm))
            queue << QString::fromUtf8(entry.PagePath.data(), qsizetype(entry.PagePath.size()));
    QSet<QString> seen;
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    while (!queue.isEmpty()) {
        const QString path = queue.takeFirst();
        if (seen.contains(path))
            continue;
        seen.insert(path);
        const GuidePage page = guidePage(path.toStdString());
        QVERIFY2(page.found, qPrintable(path));
        const QString html = QString::fromStdString(page.html);
        for (const auto &match : link.globalMatch(html)) {
            // Links resolve against the page holding them: "../index.html" on
            // "hibernia/index.html" gives "/index.html", and mid(1) drops the slash to match
            // guidePage's paths.
            const QUrl target = base.resolved(QUrl(path)).resolved(QUrl(match.captured(1)));
            QCOMPARE(target.scheme(), base.scheme());
            QCOMPARE(target.host(), base.host());
            queue << target.path().mid(1);
            ++links;
        }
    }
    QVERIFY(links > 33);
    // Paths are compared as text, so a realm linked under two spellings would count twice and
    // break the sum of 38.
    QCOMPARE(seen.size(), 2 + 3 + 33); // the root by both its names, each realm, every class
}

QTEST_GUILESS_MAIN(TestGuideSite)
#include "tst_guidesite.moc"

#include "plancode.h"
#include "planfixtures.h"
#include "plantext.h"

#include <QTest>

class TestPlanText : public QObject {
    Q_OBJECT

private slots:
    void summaries_data();
    void summaries();
    void summaryOpensAgain_data() { fixtures::addGoodPlans(); }
    void summaryOpensAgain();
    void summaryForATerminal();
    void forTerminal_data();
    void forTerminal();
};

void TestPlanText::summaries_data() {
    QTest::addColumn<PlanSnapshot>("plan");
    QTest::addColumn<QString>("text");
    QTest::addRow("fresh Armsman")
        << fixtures::plan(Realm::Albion, 0)
        << "Planwick plan\nRealm: Albion\nClass: Armsman\nLevel: 5\nPoints left: 14\n"
           "Crossbows: 1\nParry: 1\nThrusting: 1\nTwo Handed: 1\nSlashing: 1\nCrushing: 1\n"
           "Shields: 1\nPolearms: 1\nPlan code: PW1ADDUADgAAAAAAAAA4e0\n";
    QTest::addRow("Berserker, a line omitted")
        << fixtures::omitting(fixtures::locked(Realm::Midgard, 0, "20", 100, {20}), 1)
        << "Planwick plan\nRealm: Midgard\nClass: Berserker\nLevel: 20\nPoints left: 100\n"
           "Left Axe: 20\nParry: 1 (omitted)\nSwords: 1\nAxes: 1\nHammers: 1\n"
           "Plan code: PW1XsNQAZCcAAAAx48\n";
    QTest::addRow("a typed level in the box")
        << fixtures::withText(fixtures::plan(Realm::Midgard, 1), "33")
        << "Planwick plan\nRealm: Midgard\nClass: Healer\nLevel: 5 (the level box reads "
           "\"33\")\nPoints left: 14\nMending: 1\nAugmentation: 1\nPacification: 1\n"
           "Plan code: PW1YDDUADgAABEZg8Qc\n";
    QTest::addRow("no code fits")
        << fixtures::withText(fixtures::plan(Realm::Midgard, 1), "far too long for any code")
        << "Planwick plan\nRealm: Midgard\nClass: Healer\nLevel: 5 (the level box reads \"far "
           "too long for any code\")\nPoints left: 14\nMending: 1\nAugmentation: 1\n"
           "Pacification: 1\nPlan code: none (the level box's text is too long for one)\n";
}

void TestPlanText::summaries() {
    QFETCH(PlanSnapshot, plan);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(plantext::summary(plan)), text);
}

// A copied summary is a plan to paste: its last line's code opens the same plan.
void TestPlanText::summaryOpensAgain() {
    QFETCH(PlanSnapshot, plan);
    if (!plancode::write(plan))
        return;
    const auto found = plancode::find(plantext::summary(plan));
    QVERIFY(found);
    QVERIFY2(found->plan, found->problem.c_str());
    QVERIFY(*found->plan == plan);
}

// On a terminal the level box's own text is shown, never obeyed; the clipboard's summary keeps
// it as it stands.
void TestPlanText::summaryForATerminal() {
    const PlanSnapshot plan = fixtures::withText(fixtures::plan(Realm::Midgard, 1),
                                                 std::string("\x1b]0;x\x07\0\x1b[2J", 11));
    const std::string shown = plantext::summary(plan, plantext::forTerminal);
    QVERIFY2(
        shown.find("(the level box reads \"\\x1b]0;x\\x07\\x00\\x1b[2J\")\nPoints left: 14\n") !=
            std::string::npos,
        shown.c_str());
    // The code is the plan's own, of the text as it stands.
    const std::string copied = plantext::summary(plan);
    QVERIFY(copied.find(plan.plan.levelText) != std::string::npos);
    const std::string lastLine = copied.substr(copied.rfind("Plan code: "));
    QVERIFY(lastLine.starts_with("Plan code: PW1"));
    QVERIFY(shown.ends_with(lastLine));
}

void TestPlanText::forTerminal_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::addRow("plain") << QByteArray("Midgard 20.5") << QByteArray("Midgard 20.5");
    QTest::addRow("non-ASCII letters") << QByteArray("\xc3\xb6 \xe2\x82\xac \xf0\x9f\x99\x82")
                                       << QByteArray("\xc3\xb6 \xe2\x82\xac \xf0\x9f\x99\x82");
    QTest::addRow("window title") << QByteArray("\x1b]0;owned\x07")
                                  << QByteArray("\\x1b]0;owned\\x07");
    QTest::addRow("clear screen") << QByteArray("\x1b[2J\x1b[H") << QByteArray("\\x1b[2J\\x1b[H");
    QTest::addRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
    QTest::addRow("line breaks and tabs") << QByteArray("a\nb\r\tc") << QByteArray("a\\nb\\r\\tc");
    QTest::addRow("DEL") << QByteArray("a\x7f") << QByteArray("a\\x7f");
    QTest::addRow("C1 CSI") << QByteArray("\xc2\x9b"
                                          "2J")
                            << QByteArray("\\u009b2J");
    QTest::addRow("C1 next line") << QByteArray("\xc2\x85") << QByteArray("\\u0085");
    QTest::addRow("no-break space stays") << QByteArray("\xc2\xa0") << QByteArray("\xc2\xa0");
    QTest::addRow("a lone CSI byte") << QByteArray("\x9b"
                                                   "2J")
                                     << QByteArray("\\x9b2J");
    QTest::addRow("a cut sequence") << QByteArray("\xe2\x82") << QByteArray("\\xe2\\x82");
    QTest::addRow("an overlong slash") << QByteArray("\xc0\xaf") << QByteArray("\\xc0\\xaf");
    QTest::addRow("backslash") << QByteArray("C:\\x1b") << QByteArray("C:\\\\x1b");
}

void TestPlanText::forTerminal() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    const std::string safe = plantext::forTerminal(std::string_view(text.constData(), text.size()));
    QCOMPARE(QByteArray::fromStdString(safe), shown);
}

QTEST_GUILESS_MAIN(TestPlanText)
#include "tst_plantext.moc"

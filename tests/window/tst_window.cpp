#include "arrowimage.h"
#include "catalogue.h"
#include "quietoffscreen.h"
#include "skillline.h"
#include "twips.h"
#include "widgettestmain.h"
#include "windowfixture.h"
#include "windowlook.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installQuietMessageHandler(); }
    void init();
    void cleanup();

    void startUpState();
    void controlPlaces_data();
    void controlPlaces();
    void classes_data();
    void classes();
    void realmAndClassChanges();
    void keyboardChoiceRunsTheHandlerOnce();
    void buttonsEndToEnd();
    void refusalShowsForAMoment();
    void enterAndAccessKeys();
    void tabOrder();
    void doubleClickOnAFrame();
    void arrowsMoveThroughTheGuide();
    void accessibleNames();

private:
    void typeLevel(const QString &text);

    WindowFixture f;
    frmPlanwick *w = nullptr;
};

void TestWindow::init() {
    QVERIFY(f.start());
    w = f.window.get();
}

void TestWindow::cleanup() {
    f.window.reset();
    f.requests.clear();
    f.pane = nullptr;
}

void TestWindow::typeLevel(const QString &text) {
    w->txtLevel->setFocus();
    w->txtLevel->selectAll();
    QTest::keyClick(w->txtLevel, Qt::Key_Backspace);
    QTest::keyClicks(w->txtLevel, text);
}

void TestWindow::startUpState() {
    QCOMPARE(w->windowTitle(), "Skellamere Planwick");
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->cmbRealm->currentText(), "Albion");
    QCOMPARE(w->cmbClass->currentText(), "Armsman");
    QCOMPARE(w->cmbClass->count(), 12);
    QVERIFY(!w->cmbRealm->isEditable());
    QVERIFY(!w->cmbClass->isEditable());
    QCOMPARE(w->txtLevel->text(), "5");
    QVERIFY(!w->txtLevel->isReadOnly());
    QVERIFY(w->cmdCalculate->isEnabled());
    QCOMPARE(w->lblPoints->text(), "14");
    for (SkillLine *line : w->fraSkill) {
        QVERIFY(line->isVisible());
        QCOMPARE(line->lblSkill->text(), "1");
        QVERIFY(line->toolTip().isEmpty());
    }
    QCOMPARE(w->fraSkill[3]->title(), "Two Handed");
    QCOMPARE(f.requests, QStringList({"g/albion/armsman.shtml", "g/albion/armsman.shtml"}));
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");
    QCOMPARE(w->plan().pointsMultiplier(), "2"_cy);
    QVERIFY(!w->tmrMinusPoints->isActive());
    QCOMPARE(f.pane->objectName(), "WebBrowser");
    QCOMPARE(f.pane->parentWidget(), w->fraBrowser);
}

void TestWindow::controlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // twips
    QTest::addRow("Frame1") << "Frame1" << QRect(0, -120, 11895, 2055);
    QTest::addRow("cmbRealm") << "cmbRealm" << QRect(120, 240, 1815, 330);
    QTest::addRow("cmbClass") << "cmbClass" << QRect(120, 626, 1815, 330);
    QTest::addRow("txtLevel") << "txtLevel" << QRect(1080, 1012, 375, 285);
    QTest::addRow("cmdFiveUp") << "cmdFiveUp" << QRect(1680, 1012, 255, 285);
    QTest::addRow("lblPoints") << "lblPoints" << QRect(840, 1320, 1095, 195);
    QTest::addRow("cmdClear") << "cmdClear" << QRect(1080, 1560, 855, 255);
    QTest::addRow("imgForward") << "imgForward" << QRect(1200, 1800, 480, 480);
    QTest::addRow("slot 0 stands higher") << "fraSkill0" << QRect(2160, 221, 2175, 735);
    QTest::addRow("slot 3") << "fraSkill3" << QRect(9480, 240, 2175, 735);
    QTest::addRow("slot 5") << "fraSkill5" << QRect(4600, 1080, 2175, 735);
    QTest::addRow("value label") << "lblSkill6" << QRect(840, 300, 495, 375);
    QTest::addRow("raise by five") << "cmdPlus57" << QRect(1680, 300, 375, 375);
}

void TestWindow::controlPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    auto *control = w->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), twips::rect(place.x(), place.y(), place.width(), place.height()));
}

void TestWindow::classes_data() {
    QTest::addColumn<int>("realm");
    QTest::addColumn<int>("position");
    for (Realm realm : AllRealms) {
        const auto classes = realmClasses(realm);
        for (std::size_t i = 0; i < classes.size(); ++i)
            QTest::addRow("%s", classes[i].ClassName.data()) << int(realm) << int(i);
    }
}

// Every class through the two lists: its lines shown, hidden and captioned, its multiplier in
// effect and its page asked for.
void TestWindow::classes() {
    QFETCH(int, realm);
    QFETCH(int, position);
    const ClassEntry &entry = realmClasses(Realm(realm))[position];
    WindowFixture::choose(w->cmbRealm, realm);
    WindowFixture::choose(w->cmbClass, position);
    QCOMPARE(w->cmbClass->currentText(), QString::fromUtf8(entry.ClassName.data()));
    for (int slot = 0; slot < 8; ++slot) {
        const QString name = QString::fromUtf8(entry.SkillNames[slot].data(),
                                               qsizetype(entry.SkillNames[slot].size()));
        QCOMPARE(w->fraSkill[slot]->isVisible(), !name.isEmpty());
        QCOMPARE(w->fraSkill[slot]->title(), name);
        if (!name.isEmpty())
            QCOMPARE(w->fraSkill[slot]->cmdPlus5->accessibleName(), "Raise " + name + " by five");
    }
    QCOMPARE(w->plan().pointsMultiplier(), entry.Multiplier);
    QCOMPARE(f.requests.last(), "g/" + QString::fromUtf8(entry.PagePath.data()));
}

void TestWindow::realmAndClassChanges() {
    // From Cleric with a plan in progress to Midgard: Berserker applied twice, plan cleared.
    WindowFixture::choose(w->cmbClass, 2);
    QTest::mouseClick(w->cmdLevelUp, Qt::LeftButton);
    w->plan().ToggleSkillLine(5);
    f.requests.clear();
    WindowFixture::choose(w->cmbRealm, 2);
    QCOMPARE(f.requests, QStringList({"g/midgard/berserker.shtml", "g/midgard/berserker.shtml"}));
    QCOMPARE(w->cmbClass->count(), 10);
    QCOMPARE(w->cmbClass->currentText(), "Berserker");
    QCOMPARE(w->txtLevel->text(), "5");
    QCOMPARE(w->lblPoints->text(), "14");
    QVERIFY(!w->txtLevel->isReadOnly());
    for (SkillLine *line : w->fraSkill) {
        QCOMPARE(line->toolTip(), "Double click to omit skill");
        QVERIFY(line->lblSkill->isEnabled());
    }
    QCOMPARE(w->selection().lastRealm(), 2);
    QCOMPARE(w->selection().lastClass(), 0);

    // From the first class of a realm: the same end state.
    QTest::mouseClick(w->cmdLevelUp, Qt::LeftButton);
    f.requests.clear();
    WindowFixture::choose(w->cmbRealm, 1);
    QCOMPARE(f.requests, QStringList({"g/hibernia/bard.shtml", "g/hibernia/bard.shtml"}));
    QCOMPARE(w->txtLevel->text(), "5");

    // The realm already handled: nothing at all.
    QTest::mouseClick(w->cmdLevelUp, Qt::LeftButton);
    f.requests.clear();
    WindowFixture::choose(w->cmbRealm, 1);
    QVERIFY(f.requests.isEmpty());
    QCOMPARE(w->txtLevel->text(), "6");

    // The class already selected: its page again, the plan kept.
    WindowFixture::choose(w->cmbClass, 0);
    QCOMPARE(f.requests, QStringList({"g/hibernia/bard.shtml"}));
    QCOMPARE(w->txtLevel->text(), "6");
}

void TestWindow::keyboardChoiceRunsTheHandlerOnce() {
    QTest::mouseClick(w->cmdLevelUp, Qt::LeftButton);
    w->cmbClass->setFocus();
    f.requests.clear();
    QTest::keyClick(w->cmbClass, Qt::Key_Down);
    QCOMPARE(w->cmbClass->currentText(), "Cabalist");
    QCOMPARE(f.requests, QStringList({"g/albion/cabalist.shtml"}));
    QCOMPARE(w->txtLevel->text(), "5");
    QVERIFY(!w->fraSkill[0]->isVisible());
    QCOMPARE(w->fraSkill[4]->title(), "Matter");
}

void TestWindow::buttonsEndToEnd() {
    QTest::mouseClick(w->cmdLevelUp, Qt::LeftButton);
    QCOMPARE(w->txtLevel->text(), "6");
    QCOMPARE(w->lblPoints->text(), "26");
    QVERIFY(w->txtLevel->isReadOnly());
    QVERIFY(!w->cmdCalculate->isEnabled());
    QCOMPARE(w->txtLevel->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Button));

    QTest::mouseClick(w->fraSkill[4]->cmdPlus, Qt::LeftButton);
    QCOMPARE(w->fraSkill[4]->lblSkill->text(), "2");
    QCOMPARE(w->lblPoints->text(), "24");
    QTest::mouseClick(w->cmdLevelDown, Qt::LeftButton);
    QCOMPARE(w->txtLevel->text(), "5");
    QCOMPARE(w->lblPoints->text(), "12");

    QTest::mouseClick(w->cmdFiveUp, Qt::LeftButton);
    QCOMPARE(w->txtLevel->text(), "10");
    QTest::mouseClick(w->fraSkill[1]->cmdPlus5, Qt::LeftButton);
    QCOMPARE(w->fraSkill[1]->lblSkill->text(), "6");
    QTest::mouseClick(w->fraSkill[1]->cmdMinus5, Qt::LeftButton);
    QCOMPARE(w->fraSkill[1]->lblSkill->text(), "1");
    QTest::mouseClick(w->cmdFiveDown, Qt::LeftButton);
    QCOMPARE(w->txtLevel->text(), "5");
    QCOMPARE(w->lblPoints->text(), "12");

    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    QCOMPARE(w->lblPoints->text(), "14");
    QVERIFY(!w->txtLevel->isReadOnly());
    QCOMPARE(w->txtLevel->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Base));
    QVERIFY(w->cmdCalculate->isEnabled());
}

void TestWindow::refusalShowsForAMoment() {
    typeLevel("20");
    QTest::mouseClick(w->cmdLevelDown, Qt::LeftButton);
    QCOMPARE(w->lblPoints->text(), "Free Up Points");
    QCOMPARE(w->txtLevel->text(), "20");
    QVERIFY(w->tmrMinusPoints->isActive());
    QCOMPARE(w->tmrMinusPoints->interval(), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblPoints->text(), QString("14"), 3000);
    QVERIFY(!w->tmrMinusPoints->isActive());
}

void TestWindow::enterAndAccessKeys() {
    typeLevel("12");
    QTest::keyClick(w->txtLevel, Qt::Key_Return);
    QCOMPARE(w->txtLevel->text(), "12");
    QCOMPARE(w->lblPoints->text(), "140");
    QVERIFY(!w->cmdCalculate->isEnabled());

    // Calculate is disabled now: Enter in the level box does nothing.
    QTest::keyClick(w->txtLevel, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w->lblPoints->text(), "140");

    // Enter on a push button presses that button.
    w->cmdLevelUp->setFocus();
    QTest::keyClick(w->cmdLevelUp, Qt::Key_Return);
    QCOMPARE(w->txtLevel->text(), "13");

    // Alt+L clears; Alt+V goes to the level box; Alt+C calculates. An access key presses its
    // button the way a click does, after the button's brief pressed look.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(w->txtLevel->text(), QString("5"));
    QVERIFY(w->cmdCalculate->isEnabled());
    w->cmbRealm->setFocus();
    QTest::keyClick(w->cmbRealm, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w->txtLevel);
    typeLevel("41.5");
    QTest::keyClick(w->txtLevel, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(w->lblPoints->text(), QString("1787"));
    QCOMPARE(w->txtLevel->text(), "41.5");

    // Enter on a list presses Calculate too: with the plan cleared and a level typed.
    QTest::keyClick(w->txtLevel, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(w->lblPoints->text(), QString("14"));
    typeLevel("6");
    w->cmbClass->setFocus();
    QTest::keyClick(w->cmbClass, Qt::Key_Return);
    QCOMPARE(w->lblPoints->text(), "26");
}

void TestWindow::tabOrder() {
    const QList<QWidget *> order{w->cmbRealm,
                                 w->cmbClass,
                                 w->txtLevel,
                                 w->cmdFiveDown,
                                 w->cmdLevelDown,
                                 w->cmdLevelUp,
                                 w->cmdFiveUp,
                                 w->cmdCalculate,
                                 w->cmdClear,
                                 w->fraSkill[0]->cmdMinus5,
                                 w->fraSkill[0]->cmdMinus,
                                 w->fraSkill[0]->cmdPlus,
                                 w->fraSkill[0]->cmdPlus5,
                                 w->fraSkill[1]->cmdMinus5};
    w->cmbRealm->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    QWidget *last = w->fraSkill[7]->cmdPlus5;
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.pane);

    // An omitted line is passed over, and so is a hidden one.
    w->plan().ToggleSkillLine(0);
    w->cmdClear->setFocus();
    QTest::keyClick(w->cmdClear, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->fraSkill[1]->cmdMinus5);
    WindowFixture::choose(w->cmbClass, 1);
    w->cmdClear->setFocus();
    QTest::keyClick(w->cmdClear, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->fraSkill[4]->cmdMinus5);
}

void TestWindow::doubleClickOnAFrame() {
    SkillLine *line = w->fraSkill[2];
    QTest::mouseClick(w->cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(line->cmdPlus5, Qt::LeftButton);
    QCOMPARE(line->lblSkill->text(), "6");
    const QPoint border(line->width() - 3, line->height() / 2);
    QTest::mouseDClick(line, Qt::LeftButton, {}, border);
    QCOMPARE(line->lblSkill->text(), "1");
    QVERIFY(!line->lblSkill->isEnabled());
    QVERIFY(!line->cmdPlus->isEnabled());
    QCOMPARE(line->toolTip(), "Double click to activate skill");
    QCOMPARE(line->palette().color(QPalette::WindowText), look::greyText());
    QCOMPARE(w->lblPoints->text(), QString::number(w->plan().points()));

    QTest::mouseDClick(line, Qt::LeftButton, {}, border);
    QVERIFY(line->lblSkill->isEnabled());
    QCOMPARE(line->toolTip(), "Double click to omit skill");
    QCOMPARE(line->palette().color(QPalette::WindowText), look::Blue);
}

void TestWindow::arrowsMoveThroughTheGuide() {
    QCOMPARE(w->imgBack->toolTip(), "Back");
    QCOMPARE(w->imgForward->toolTip(), "Forward");
    QCOMPARE(w->imgBack->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w->imgForward->cursor().shape(), Qt::PointingHandCursor);
    const QPoint visible(16, 6); // the pane cuts off the images' lower part

    // Nothing earlier or later yet: the clicks do nothing.
    QTest::mouseClick(w->imgBack, Qt::LeftButton, {}, visible);
    QTest::mouseClick(w->imgForward, Qt::LeftButton, {}, visible);
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");

    WindowFixture::choose(w->cmbClass, 1);
    QCOMPARE(f.pane->shown(), "g/albion/cabalist.shtml");
    QTest::mouseClick(w->imgBack, Qt::LeftButton, {}, visible);
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");
    QTest::mouseClick(w->imgForward, Qt::LeftButton, {}, visible);
    QCOMPARE(f.pane->shown(), "g/albion/cabalist.shtml");
}

void TestWindow::accessibleNames() {
    auto name = [](QObject *o) {
        return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
    };
    auto description = [](QObject *o) {
        return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description);
    };
    QCOMPARE(name(w->lblPoints), "14");
    QCOMPARE(description(w->lblPoints), "Points left");
    QTest::mouseClick(w->fraSkill[1]->cmdPlus, Qt::LeftButton);
    QCOMPARE(name(w->lblPoints), "12");
    QCOMPARE(name(w->fraSkill[1]->lblSkill), "2");
    QCOMPARE(description(w->fraSkill[1]->lblSkill), "Parry");
    QCOMPARE(name(w->fraSkill[1]->cmdPlus), "Raise Parry by one");
    QCOMPARE(name(w->fraSkill[1]->cmdMinus5), "Lower Parry by five");
    QCOMPARE(name(w->cmdLevelUp), "Level up");
    QCOMPARE(name(w->cmdFiveDown), "Five levels down");
    QCOMPARE(name(w->txtLevel), "Level");
    // On Linux a list's accessible name is its shown text; what the list is for goes with it.
    QCOMPARE(name(w->cmbRealm), "Albion");
    QCOMPARE(w->cmbRealm->accessibleName(), "Realm");
    QCOMPARE(w->cmbClass->accessibleName(), "Class");
    QVERIFY(!name(w->imgBack).isEmpty());
    QVERIFY(!name(w->imgForward).isEmpty());
}

PLANWICK_WIDGET_TEST_MAIN(TestWindow)

#include "tst_window.moc"

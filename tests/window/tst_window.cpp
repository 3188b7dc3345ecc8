#include "arrowimage.h"
#include "catalogue.h"
#include "classselection.h"
#include "plan.h"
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
#include <QScreen>
#include <QTimer>
#include <QToolTip>

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installQuietMessageHandler(); }
    void init();
    void cleanup();

    void startUpState();
    void controlPlaces_data();
    void controlPlaces();
    void windowFlagsAndPlace();
    void classes_data();
    void classes();
    void realmAndClassChanges();
    void keyboardChoiceRunsTheHandlerOnce();
    void buttonsEndToEnd();
    void refusalShowsForAMoment();
    void enterAndAccessKeys();
    void tabOrder();
    void doubleClickOnAFrame();
    void doubleClicksElsewhere_data();
    void doubleClicksElsewhere();
    void tooltipOnlyOverTheFrame_data();
    void tooltipOnlyOverTheFrame();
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
    f.ui.txtLevel->setFocus();
    f.ui.txtLevel->selectAll();
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Backspace);
    QTest::keyClicks(f.ui.txtLevel, text);
}

void TestWindow::startUpState() {
    QCOMPARE(w->windowTitle(), "Skellamere Planwick");
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.ui.cmbRealm->currentText(), "Albion");
    QCOMPARE(f.ui.cmbClass->currentText(), "Armsman");
    QCOMPARE(f.ui.cmbClass->count(), 12);
    QVERIFY(!f.ui.cmbRealm->isEditable());
    QVERIFY(!f.ui.cmbClass->isEditable());
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QVERIFY(!f.ui.txtLevel->isReadOnly());
    QVERIFY(f.ui.cmdCalculate->isEnabled());
    QCOMPARE(f.ui.lblPoints->text(), "14");
    for (SkillLine *line : f.ui.fraSkill) {
        QVERIFY(line->isVisible());
        QCOMPARE(line->lblSkill->text(), "1");
        QVERIFY(line->toolTip().isEmpty());
    }
    QCOMPARE(f.ui.fraSkill[3]->title(), "Two Handed");
    QCOMPARE(f.requests, QStringList({"g/albion/armsman.shtml", "g/albion/armsman.shtml"}));
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");
    QCOMPARE(w->plan().pointsMultiplier(), "2"_cy);
    QVERIFY(!f.ui.tmrMinusPoints->isActive());
    QCOMPARE(f.pane->objectName(), "WebBrowser");
    QCOMPARE(f.pane->parentWidget(), f.ui.fraBrowser);
}

void TestWindow::controlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // twips, in the control's own container
    const struct {
        const char *name;
        QRect place;
    } upper[] = {{"Frame1", {0, -120, 11895, 2055}},     {"cmbRealm", {120, 240, 1815, 330}},
                 {"cmbClass", {120, 626, 1815, 330}},    {"Label1", {120, 1080, 495, 255}},
                 {"cmdFiveDown", {600, 1012, 255, 285}}, {"cmdLevelDown", {840, 1012, 255, 285}},
                 {"txtLevel", {1080, 1012, 375, 285}},   {"cmdLevelUp", {1440, 1012, 255, 285}},
                 {"cmdFiveUp", {1680, 1012, 255, 285}},  {"Label2", {120, 1320, 615, 255}},
                 {"lblPoints", {840, 1320, 1095, 195}},  {"cmdCalculate", {120, 1560, 855, 255}},
                 {"cmdClear", {1080, 1560, 855, 255}},   {"imgBack", {360, 1800, 480, 480}},
                 {"imgForward", {1200, 1800, 480, 480}}};
    for (const auto &control : upper)
        QTest::addRow("%s", control.name) << control.name << control.place;
    const QPoint framePlaces[] = {{2160, 221},  {4600, 240},  {7040, 240},  {9480, 240},
                                  {2160, 1080}, {4600, 1080}, {7040, 1080}, {9480, 1080}};
    const struct {
        const char *name;
        QRect place;
    } inLine[] = {{"cmdMinus5", {120, 300, 375, 375}},
                  {"cmdMinus", {480, 300, 255, 375}},
                  {"lblSkill", {840, 300, 495, 375}},
                  {"cmdPlus", {1440, 300, 255, 375}},
                  {"cmdPlus5", {1680, 300, 375, 375}}};
    for (int slot = 0; slot < 8; ++slot) {
        const QString frame = QStringLiteral("fraSkill%1").arg(slot);
        QTest::addRow("%s", qPrintable(frame))
            << frame << QRect(framePlaces[slot], QSize(2175, 735));
        for (const auto &control : inLine) {
            const QString name = QStringLiteral("%1%2").arg(QLatin1String(control.name)).arg(slot);
            QTest::addRow("%s", qPrintable(name)) << name << control.place;
        }
    }
}

void TestWindow::controlPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    auto *control = w->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), twips::rect(place.x(), place.y(), place.width(), place.height()));
}

// A minimise button and a close box, no maximise button; at creation size, centred.
void TestWindow::windowFlagsAndPlace() {
    QCOMPARE(w->windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint);
    const QPoint screen = w->screen()->availableGeometry().center();
    const QPoint centre = w->frameGeometry().center();
    QVERIFY2(qAbs(centre.x() - screen.x()) <= 1 && qAbs(centre.y() - screen.y()) <= 1,
             qPrintable(QStringLiteral("window centre %1,%2, screen centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(screen.x())
                            .arg(screen.y())));
    QCOMPARE(f.ui.Line1->geometry(), QRect(0, 8, 792, 1));
    // Its size follows the window's; its place does not.
    QCOMPARE(f.ui.fraBrowser->pos(), twips::rect(0, 1920, 0, 0).topLeft());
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
    WindowFixture::choose(f.ui.cmbRealm, realm);
    WindowFixture::choose(f.ui.cmbClass, position);
    QCOMPARE(f.ui.cmbClass->currentText(), QString::fromUtf8(entry.ClassName.data()));
    for (int slot = 0; slot < 8; ++slot) {
        const QString name = QString::fromUtf8(entry.SkillNames[slot].data(),
                                               qsizetype(entry.SkillNames[slot].size()));
        QCOMPARE(f.ui.fraSkill[slot]->isVisible(), !name.isEmpty());
        QCOMPARE(f.ui.fraSkill[slot]->title(), name);
        if (!name.isEmpty())
            QCOMPARE(f.ui.fraSkill[slot]->cmdPlus5->accessibleName(), "Raise " + name + " by five");
    }
    QCOMPARE(w->plan().pointsMultiplier(), entry.Multiplier);
    QCOMPARE(f.requests.last(), "g/" + QString::fromUtf8(entry.PagePath.data()));
}

void TestWindow::realmAndClassChanges() {
    // From Cleric with a plan in progress to Midgard: Berserker applied twice, plan cleared.
    WindowFixture::choose(f.ui.cmbClass, 2);
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    f.toggle(5);
    f.requests.clear();
    WindowFixture::choose(f.ui.cmbRealm, 2);
    QCOMPARE(f.requests, QStringList({"g/midgard/berserker.shtml", "g/midgard/berserker.shtml"}));
    QCOMPARE(f.ui.cmbClass->count(), 10);
    QCOMPARE(f.ui.cmbClass->currentText(), "Berserker");
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QCOMPARE(f.ui.lblPoints->text(), "14");
    QVERIFY(!f.ui.txtLevel->isReadOnly());
    for (SkillLine *line : f.ui.fraSkill) {
        QCOMPARE(line->toolTip(), "Double click to omit skill");
        QVERIFY(line->lblSkill->isEnabled());
    }
    QCOMPARE(w->selection().lastRealm(), 2);
    QCOMPARE(w->selection().lastClass(), 0);

    // From the first class of a realm: the same end state.
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    f.requests.clear();
    WindowFixture::choose(f.ui.cmbRealm, 1);
    QCOMPARE(f.requests, QStringList({"g/hibernia/bard.shtml", "g/hibernia/bard.shtml"}));
    QCOMPARE(f.ui.txtLevel->text(), "5");

    // The realm already handled: nothing at all.
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    f.requests.clear();
    WindowFixture::choose(f.ui.cmbRealm, 1);
    QVERIFY(f.requests.isEmpty());
    QCOMPARE(f.ui.txtLevel->text(), "6");

    // The class already selected: its page again, the plan kept.
    WindowFixture::choose(f.ui.cmbClass, 0);
    QCOMPARE(f.requests, QStringList({"g/hibernia/bard.shtml"}));
    QCOMPARE(f.ui.txtLevel->text(), "6");
}

void TestWindow::keyboardChoiceRunsTheHandlerOnce() {
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    f.ui.cmbClass->setFocus();
    f.requests.clear();
    QTest::keyClick(f.ui.cmbClass, Qt::Key_Down);
    QCOMPARE(f.ui.cmbClass->currentText(), "Cabalist");
    QCOMPARE(f.requests, QStringList({"g/albion/cabalist.shtml"}));
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QVERIFY(!f.ui.fraSkill[0]->isVisible());
    QCOMPARE(f.ui.fraSkill[4]->title(), "Matter");
}

void TestWindow::buttonsEndToEnd() {
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    QCOMPARE(f.ui.txtLevel->text(), "6");
    QCOMPARE(f.ui.lblPoints->text(), "26");
    QVERIFY(f.ui.txtLevel->isReadOnly());
    QVERIFY(!f.ui.cmdCalculate->isEnabled());
    QCOMPARE(f.ui.txtLevel->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Button));

    QTest::mouseClick(f.ui.fraSkill[4]->cmdPlus, Qt::LeftButton);
    QCOMPARE(f.ui.fraSkill[4]->lblSkill->text(), "2");
    QCOMPARE(f.ui.lblPoints->text(), "24");
    QTest::mouseClick(f.ui.cmdLevelDown, Qt::LeftButton);
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QCOMPARE(f.ui.lblPoints->text(), "12");

    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    QCOMPARE(f.ui.txtLevel->text(), "10");
    QTest::mouseClick(f.ui.fraSkill[1]->cmdPlus5, Qt::LeftButton);
    QCOMPARE(f.ui.fraSkill[1]->lblSkill->text(), "6");
    QTest::mouseClick(f.ui.fraSkill[1]->cmdMinus5, Qt::LeftButton);
    QCOMPARE(f.ui.fraSkill[1]->lblSkill->text(), "1");
    QTest::mouseClick(f.ui.cmdFiveDown, Qt::LeftButton);
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QCOMPARE(f.ui.lblPoints->text(), "12");

    QTest::mouseClick(f.ui.cmdClear, Qt::LeftButton);
    QCOMPARE(f.ui.lblPoints->text(), "14");
    QVERIFY(!f.ui.txtLevel->isReadOnly());
    QCOMPARE(f.ui.txtLevel->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Base));
    QVERIFY(f.ui.cmdCalculate->isEnabled());
}

void TestWindow::refusalShowsForAMoment() {
    typeLevel("20");
    QTest::mouseClick(f.ui.cmdLevelDown, Qt::LeftButton);
    QCOMPARE(f.ui.lblPoints->text(), "Free Up Points");
    QCOMPARE(f.ui.txtLevel->text(), "20");
    QVERIFY(f.ui.tmrMinusPoints->isActive());
    QCOMPARE(f.ui.tmrMinusPoints->interval(), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(f.ui.lblPoints->text(), QString("14"), 3000);
    QVERIFY(!f.ui.tmrMinusPoints->isActive());
}

void TestWindow::enterAndAccessKeys() {
    typeLevel("12");
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Return);
    QCOMPARE(f.ui.txtLevel->text(), "12");
    QCOMPARE(f.ui.lblPoints->text(), "140");
    QVERIFY(!f.ui.cmdCalculate->isEnabled());

    // The keypad's Enter is Enter too.
    QTest::keyClick(f.ui.txtLevel, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(f.ui.cmdCalculate->isEnabled());
    typeLevel("12");
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.ui.lblPoints->text(), "140");
    QVERIFY(!f.ui.cmdCalculate->isEnabled());

    // Calculate is disabled now: Enter in the level box does nothing.
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.ui.lblPoints->text(), "140");

    // Enter on a push button presses that button.
    f.ui.cmdLevelUp->setFocus();
    QTest::keyClick(f.ui.cmdLevelUp, Qt::Key_Return);
    QCOMPARE(f.ui.txtLevel->text(), "13");

    // Alt+L clears; Alt+V goes to the level box; Alt+C calculates. An access key presses its
    // button the way a click does, after the button's brief pressed look.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(f.ui.txtLevel->text(), QString("5"));
    QVERIFY(f.ui.cmdCalculate->isEnabled());
    f.ui.cmbRealm->setFocus();
    QTest::keyClick(f.ui.cmbRealm, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.ui.txtLevel);
    typeLevel("41.5");
    QTest::keyClick(f.ui.txtLevel, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(f.ui.lblPoints->text(), QString("1787"));
    QCOMPARE(f.ui.txtLevel->text(), "41.5");

    // Enter on a list presses Calculate too: with the plan cleared and a level typed.
    QTest::keyClick(f.ui.txtLevel, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(f.ui.lblPoints->text(), QString("14"));
    typeLevel("6");
    f.ui.cmbClass->setFocus();
    QTest::keyClick(f.ui.cmbClass, Qt::Key_Return);
    QCOMPARE(f.ui.lblPoints->text(), "26");
}

void TestWindow::tabOrder() {
    const QList<QWidget *> order{f.ui.cmbRealm,
                                 f.ui.cmbClass,
                                 f.ui.txtLevel,
                                 f.ui.cmdFiveDown,
                                 f.ui.cmdLevelDown,
                                 f.ui.cmdLevelUp,
                                 f.ui.cmdFiveUp,
                                 f.ui.cmdCalculate,
                                 f.ui.cmdClear,
                                 f.ui.fraSkill[0]->cmdMinus5,
                                 f.ui.fraSkill[0]->cmdMinus,
                                 f.ui.fraSkill[0]->cmdPlus,
                                 f.ui.fraSkill[0]->cmdPlus5,
                                 f.ui.fraSkill[1]->cmdMinus5};
    f.ui.cmbRealm->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    QWidget *last = f.ui.fraSkill[7]->cmdPlus5;
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.pane);

    // An omitted line is passed over, and so is a hidden one.
    f.toggle(0);
    f.ui.cmdClear->setFocus();
    QTest::keyClick(f.ui.cmdClear, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.ui.fraSkill[1]->cmdMinus5);
    WindowFixture::choose(f.ui.cmbClass, 1);
    f.ui.cmdClear->setFocus();
    QTest::keyClick(f.ui.cmdClear, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.ui.fraSkill[4]->cmdMinus5);
}

void TestWindow::doubleClickOnAFrame() {
    SkillLine *line = f.ui.fraSkill[2];
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(line->cmdPlus5, Qt::LeftButton);
    QCOMPARE(line->lblSkill->text(), "6");
    const QPoint border(line->width() - 3, line->height() / 2);
    QTest::mouseDClick(line, Qt::LeftButton, {}, border);
    QCOMPARE(line->lblSkill->text(), "1");
    QVERIFY(!line->lblSkill->isEnabled());
    QVERIFY(!line->cmdPlus->isEnabled());
    QCOMPARE(line->toolTip(), "Double click to activate skill");
    QCOMPARE(line->palette().color(QPalette::WindowText), look::greyText());
    QCOMPARE(f.ui.lblPoints->text(), QString::number(w->plan().points()));

    QTest::mouseDClick(line, Qt::LeftButton, {}, border);
    QVERIFY(line->lblSkill->isEnabled());
    QCOMPARE(line->toolTip(), "Double click to omit skill");
    QCOMPARE(line->palette().color(QPalette::WindowText), look::Blue);
}

void TestWindow::doubleClicksElsewhere_data() {
    QTest::addColumn<bool>("omitted"); // the line is omitted first
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("value"); // the line's value after the double click
    QTest::addRow("right on the border") << false << "border" << int(Qt::RightButton) << "3";
    QTest::addRow("middle on the border") << false << "border" << int(Qt::MiddleButton) << "3";
    QTest::addRow("right on an omitted border") << true << "border" << int(Qt::RightButton) << "1";
    QTest::addRow("on the value label") << false << "lblSkill" << int(Qt::LeftButton) << "3";
    QTest::addRow("on an omitted value label") << true << "lblSkill" << int(Qt::LeftButton) << "1";
    QTest::addRow("on a disabled button") << true << "cmdPlus" << int(Qt::LeftButton) << "1";
    QTest::addRow("on another disabled button")
        << true << "cmdMinus5" << int(Qt::LeftButton) << "1";
    // A double click on a button is two clicks of it.
    QTest::addRow("on a button") << false << "cmdPlus" << int(Qt::LeftButton) << "5";
}

// Only a left double click on the frame itself omits or takes back its line.
void TestWindow::doubleClicksElsewhere() {
    QFETCH(bool, omitted);
    QFETCH(QString, where);
    QFETCH(int, button);
    QFETCH(QString, value);
    SkillLine *line = f.ui.fraSkill[2];
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    if (omitted) {
        f.toggle(2);
        QVERIFY(!line->lblSkill->isEnabled());
    } else {
        QTest::mouseClick(line->cmdPlus, Qt::LeftButton);
        QTest::mouseClick(line->cmdPlus, Qt::LeftButton);
    }
    QWidget *target =
        where == "border" ? static_cast<QWidget *>(line) : line->findChild<QWidget *>(where + "2");
    QVERIFY(target);
    const QPoint at = target == line ? PlannerControls::frameBorder(line) : target->rect().center();
    WindowFixture::doubleClick(target, Qt::MouseButton(button), at);
    QCOMPARE(line->lblSkill->text(), value);
    QCOMPARE(line->lblSkill->isEnabled(), !omitted);
    QCOMPARE(line->toolTip(), omitted ? "Double click to activate skill" : QString());
}

void TestWindow::tooltipOnlyOverTheFrame_data() {
    QTest::addColumn<bool>("omitted");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("tip"); // empty: none shows
    QTest::addRow("the frame") << false << "border"
                               << "Double click to omit skill";
    QTest::addRow("the omitted frame") << true << "border"
                                       << "Double click to activate skill";
    QTest::addRow("the value label") << false << "lblSkill"
                                     << "";
    QTest::addRow("the omitted value label") << true << "lblSkill"
                                             << "";
    for (const char *name : {"cmdMinus5", "cmdMinus", "cmdPlus", "cmdPlus5"}) {
        QTest::addRow("%s", name) << false << name << "";
        QTest::addRow("disabled %s", name) << true << name << "";
    }
}

// The pointer resting somewhere: Qt asks the widget under it, and each parent in turn, for
// a tooltip.
void TestWindow::tooltipOnlyOverTheFrame() {
    QFETCH(bool, omitted);
    QFETCH(QString, over);
    QFETCH(QString, tip);
    SkillLine *line = f.ui.fraSkill[5];
    WindowFixture::choose(f.ui.cmbClass, 1);
    if (omitted)
        f.toggle(5);
    QWidget *target =
        over == "border" ? static_cast<QWidget *>(line) : line->findChild<QWidget *>(over + "5");
    QVERIFY(target);
    const QPoint at = target == line ? PlannerControls::frameBorder(line) : target->rect().center();
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QHelpEvent event(QEvent::ToolTip, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    if (tip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
    QToolTip::hideText();
}

void TestWindow::arrowsMoveThroughTheGuide() {
    QCOMPARE(f.ui.imgBack->toolTip(), "Back");
    QCOMPARE(f.ui.imgForward->toolTip(), "Forward");
    QCOMPARE(f.ui.imgBack->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.ui.imgForward->cursor().shape(), Qt::PointingHandCursor);
    const QPoint visible(16, 6); // the pane cuts off the images' lower part

    // Nothing earlier or later yet: the clicks do nothing.
    QTest::mouseClick(f.ui.imgBack, Qt::LeftButton, {}, visible);
    QTest::mouseClick(f.ui.imgForward, Qt::LeftButton, {}, visible);
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");

    WindowFixture::choose(f.ui.cmbClass, 1);
    QCOMPARE(f.pane->shown(), "g/albion/cabalist.shtml");
    QTest::mouseClick(f.ui.imgBack, Qt::LeftButton, {}, visible);
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");
    QTest::mouseClick(f.ui.imgForward, Qt::LeftButton, {}, visible);
    QCOMPARE(f.pane->shown(), "g/albion/cabalist.shtml");
}

void TestWindow::accessibleNames() {
    auto name = [](QObject *o) {
        return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
    };
    auto description = [](QObject *o) {
        return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description);
    };
    QCOMPARE(name(f.ui.lblPoints), "14");
    QCOMPARE(description(f.ui.lblPoints), "Points left");
    QTest::mouseClick(f.ui.fraSkill[1]->cmdPlus, Qt::LeftButton);
    QCOMPARE(name(f.ui.lblPoints), "12");
    QCOMPARE(name(f.ui.fraSkill[1]->lblSkill), "2");
    QCOMPARE(description(f.ui.fraSkill[1]->lblSkill), "Parry");
    QCOMPARE(name(f.ui.fraSkill[1]->cmdPlus), "Raise Parry by one");
    QCOMPARE(name(f.ui.fraSkill[1]->cmdMinus5), "Lower Parry by five");
    QCOMPARE(name(f.ui.fraSkill[1]->cmdMinus), "Lower Parry by one");
    QCOMPARE(name(f.ui.fraSkill[1]->cmdPlus5), "Raise Parry by five");
    QCOMPARE(name(f.ui.cmdLevelUp), "Level up");
    QCOMPARE(name(f.ui.cmdFiveDown), "Five levels down");
    QCOMPARE(name(f.ui.txtLevel), "Level");
    // On Linux a list's accessible name is its shown text; what the list is for goes with it.
    QCOMPARE(name(f.ui.cmbRealm), "Albion");
    QCOMPARE(f.ui.cmbRealm->accessibleName(), "Realm");
    QCOMPARE(f.ui.cmbClass->accessibleName(), "Class");
    QVERIFY(!name(f.ui.imgBack).isEmpty());
    QVERIFY(!name(f.ui.imgForward).isEmpty());
}

PLANWICK_WIDGET_TEST_MAIN(TestWindow)

#include "tst_window.moc"

/*
 * Drives the planner's window with simulated clicks, keys, accessibility actions and palette
 * switches, then checks what its controls, its plan and its guide pane show. init() builds a new
 * window before each test row and cleanup() destroys it, so no row starts from another's plan.
 * Tests act through f.ui and read texts, focus or colours back. Pages asked of the guide gather in
 * f.requests, which a test clears when it wants the requests of one step alone. The application
 * palette outlives the window, so it is saved once and put back after any row that changed it.
 */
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

// Qt Test finds its work by name: the private slots run in the order declared, a slot ending in
// _data supplies the rows for the one without the ending, and initTestCase, init and cleanup are
// hooks. A helper such as typeLevel must therefore stay out of the slots, or it would be taken for
// a test.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        installQuietMessageHandler();
        // Taken before any test switches palettes. It serves both as the "light" palette of the
        // colour tests and as the value cleanup() goes back to.
        m_startPalette = QApplication::palette();
    }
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
    void keysOnALine_data();
    void keysOnALine();
    void omittedByKeyAndBack();
    void accessibleActions();
    void arrowsByKeyboard();
    void lookOnPalettes_data();
    void lookOnPalettes();
    void paletteChangeAtRunTime();
    void stepsKeepPalettes_data();
    void stepsKeepPalettes();

private:
    void typeLevel(const QString &text);

    // One fixture serves the whole run. cleanup() empties its window, requests and pane, and
    // init() fills them again.
    WindowFixture f;
    // Borrowed from f.window, which owns it. It is valid only from init() to the following
    // cleanup().
    frmPlanwick *w = nullptr;
    QPalette m_startPalette;
};

namespace {

// Builds a dark palette from two grounds: window for the window and button faces, base for text
// boxes and lists. The constructor derives the remaining roles from the window colour, and the
// calls after it pin the roles that the tests measure.
QPalette darkPalette(QColor window, QColor base) {
    QPalette palette(window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(0xEE, 0xEE, 0xEE));
    // Must follow the loop above: setColor without a group writes every colour group, so in the
    // other order the light text would overwrite the disabled grey.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

// The palettes of a desktop: the one the tests start with, and two dark ones.
QPalette desktopPalette(const QString &name, const QPalette &light) {
    if (name == "dark")
        return darkPalette(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    if (name == "black")
        return darkPalette(Qt::black, QColor(0x12, 0x12, 0x12));
    return light;
}

// Changes the palette of the whole application while the window is up, then handles whatever
// events are still queued, so that the caller reads colours that have settled. The change lasts
// beyond the test; cleanup() undoes it.
void switchPalette(const QPalette &palette) {
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

// The colour of the arrow's shaft, well inside the picture.
QColor arrowColour(const QLabel *image) {
    // The arrow is a picture, so its colour cannot be read from a palette. The centre pixel is
    // used because the edges may be blended with the background.
    const QImage picture = image->pixmap().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// Counts the palette changes sent to the widget it is installed on. It returns false so that the
// widget still receives each event and recolours itself as usual.
struct PaletteChangeCounter : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::PaletteChange)
            ++count;
        return false;
    }
};

} // namespace

// A failed start ends init() here, and Qt Test then skips the test body, so no test runs with w
// unset or left over from the window before.
void TestWindow::init() {
    QVERIFY(f.start());
    w = f.window.get();
}

void TestWindow::cleanup() {
    // The window goes first, so that the palette change below is not worked through by controls
    // about to be deleted. Its destruction takes the guide pane along, which is why f.pane is
    // cleared afterwards.
    f.window.reset();
    // A failed check returns from a test at once, possibly with a dark palette still set.
    // Restoring it here rather than at the end of each test keeps the next row on the starting
    // colours.
    if (QApplication::palette() != m_startPalette)
        QApplication::setPalette(m_startPalette);
    f.requests.clear();
    f.pane = nullptr;
}

// Replaces the text of the level box as a user would, key by key. It only types: the plan does not
// change until Enter or Calculate follows. The box must be open for entry, since a read-only box
// ignores the keys; after a level step, clear the plan first.
void TestWindow::typeLevel(const QString &text) {
    f.ui.txtLevel->setFocus();
    f.ui.txtLevel->selectAll();
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Backspace);
    QTest::keyClicks(f.ui.txtLevel, text);
}

// Pins the state that the other tests count from: Albion, Armsman, level 5, 14 points, every line
// visible at 1.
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
        // No line has a tooltip until a class is chosen or a line is toggled. Tests that need the
        // tip have to do one of these first.
        QVERIFY(line->toolTip().isEmpty());
    }
    QCOMPARE(f.ui.fraSkill[3]->title(), "Two Handed");
    // Start-up asks for the same page twice, and both requests are expected here. A change of
    // realm gives the same pair.
    QCOMPARE(f.requests, QStringList({"g/albion/armsman.shtml", "g/albion/armsman.shtml"}));
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");
    QCOMPARE(w->plan().pointsMultiplier(), "2"_cy);
    QVERIFY(!f.ui.tmrMinusPoints->isActive());
    QCOMPARE(f.pane->objectName(), "WebBrowser");
    QCOMPARE(f.pane->parentWidget(), f.ui.fraBrowser);
}

// Yields 15 rows for the upper controls and, for each of the 8 skill lines, one for the frame and
// five for the controls in it: 15 + 8 × 6 = 63. A QRect here is just four numbers in twips: left,
// top, width, height.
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
    // Slots 0 to 3 form the upper row and 4 to 7 the lower one. The first frame stands at 221
    // where its neighbours stand at 240; the difference is part of the expected layout.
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
    // Object names end in the slot number, so slot 2 gives fraSkill2, cmdPlus2 and so on. The
    // places inside a line are the same for every slot because they are measured from the line's
    // own frame.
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
    // findChild searches all levels below the window by object name. geometry() is relative to the
    // direct parent, which is why the table gives each place within its container.
    auto *control = w->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), twips::rect(place.x(), place.y(), place.width(), place.height()));
}

// A minimise button and a close box, no maximise button; at creation size, centred.
void TestWindow::windowFlagsAndPlace() {
    // The whole set of flags is compared, so an additional one fails too. Qt::CustomizeWindowHint
    // is what turns off the default title bar buttons, leaving just those listed.
    QCOMPARE(w->windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint);
    const QPoint screen = w->screen()->availableGeometry().center();
    const QPoint centre = w->frameGeometry().center();
    // One pixel of difference is allowed because QRect::center() rounds: a rectangle from 0 with
    // width 800 has its centre at 399, one of width 801 at 400.
    QVERIFY2(qAbs(centre.x() - screen.x()) <= 1 && qAbs(centre.y() - screen.y()) <= 1,
             qPrintable(QStringLiteral("window centre %1,%2, screen centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(screen.x())
                            .arg(screen.y())));
    // This place is given in pixels, unlike the twips used for the other controls.
    QCOMPARE(f.ui.Line1->geometry(), QRect(0, 8, 792, 1));
    // Its size follows the window's; its place does not.
    QCOMPARE(f.ui.fraBrowser->pos(), twips::rect(0, 1920, 0, 0).topLeft());
}

void TestWindow::classes_data() {
    QTest::addColumn<int>("realm");
    QTest::addColumn<int>("position");
    // One row for each class of each realm. The position within realmClasses() is also the index
    // in the class list, so table and list must keep the same order. The row name goes through %s,
    // which reads up to a terminating zero.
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
    // The numeric value of Realm is used as the index in the realm list, so the enumeration and
    // the list must agree in order. The realm comes first because choosing it refills the class
    // list that the position refers to.
    WindowFixture::choose(f.ui.cmbRealm, realm);
    WindowFixture::choose(f.ui.cmbClass, position);
    QCOMPARE(f.ui.cmbClass->currentText(), QString::fromUtf8(entry.ClassName.data()));
    for (int slot = 0; slot < 8; ++slot) {
        // The name is built with its explicit length, so an empty entry gives an empty string. An
        // empty name marks a slot that the class does not use, and its frame must be hidden.
        const QString name = QString::fromUtf8(entry.SkillNames[slot].data(),
                                               qsizetype(entry.SkillNames[slot].size()));
        QCOMPARE(f.ui.fraSkill[slot]->isVisible(), !name.isEmpty());
        QCOMPARE(f.ui.fraSkill[slot]->title(), name);
        if (!name.isEmpty())
            QCOMPARE(f.ui.fraSkill[slot]->cmdPlus5->accessibleName(), "Raise " + name + " by five");
    }
    QCOMPARE(w->plan().pointsMultiplier(), entry.Multiplier);
    // Only the last request counts here: start-up and the choice of realm have already added pages
    // of their own.
    QCOMPARE(f.requests.last(), "g/" + QString::fromUtf8(entry.PagePath.data()));
}

void TestWindow::realmAndClassChanges() {
    // From Cleric with a plan in progress to Midgard: Berserker applied twice, plan cleared.
    WindowFixture::choose(f.ui.cmbClass, 2);
    // A raised level and an omitted line give the coming change of realm something to clear.
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    f.toggle(5);
    f.requests.clear();
    WindowFixture::choose(f.ui.cmbRealm, 2);
    // A change of realm applies the realm's first class twice, hence two equal requests.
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
    // Hibernia is already the current realm, so no page is requested and the plan stays at level
    // 6. Clearing it here would lose a user's work just for opening the list and picking the same
    // entry.
    WindowFixture::choose(f.ui.cmbRealm, 1);
    QVERIFY(f.requests.isEmpty());
    QCOMPARE(f.ui.txtLevel->text(), "6");

    // The class already selected: its page again, the plan kept.
    WindowFixture::choose(f.ui.cmbClass, 0);
    QCOMPARE(f.requests, QStringList({"g/hibernia/bard.shtml"}));
    QCOMPARE(f.ui.txtLevel->text(), "6");
}

// Moves through the closed class list with the Down key instead of the mouse. One key must give
// exactly one page request and one clearing of the plan, seen here as level 6 going back to 5.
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

// Follows one plan through the buttons with the points worked out by hand. For this class a level
// is worth twice its number, and raising a skill costs the value it reaches. Level 6 thus adds 6 ×
// 2 = 12 to the 14 at the start, giving 26.
void TestWindow::buttonsEndToEnd() {
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    QCOMPARE(f.ui.txtLevel->text(), "6");
    QCOMPARE(f.ui.lblPoints->text(), "26");
    QVERIFY(f.ui.txtLevel->isReadOnly());
    QVERIFY(!f.ui.cmdCalculate->isEnabled());
    // The level box locks once a step has been taken, and shows it by taking the button colour as
    // its ground. Clearing the plan brings back the colour of an open box.
    QCOMPARE(f.ui.txtLevel->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Button));

    // Going from 1 to 2 costs 2, so 26 becomes 24. Level 5 then takes back the 12 that level 6
    // gave, leaving 12, which is the 14 at the start less the 2 still spent.
    QTest::mouseClick(f.ui.fraSkill[4]->cmdPlus, Qt::LeftButton);
    QCOMPARE(f.ui.fraSkill[4]->lblSkill->text(), "2");
    QCOMPARE(f.ui.lblPoints->text(), "24");
    QTest::mouseClick(f.ui.cmdLevelDown, Qt::LeftButton);
    QCOMPARE(f.ui.txtLevel->text(), "5");
    QCOMPARE(f.ui.lblPoints->text(), "12");

    // Levels 6 to 10 add 2 × (6 + 7 + 8 + 9 + 10) = 80 to the 12 left. Raising a skill from 1 to 6
    // costs 2 + 3 + 4 + 5 + 6 = 20, and lowering it returns the same 20, so five levels down end
    // at 12 again.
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

// The level is typed but not calculated, so the plan still has its 14 points when the step down is
// tried. The refusal takes the place of the points for 1500 ms, leaves the typed 20 alone, and
// then gives way to the number again.
void TestWindow::refusalShowsForAMoment() {
    typeLevel("20");
    QTest::mouseClick(f.ui.cmdLevelDown, Qt::LeftButton);
    QCOMPARE(f.ui.lblPoints->text(), "Free Up Points");
    QCOMPARE(f.ui.txtLevel->text(), "20");
    QVERIFY(f.ui.tmrMinusPoints->isActive());
    QCOMPARE(f.ui.tmrMinusPoints->interval(), 1500);
    // Waits up to twice the timer's interval, so that a slow machine does not fail the test. The
    // macro returns as soon as the text is back.
    QTRY_COMPARE_WITH_TIMEOUT(f.ui.lblPoints->text(), QString("14"), 3000);
    QVERIFY(!f.ui.tmrMinusPoints->isActive());
}

void TestWindow::enterAndAccessKeys() {
    // Level 12 gives 14 + 2 × (6 + 7 + 8 + 9 + 10 + 11 + 12) = 14 + 126 = 140 points.
    typeLevel("12");
    QTest::keyClick(f.ui.txtLevel, Qt::Key_Return);
    QCOMPARE(f.ui.txtLevel->text(), "12");
    QCOMPARE(f.ui.lblPoints->text(), "140");
    QVERIFY(!f.ui.cmdCalculate->isEnabled());

    // The keypad's Enter is Enter too.
    QTest::keyClick(f.ui.txtLevel, Qt::Key_L, Qt::AltModifier);
    // Calculating locks the level box, so the plan has to be cleared before another level can be
    // typed. The wait is needed because the access key takes effect only after a short delay.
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
    // Checked without waiting: this access key only moves the focus and has no button to animate.
    QCOMPARE(QApplication::focusWidget(), f.ui.txtLevel);
    // A half level is accepted, and its text must stay as typed rather than being rounded to 41 or
    // 42.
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
    // The expected order is not simply left to right: the level box comes before the two buttons
    // for lowering the level, although it stands to their right. The value labels of the lines are
    // not stops.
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
        // Each Tab goes to whichever control has the focus, so the loop walks the real chain. The
        // first wrong stop ends the test.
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
    // The five levels are needed to pay for the next click: raising the line from 1 to 6 costs 20
    // points, and level 5 offers only 14.
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(line->cmdPlus5, Qt::LeftButton);
    QCOMPARE(line->lblSkill->text(), "6");
    // A point three pixels in from the right edge at half height lies on the frame itself, clear
    // of the buttons, which would otherwise take the click.
    const QPoint border(line->width() - 3, line->height() / 2);
    QTest::mouseDClick(line, Qt::LeftButton, {}, border);
    QCOMPARE(line->lblSkill->text(), "1");
    QVERIFY(!line->lblSkill->isEnabled());
    QVERIFY(!line->cmdPlus->isEnabled());
    QCOMPARE(line->toolTip(), "Double click to activate skill");
    QCOMPARE(line->palette().color(QPalette::WindowText), look::greyText());
    // Compared with the plan rather than a fixed number, so this checks that the label was
    // refreshed after the omission.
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
    // An active line has been raised to 3 before the double click, so 3 means that nothing
    // happened. An omitted line stands at 1. For the button row, two clicks take 3 to 5.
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
    // "border" stands for the frame itself. Any other word is the start of an object name,
    // completed with 2 for the line under test: "cmdPlus" becomes cmdPlus2.
    QWidget *target =
        where == "border" ? static_cast<QWidget *>(line) : line->findChild<QWidget *>(where + "2");
    QVERIFY(target);
    const QPoint at = target == line ? PlannerControls::frameBorder(line) : target->rect().center();
    WindowFixture::doubleClick(target, Qt::MouseButton(button), at);
    QCOMPARE(line->lblSkill->text(), value);
    QCOMPARE(line->lblSkill->isEnabled(), !omitted);
    // The active case expects no tooltip at all, because these rows neither choose a class nor
    // toggle a line, and the tips are empty until then.
    QCOMPARE(line->toolTip(), omitted ? "Double click to activate skill" : QString());
}

void TestWindow::tooltipOnlyOverTheFrame_data() {
    QTest::addColumn<bool>("omitted");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("tip"); // empty: none shows
    // The tip on screen has a second line naming the key that does the same. The frame's toolTip()
    // property holds just the first line, so the two cannot be compared with each other.
    QTest::addRow("the frame") << false << "border"
                               << "Double click to omit skill\n"
                                  "(or press Delete on one of its buttons)";
    QTest::addRow("the omitted frame") << true << "border"
                                       << "Double click to activate skill\n"
                                          "(or press Insert while the line has the focus)";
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
    // A tip left from the previous row could be mistaken for this row's result. Hiding may take a
    // moment, hence the wait before the event is sent.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QHelpEvent event(QEvent::ToolTip, at, target->mapToGlobal(at));
    // Sent straight to the target, so the test does not depend on a hover delay. An ignored event
    // would go on to the parent, so the rows for labels and buttons show that the frame's tip does
    // not appear over its children.
    QApplication::sendEvent(target, &event);
    if (tip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
    QToolTip::hideText();
}

// Back and forward must show pages already visited: Armsman, then Cabalist, back to Armsman,
// forward to Cabalist. At either end of the history a click leaves the page as it is.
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
    // For a number, the accessible name is the number itself and the description says what it
    // counts. A screen reader thus reads the current value first.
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
    // A list says what it is for; its shown item is its value.
    auto value = [](QObject *o) {
        return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Value);
    };
    QCOMPARE(name(f.ui.cmbRealm), "Realm");
    QCOMPARE(value(f.ui.cmbRealm), "Albion");
    QCOMPARE(name(f.ui.cmbClass), "Class");
    QCOMPARE(value(f.ui.cmbClass), "Armsman");
    // After a change of realm the names must stay "Realm" and "Class" while the values follow the
    // shown items.
    WindowFixture::choose(f.ui.cmbRealm, 2);
    QCOMPARE(name(f.ui.cmbRealm), "Realm");
    QCOMPARE(value(f.ui.cmbRealm), "Midgard");
    QCOMPARE(value(f.ui.cmbClass), "Berserker");
    QCOMPARE(QAccessible::queryAccessibleInterface(f.ui.cmbClass)->role(), QAccessible::ComboBox);
    QCOMPARE(f.ui.cmbRealm->accessibleName(), "Realm");
    QCOMPARE(f.ui.cmbClass->accessibleName(), "Class");
    QVERIFY(!name(f.ui.imgBack).isEmpty());
    QVERIFY(!name(f.ui.imgForward).isEmpty());
}

// Keys and modifiers travel as plain integers and are cast back in the test. The keypad's Delete
// omits a line like the ordinary one, while Ctrl or Shift with Delete must do nothing.
void TestWindow::keysOnALine_data() {
    QTest::addColumn<QString>("focus"); // the control of line 2 the key goes to
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("omits");
    for (const char *name : {"cmdMinus5", "cmdMinus", "cmdPlus", "cmdPlus5"})
        QTest::addRow("Delete on %s", name) << name << int(Qt::Key_Delete) << 0 << true;
    QTest::addRow("keypad Delete")
        << "cmdPlus" << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << true;
    QTest::addRow("Ctrl+Delete") << "cmdPlus" << int(Qt::Key_Delete) << int(Qt::ControlModifier)
                                 << false;
    QTest::addRow("Shift+Delete") << "cmdPlus" << int(Qt::Key_Delete) << int(Qt::ShiftModifier)
                                  << false;
    QTest::addRow("Insert on an active line") << "cmdPlus" << int(Qt::Key_Insert) << 0 << false;
    QTest::addRow("Space still presses the button")
        << "cmdPlus" << int(Qt::Key_Space) << 0 << false;
}

// The key omits the line as the double click on its frame does: every point comes back.
void TestWindow::keysOnALine() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, omits);
    SkillLine *line = f.ui.fraSkill[2];
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(line->cmdPlus, Qt::LeftButton);
    QTest::mouseClick(line->cmdPlus, Qt::LeftButton);
    // Level 10 has 14 + 80 = 94 points, and raising the line to 3 cost 2 + 3 = 5, so 89 are left
    // here. Omitting the line must bring back those 5, which is the sum checked below.
    const QString points = f.ui.lblPoints->text();
    auto *target = line->findChild<QPushButton *>(focus + "2");
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(!line->lblSkill->isEnabled(), omits);
    if (omits) {
        QCOMPARE(line->lblSkill->text(), "1");
        QCOMPARE(f.ui.lblPoints->text(), QString::number(points.toInt() + 3 + 2));
        QCOMPARE(line->toolTip(), "Double click to activate skill");
        QCOMPARE(line->palette().color(QPalette::WindowText), look::greyText());
    } else if (key != Qt::Key_Space) {
        QCOMPARE(line->lblSkill->text(), "3");
        QCOMPARE(f.ui.lblPoints->text(), points);
    }
}

// Omitting by key leaves the focus on the frame, where Insert takes the line back; Tab goes on
// from there as before, passing over the omitted line.
void TestWindow::omittedByKeyAndBack() {
    SkillLine *line = f.ui.fraSkill[0];
    line->cmdPlus->setFocus();
    QTest::keyClick(line->cmdPlus, Qt::Key_Delete);
    QVERIFY(!line->lblSkill->isEnabled());
    QCOMPARE(QApplication::focusWidget(), line);
    // The level entry is still open: omitting a line at 1 does not lock it.
    QVERIFY(f.ui.cmdCalculate->isEnabled());
    // A second Delete on a line already omitted must change nothing; it does not act as a toggle.
    QTest::keyClick(line, Qt::Key_Delete);
    QVERIFY(!line->lblSkill->isEnabled());
    QTest::keyClick(line, Qt::Key_Insert);
    QVERIFY(line->lblSkill->isEnabled());
    QCOMPARE(line->toolTip(), "Double click to omit skill");
    QCOMPARE(line->palette().color(QPalette::WindowText), look::Blue);
    // Once the line is active again its buttons can take the focus, so it moves from the frame to
    // the first of them.
    QCOMPARE(QApplication::focusWidget(), line->cmdMinus5);

    QTest::keyClick(line->cmdMinus5, Qt::Key_Delete);
    QCOMPARE(QApplication::focusWidget(), line);
    QTest::keyClick(line, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.ui.fraSkill[1]->cmdMinus5);
    QTest::keyClick(f.ui.fraSkill[1]->cmdMinus5, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.ui.cmdClear);
    // The omission is one step of the history, as a double click is.
    f.ui.mnuUndo->trigger();
    QVERIFY(line->lblSkill->isEnabled());
}

// Uses the window as assistive software does, through the accessibility interface alone. The frame
// offers one toggle action for both directions, and the arrows offer a press action like buttons.
void TestWindow::accessibleActions() {
    SkillLine *line = f.ui.fraSkill[1];
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(line);
    QVERIFY(frame && frame->actionInterface());
    QCOMPARE(frame->text(QAccessible::Name), "Parry");
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QVERIFY(frame->actionInterface()->actionNames().contains(toggle));
    QTest::mouseClick(line->cmdPlus, Qt::LeftButton);
    QCOMPARE(f.ui.lblPoints->text(), "12");
    frame->actionInterface()->doAction(toggle);
    QVERIFY(!line->lblSkill->isEnabled());
    QCOMPARE(f.ui.lblPoints->text(), "14");
    // While the line is omitted, the announced key is Insert, the one that brings it back. The
    // description follows the state too: it names Insert now and Delete after the next toggle.
    QCOMPARE(frame->actionInterface()->keyBindingsForAction(toggle),
             QStringList{QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText)});
    QVERIFY(frame->text(QAccessible::Description).contains("Insert"));
    frame->actionInterface()->doAction(toggle);
    QVERIFY(line->lblSkill->isEnabled());
    QVERIFY(frame->text(QAccessible::Description).startsWith("Double click to omit skill"));
    QVERIFY(frame->text(QAccessible::Description).contains("Delete"));

    WindowFixture::choose(f.ui.cmbClass, 1);
    QCOMPARE(f.pane->shown(), "g/albion/cabalist.shtml");
    const QString press = QAccessibleActionInterface::pressAction();
    QAccessibleInterface *back = QAccessible::queryAccessibleInterface(f.ui.imgBack);
    QAccessibleInterface *forward = QAccessible::queryAccessibleInterface(f.ui.imgForward);
    QVERIFY(back && back->actionInterface() && forward && forward->actionInterface());
    QCOMPARE(back->role(), QAccessible::Button);
    QCOMPARE(back->text(QAccessible::Name), "Back to the previous guide page");
    QVERIFY(back->actionInterface()->actionNames().contains(press));
    back->actionInterface()->doAction(press);
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");
    forward->actionInterface()->doAction(press);
    QCOMPARE(f.pane->shown(), "g/albion/cabalist.shtml");
}

// The arrows are the last stops, after the guide pane: Shift+Tab from the first control.
void TestWindow::arrowsByKeyboard() {
    WindowFixture::choose(f.ui.cmbClass, 1);
    // Typed but not calculated on purpose. If Enter on an arrow reached Calculate, level 7 would
    // give 14 + 12 + 14 = 40 points; the label staying at 14 further down proves that it did not.
    typeLevel("7");
    f.ui.cmbRealm->setFocus();
    QTest::keyClick(f.ui.cmbRealm, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.ui.imgForward);
    QTest::keyClick(f.ui.imgForward, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.ui.imgBack);
    QTest::keyClick(f.ui.imgBack, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.pane);

    // The key is handed directly to the Back arrow, although the steps above left the focus on the
    // guide pane.
    QTest::keyClick(f.ui.imgBack, Qt::Key_Space);
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");
    // Enter presses the focused arrow, not Calculate.
    f.ui.imgForward->setFocus();
    QTest::keyClick(f.ui.imgForward, Qt::Key_Return);
    QCOMPARE(f.pane->shown(), "g/albion/cabalist.shtml");
    QCOMPARE(f.ui.lblPoints->text(), "14");
    QVERIFY(f.ui.cmdCalculate->isEnabled());
    // Tab from the last arrow wraps round to the first control, the reverse of the first Shift+Tab
    // above.
    QTest::keyClick(f.ui.imgForward, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.ui.cmbRealm);

    // A click on an arrow leaves the focus where it was.
    f.ui.txtLevel->setFocus();
    // A mouse click must not take the focus, or a user typing a level would lose their place on
    // turning a page.
    QTest::mouseClick(f.ui.imgBack, Qt::LeftButton, {}, QPoint(16, 6));
    QCOMPARE(f.pane->shown(), "g/albion/armsman.shtml");
    QCOMPARE(QApplication::focusWidget(), f.ui.txtLevel);
}

// Three palettes times ten controls make 30 rows. The names are the controls' object names, and
// lookOnPalettes() picks its way of measuring by them.
void TestWindow::lookOnPalettes_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("control");
    for (const char *palette : {"light", "dark", "black"})
        for (const char *control : {"cmbRealm", "cmbClass", "Label1", "txtLevel", "Label2",
                                    "lblPoints", "imgBack", "imgForward", "fraSkill1", "lblSkill1"})
            QTest::addRow("%s %s", palette, control) << palette << control;
}

// On a light palette the design's colours exactly; on a dark one colours that read at 4.5:1
// against what is drawn under them.
void TestWindow::lookOnPalettes() {
    QFETCH(QString, palette);
    QFETCH(QString, control);
    // Switched with the window already open, so the controls have to recolour themselves rather
    // than start out in the right colours.
    switchPalette(desktopPalette(palette, m_startPalette));
    auto *widget = w->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QPalette pane = f.ui.Frame1->palette();
    // Gathers every text colour of the control and every ground it may be drawn on. On dark
    // palettes each text is held against each ground: a list with two texts and two grounds gives
    // four pairs.
    QList<QColor> texts;
    QList<QColor> grounds;
    QColor design;
    QColor designGround;
    if (control.startsWith("img")) {
        texts << arrowColour(static_cast<QLabel *>(widget));
        grounds << pane.color(QPalette::Window);
        design = Qt::black;
    } else if (control == "lblPoints") {
        // This label has a ground of its own, so both colours come from its own palette instead of
        // the surrounding pane's.
        texts << widget->palette().color(QPalette::WindowText);
        grounds << widget->palette().color(QPalette::Window);
        design = look::DarkRed;
        designGround = Qt::white;
    } else if (control.startsWith("cmb")) {
        texts << widget->palette().color(QPalette::ButtonText)
              << widget->palette().color(QPalette::Text);
        grounds << pane.color(QPalette::Button) << pane.color(QPalette::Base);
        design = look::Blue;
    } else if (control == "txtLevel") {
        texts << widget->palette().color(QPalette::Text);
        // Open on the box colour, locked on the button face.
        grounds << widget->palette().color(QPalette::Base);
        // A level step locks the box and so changes its ground. The text colour was read before
        // the step and must stand out on both grounds.
        QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
        grounds << widget->palette().color(QPalette::Base);
        QCOMPARE(grounds.last(), QApplication::palette().color(QPalette::Button));
        design = look::Blue;
    } else {
        texts << widget->palette().color(QPalette::WindowText);
        grounds << pane.color(QPalette::Window);
        design = look::Blue;
    }
    for (const QColor &text : std::as_const(texts)) {
        if (palette == "light") {
            QCOMPARE(text, design);
            // Only the points label sets a design ground. For the other controls the colour stays
            // invalid and just the text is compared.
            if (designGround.isValid())
                QCOMPARE(grounds.first(), designGround);
            continue;
        }
        for (const QColor &ground : std::as_const(grounds))
            QVERIFY2(look::contrast(text, ground) >= 4.5,
                     qPrintable(QStringLiteral("%1 on %2: %3:1")
                                    .arg(text.name(), ground.name())
                                    .arg(look::contrast(text, ground))));
    }
}

// Switches to dark and back with one line omitted, so that active and omitted colours are both
// followed. The counters prove that the frame and the pane really received palette events.
void TestWindow::paletteChangeAtRunTime() {
    SkillLine *omitted = f.ui.fraSkill[3];
    f.toggle(3);
    PaletteChangeCounter lineEvents;
    PaletteChangeCounter paneEvents;
    f.ui.fraSkill[1]->installEventFilter(&lineEvents);
    f.ui.Frame1->installEventFilter(&paneEvents);

    const QPalette dark = desktopPalette("dark", m_startPalette);
    switchPalette(dark);
    QVERIFY(look::contrast(f.ui.fraSkill[1]->palette().color(QPalette::WindowText),
                           dark.color(QPalette::Window)) >= 4.5);
    QVERIFY(look::contrast(arrowColour(f.ui.imgBack), dark.color(QPalette::Window)) >= 4.5);
    QCOMPARE(omitted->palette().color(QPalette::WindowText), look::greyText());
    // The grey of an omitted line has to come from the current palette. A value remembered from
    // the light one would fail here.
    QCOMPARE(look::greyText(), dark.color(QPalette::Disabled, QPalette::Text));
    QVERIFY(lineEvents.count > 0);
    QVERIFY(paneEvents.count > 0);
    // Settled: no palette change calls for another.
    const int line = lineEvents.count;
    // A control that sets its palette in answer to a palette change causes another such event. If
    // that never ended, the counts would still grow in the next round of events.
    const int pane = paneEvents.count;
    QCoreApplication::processEvents();
    QCOMPARE(lineEvents.count, line);
    QCOMPARE(paneEvents.count, pane);

    // Going back must give the exact design colours again, not ones derived from the dark palette.
    switchPalette(m_startPalette);
    QCOMPARE(f.ui.fraSkill[1]->palette().color(QPalette::WindowText), look::Blue);
    QCOMPARE(f.ui.Label1->palette().color(QPalette::WindowText), look::Blue);
    QCOMPARE(f.ui.lblPoints->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(arrowColour(f.ui.imgForward), QColor(Qt::black));
    QCOMPARE(omitted->palette().color(QPalette::WindowText), look::greyText());
    // The counters live in this function, while the window they watch lasts until cleanup(), so
    // they are taken off before they go.
    f.ui.fraSkill[1]->removeEventFilter(&lineEvents);
    f.ui.Frame1->removeEventFilter(&paneEvents);
}

void TestWindow::stepsKeepPalettes_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("looksChange"); // the step omits or takes back a line
    QTest::addRow("raise a skill") << "raise" << false;
    QTest::addRow("level up") << "level" << false;
    QTest::addRow("refused step down") << "refused" << false;
    QTest::addRow("undo and redo") << "undo" << false;
    QTest::addRow("omit and take back a line") << "toggle" << true;
    QTest::addRow("omit by key") << "key" << true;
}

// A palette is a new key in the style's image cache, so a step that changes no colour gives no
// control a new one; an omission changes the frame's own, never its buttons'.
void TestWindow::stepsKeepPalettes() {
    QFETCH(QString, step);
    QFETCH(bool, looksChange);
    // Brings the plan to level 11 before measuring. The first step locks the level box and changes
    // its ground, which would otherwise count as a palette change of the step under test.
    QTest::mouseClick(f.ui.cmdFiveUp, Qt::LeftButton);
    QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    QCoreApplication::processEvents();
    QHash<QWidget *, qint64> keys;
    const QList<QWidget *> widgets = f.ui.Frame1->findChildren<QWidget *>();
    // The keys are recorded only after pending events are done. cacheKey() identifies the palette
    // data, so a palette set anew can get a new key even when its colours are equal, which
    // comparing colours would miss.
    for (QWidget *widget : widgets)
        keys[widget] = widget->palette().cacheKey();

    SkillLine *line = f.ui.fraSkill[2];
    if (step == "raise") {
        QTest::mouseClick(line->cmdPlus, Qt::LeftButton);
    } else if (step == "level") {
        QTest::mouseClick(f.ui.cmdLevelUp, Qt::LeftButton);
    } else if (step == "refused") {
        // The line stands at 1, so there is nothing to lower and the step is refused.
        QTest::mouseClick(line->cmdMinus, Qt::LeftButton);
    } else if (step == "undo") {
        f.ui.mnuUndo->trigger();
        f.ui.mnuRedo->trigger();
        // Undo takes level 11 to 10 and redo brings it back, which shows that both really ran.
        QCOMPARE(f.ui.txtLevel->text(), "11");
    } else if (step == "toggle") {
        f.toggle(2);
        f.toggle(2);
    } else {
        line->cmdPlus->setFocus();
        QTest::keyClick(line->cmdPlus, Qt::Key_Delete);
        // Sent to the frame, not to the button, because the frame holds the focus once its line is
        // omitted.
        QTest::keyClick(line, Qt::Key_Insert);
    }
    QCoreApplication::processEvents();
    // Each path has to end with the line active, so the comparison is between equal states.
    QVERIFY(line->lblSkill->isEnabled());
    for (QWidget *widget : widgets) {
        // Just the frame itself is exempt, and only for steps that omit it and take it back. Its
        // buttons and value label are still compared.
        if (looksChange && widget == line)
            continue;
        QVERIFY2(widget->palette().cacheKey() == keys[widget], qPrintable(widget->objectName()));
    }
}

// Supplies the program's main function for this test class. The moc output is included after it
// because a class with Q_OBJECT declared in a .cpp file needs its generated code compiled in the
// same unit.
PLANWICK_WIDGET_TEST_MAIN(TestWindow)

#include "tst_window.moc"

#pragma once

#include "classselection.h"
#include "frmplanwick.h"
#include "plan.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <random>

// Seeded actions on the real window, each one a user's: a click, a double click on a line's
// frame, a choice in a list, or a level typed into the open box (and Calculate pressed).
class WindowWalk {
public:
    WindowWalk(const WindowFixture &window, unsigned seed)
        : m_ui(window.ui)
        , m_random(seed) {}

    // Called right before each action that may step the plan (not before typing), so that a
    // test can see what the window showed just before it.
    std::function<void()> beforeAction;

    // Takes one action and says which. The walk climbs more than it falls, and types into
    // the level box often while it is open, so that high levels and typed ones come up.
    QString step() {
        if (!m_ui.txtLevel->isReadOnly() && pick(2) == 0)
            return type();
        const int kind = pick(40);
        if (kind < 12) {
            QPushButton *level[] = {m_ui.cmdFiveDown, m_ui.cmdLevelDown, m_ui.cmdLevelUp,
                                    m_ui.cmdLevelUp,  m_ui.cmdFiveUp,    m_ui.cmdFiveUp};
            return click(level[pick(6)]);
        }
        if (kind < 32) {
            SkillLine *line = visibleLine();
            QPushButton *buttons[] = {line->cmdMinus5, line->cmdMinus, line->cmdPlus,
                                      line->cmdPlus,   line->cmdPlus,  line->cmdPlus5};
            return click(buttons[pick(6)]);
        }
        if (kind < 36) {
            SkillLine *line = visibleLine();
            about();
            WindowFixture::doubleClick(line, Qt::LeftButton, PlannerControls::frameBorder(line));
            return QStringLiteral("toggle ") + line->objectName();
        }
        if (kind < 37)
            return click(m_ui.cmdClear);
        if (kind < 38) {
            const int realm = pick(3);
            about();
            WindowFixture::choose(m_ui.cmbRealm, realm);
            return QStringLiteral("realm %1").arg(realm);
        }
        if (kind < 39) {
            const int position = pick(std::size_t(m_ui.cmbClass->count()));
            about();
            WindowFixture::choose(m_ui.cmbClass, position);
            return QStringLiteral("class %1").arg(position);
        }
        return type();
    }

private:
    // A level typed into the open box, and at times Calculate pressed (said after a comma).
    QString type() {
        if (m_ui.txtLevel->isReadOnly())
            return click(m_ui.cmdLevelUp);
        static const char *const Typed[] = {"20",  "41.5",    "7.25", "abc",  "",   "07", "45",
                                            "5.5", "49.9999", "1000", "40.5", "-3", "33"};
        const QString text = QString::fromUtf8(Typed[pick(std::size(Typed))]);
        m_ui.txtLevel->setFocus();
        m_ui.txtLevel->selectAll();
        QTest::keyClick(m_ui.txtLevel, Qt::Key_Backspace);
        QTest::keyClicks(m_ui.txtLevel, text);
        QString action = QStringLiteral("type \"%1\"").arg(text);
        if (pick(3) == 0)
            action += QStringLiteral(", ") + click(m_ui.cmdCalculate);
        return action;
    }

    int pick(std::size_t count) {
        return std::uniform_int_distribution<int>(0, int(count) - 1)(m_random);
    }
    SkillLine *visibleLine() {
        QList<SkillLine *> shown;
        for (SkillLine *line : m_ui.fraSkill)
            if (line->isVisibleTo(m_ui.Frame1))
                shown << line;
        return shown[pick(std::size_t(shown.size()))];
    }
    void about() const {
        if (beforeAction)
            beforeAction();
    }
    QString click(QPushButton *button) const {
        about();
        if (button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        return QStringLiteral("click ") + button->objectName();
    }

    const PlannerControls &m_ui;
    std::mt19937 m_random;
};

// Everything a user sees of the plan and everything the next step reads, one line each, so
// that two windows compare line by line.
inline QStringList visibleState(const WindowFixture &f) {
    const PlannerControls &ui = f.ui;
    const frmPlanwick &w = *f.window;
    QStringList classes;
    for (int i = 0; i < ui.cmbClass->count(); ++i)
        classes << ui.cmbClass->itemText(i);
    QStringList state{
        QStringLiteral("realm %1 %2")
            .arg(ui.cmbRealm->currentIndex())
            .arg(ui.cmbRealm->currentText()),
        QStringLiteral("classes %1 of %2").arg(ui.cmbClass->currentIndex()).arg(classes.join('|')),
        QStringLiteral("level text \"%1\"").arg(ui.txtLevel->text()),
        QStringLiteral("level box read-only %1 on %2")
            .arg(ui.txtLevel->isReadOnly())
            .arg(ui.txtLevel->palette().color(QPalette::Base).name()),
        QStringLiteral("calculate enabled %1").arg(ui.cmdCalculate->isEnabled()),
        QStringLiteral("points %1").arg(ui.lblPoints->text()),
        QStringLiteral("guide %1").arg(f.requests.value(f.requests.size() - 1)),
        QStringLiteral("Level %1 Points %2 multiplier %3")
            .arg(QString::fromStdString(w.plan().level().toText()))
            .arg(w.plan().points())
            .arg(QString::fromStdString(w.plan().pointsMultiplier().toText())),
        QStringLiteral("LastRealm %1 LastClass %2")
            .arg(w.selection().lastRealm())
            .arg(w.selection().lastClass()),
    };
    for (SkillLine *line : ui.fraSkill)
        state << QStringLiteral("%1 shown %2 \"%3\" in %4 tip \"%5\" value %6 enabled %7%8%9%10%11")
                     .arg(line->objectName())
                     .arg(line->isVisibleTo(ui.Frame1))
                     .arg(line->title(), line->palette().color(QPalette::WindowText).name(),
                          line->toolTip(), line->lblSkill->text())
                     .arg(line->lblSkill->isEnabled())
                     .arg(line->cmdMinus5->isEnabled())
                     .arg(line->cmdMinus->isEnabled())
                     .arg(line->cmdPlus->isEnabled())
                     .arg(line->cmdPlus5->isEnabled());
    return state;
}

// The visible state with the points in place of a refusal caption still up: a restored plan
// shows its points, as the caption's own timer would.
inline QStringList shownPlan(const WindowFixture &f) {
    QStringList state = visibleState(f);
    for (QString &line : state)
        if (line == QStringLiteral("points Free Up Points"))
            line = QStringLiteral("points %1").arg(f.window->plan().points());
    return state;
}

/*
 * Looks controls up by Qt object name, so renaming one in the form changes what is found here, and
 * brings the window to a state where they can be pressed.
 */
#include "windowbuttons.h"

#include "frmplanwick.h"
#include "skillline.h"

#include <QCoreApplication>

#include <QPushButton>

WindowButtons windowButtons(const QWidget &window) {
    WindowButtons found;
    for (const char *name : {"cmdLevelUp", "cmdLevelDown", "cmdFiveUp", "cmdFiveDown", "cmdClear"})
        found.buttons.push_back(window.findChild<QPushButton *>(QLatin1String(name)));
    for (int slot = 0; slot < 8; ++slot)
        found.lines.push_back(
            window.findChild<SkillLine *>(QStringLiteral("fraSkill%1").arg(slot)));
    // Reads through each pointer found above, so all eight frames must exist in the window.
    for (SkillLine *line : found.lines)
        found.buttons.insert(found.buttons.end(),
                             {line->cmdPlus, line->cmdPlus5, line->cmdMinus, line->cmdMinus5});
    return found;
}

void startShown(frmPlanwick &window) {
    window.StartUp();
    window.show();
    QCoreApplication::processEvents();
}

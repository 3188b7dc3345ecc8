#pragma once

#include <vector>

class QPushButton;
class QWidget;
class SkillLine;
class frmPlanwick;

// The buttons a random walk through the window presses: the level's and Clear, then each
// line's four, line by line; and the lines, whose frames a walk double clicks.
struct WindowButtons {
    std::vector<QPushButton *> buttons;
    std::vector<SkillLine *> lines;
};

WindowButtons windowButtons(const QWidget &window);

// The window as a walk starts it: started up, shown and its first events handled.
void startShown(frmPlanwick &window);

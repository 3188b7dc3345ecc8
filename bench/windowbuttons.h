#pragma once

#include <vector>

class QPushButton;
class QWidget;
class SkillLine;

// The buttons a random walk through the window presses: the level's and Clear, then each
// line's four, line by line; and the lines, whose frames a walk double clicks.
struct WindowButtons {
    std::vector<QPushButton *> buttons;
    std::vector<SkillLine *> lines;
};

WindowButtons windowButtons(const QWidget &window);

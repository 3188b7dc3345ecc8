#pragma once

#include <QString>

#include <functional>

class QApplication;
class frmPlanwick;

// The application's names and version, for any application object.
void prepareApplicationNames();
// The names and the fonts, once the widget application exists.
void prepareApplication();

// The program's start: settings read, the window made, the first class set up, the window
// shown, and the events handled until the window closes. watch, when given, sees the window
// before anything happens in it. A plan (a file or a code) is opened once the window is shown;
// one that cannot be opened is reported on stderr and in a box over the window, and the
// planner starts without it.
int StartUp(QApplication &app, const std::function<void(frmPlanwick &)> &watch = {},
            const QString &plan = {});

#pragma once

#include <functional>

class QApplication;
class frmPlanwick;

// The application's names and fonts, once the application object exists.
void prepareApplication();

// The program's start: settings read, the window made, the first class set up, the window
// shown, and the events handled until the window closes. watch, when given, sees the window
// before anything happens in it.
int StartUp(QApplication &app, const std::function<void(frmPlanwick &)> &watch = {});

#pragma once

#include <QString>

class QCommandLineParser;
class QCoreApplication;

// planwick [--help] [--version] [PLAN]. Help and version are answered before any window or
// display is needed; a PLAN is opened once the window is up.
namespace commandline {

// Whether the arguments ask only for help or the version, which a plain QCoreApplication
// answers.
bool asksOnlyForText(int argc, char *argv[]);
// Parses the application's arguments; prints help, the version or an error and exits the
// process as command-line programs do.
void describe(QCommandLineParser &parser);
// The PLAN argument, or an empty text.
QString planArgument(QCoreApplication &app);

} // namespace commandline

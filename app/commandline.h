#pragma once

#include <QString>

class QCommandLineParser;
class QCoreApplication;

// planwick [--help] [--version] [--text] [PLAN]. Help, version and the plan as text are
// answered before any window or display is needed; a PLAN is opened once the window is up.
namespace commandline {

// Whether the arguments ask only for text (help, the version, a plan's summary), which a
// plain QCoreApplication answers.
bool asksOnlyForText(int argc, char *argv[]);
// Answers such arguments on stdout, or on stderr when they cannot be; returns the exit code.
int answerInText(QCoreApplication &app);
// Parses the application's arguments; prints help, the version or an error and exits the
// process as command-line programs do.
void describe(QCommandLineParser &parser);
// The PLAN argument, or an empty text.
QString planArgument(QCoreApplication &app);

} // namespace commandline

#pragma once

#include <QString>

#include <optional>

class QCommandLineParser;
class QCoreApplication;

// planwick [--help] [--version] [--text] [PLAN]. Help, the version and the plan as text are
// answered before any window or display is needed; a PLAN is opened once the window is up.
// Every option works as "--text PLAN" and as "--text=PLAN", and "--" ends the options.
namespace commandline {

// Whether the arguments ask only for text (help, the version, a plan's summary), which a
// plain QCoreApplication answers.
bool asksOnlyForText(int argc, char *argv[]);
// Answers such arguments on stdout, or on stderr when they cannot be; returns the exit code.
int answerInText(QCoreApplication &app);
void describe(QCommandLineParser &parser);
// The PLAN argument, or an empty text. Help and the version are printed and end the process
// as command-line programs do; a mistake in the arguments is said on stderr and gives nothing.
std::optional<QString> planArgument(QCoreApplication &app);

} // namespace commandline

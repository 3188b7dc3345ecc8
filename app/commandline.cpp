#include "commandline.h"

#include "planfile.h"
#include "plantext.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace commandline {

namespace {

const auto TextOption = QStringLiteral("text");
constexpr std::string_view TextWithValue = "--text=";

// Every write of text that may come from outside (a plan's level text, a path, a name read
// from a file, a mistyped option) goes through here.
void say(std::FILE *stream, const std::string &text) {
    const std::string safe = plantext::forTerminal(text);
    std::fprintf(stream, "planwick: %s\n", safe.c_str());
}

void say(std::FILE *stream, const QString &text) {
    say(stream, text.toStdString());
}

struct Arguments {
    QString mistake;
    bool text = false;
    QStringList plans;
};

// "--text=PLAN" is "--text PLAN", PLAN taken as it stands even when it begins with "-"; the
// parser itself only knows the "=" form for options that take a value.
Arguments parse(QCommandLineParser &parser, const QStringList &arguments) {
    QStringList rest;
    QStringList given;
    bool ended = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--"))
            ended = true;
        if (!ended && argument.startsWith(QLatin1String(TextWithValue.data()))) {
            rest << QStringLiteral("--") + TextOption;
            given << argument.mid(static_cast<qsizetype>(TextWithValue.size()));
            continue;
        }
        rest << argument;
    }
    Arguments parsed;
    if (!parser.parse(rest)) {
        parsed.mistake = parser.errorText();
        return parsed;
    }
    // Help and the version print and end the process here.
    parser.process(rest);
    parsed.text = parser.isSet(TextOption);
    parsed.plans = given + parser.positionalArguments();
    return parsed;
}

} // namespace

bool asksOnlyForText(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            return false;
        if (argument.starts_with(TextWithValue))
            return true;
        for (std::string_view option :
             {"-h", "-?", "--help", "--help-all", "-v", "--version", "--text"})
            if (argument == option)
                return true;
        // Short options together, as in "-hv".
        if (argument.size() > 2 && argument[0] == '-' && argument[1] != '-' &&
            argument.find_first_not_of("hv?", 1) == std::string_view::npos)
            return true;
    }
    return false;
}

void describe(QCommandLineParser &parser) {
    parser.setApplicationDescription(
        QStringLiteral("Plans the specialization points of a role-playing character."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(
        QCommandLineOption(TextOption, QStringLiteral("Prints PLAN as text, without a window, and "
                                                      "ends (also as --text=PLAN).")));
    parser.addPositionalArgument(
        QStringLiteral("PLAN"),
        QStringLiteral("A plan file (.planwick) or a plan code, alone or in a text or "
                       "link, to open at start."),
        QStringLiteral("[PLAN]"));
}

int answerInText(QCoreApplication &app) {
    QCommandLineParser parser;
    describe(parser);
    const Arguments arguments = parse(parser, app.arguments());
    if (!arguments.mistake.isEmpty()) {
        say(stderr, arguments.mistake);
        return 2;
    }
    if (arguments.plans.size() != 1) {
        say(stderr, std::string("--text needs one PLAN, a plan file or a plan code"));
        return 2;
    }
    const plancode::Reading reading = planfile::readArgument(arguments.plans.front());
    if (!reading.plan) {
        say(stderr, reading.problem);
        return 1;
    }
    const std::string summary =
        plantext::summary(*reading.plan, reading.milestones, plantext::forTerminal);
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    // A full disk or a closed pipe is a failure, not a printed plan.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        say(stderr, std::string("the plan could not be written out: ") + std::strerror(errno));
        return 1;
    }
    return 0;
}

std::optional<QString> planArgument(QCoreApplication &app) {
    QCommandLineParser parser;
    describe(parser);
    const Arguments arguments = parse(parser, app.arguments());
    if (!arguments.mistake.isEmpty()) {
        say(stderr, arguments.mistake);
        return std::nullopt;
    }
    if (arguments.plans.size() > 1) {
        say(stderr, std::string("one PLAN at a time; starting without one"));
        return QString();
    }
    return arguments.plans.value(0);
}

} // namespace commandline

#include "commandline.h"

#include "planfile.h"
#include "plantext.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace commandline {

bool asksOnlyForText(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--") == 0)
            return false;
        for (const char *option : {"-h", "--help", "--help-all", "-v", "--version", "--text"})
            if (std::strcmp(argument, option) == 0)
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
        QCommandLineOption(QStringLiteral("text"),
                           QStringLiteral("Prints PLAN as text, without a window, and ends.")));
    parser.addPositionalArgument(
        QStringLiteral("PLAN"),
        QStringLiteral("A plan file (.planwick) or a plan code to open at start."),
        QStringLiteral("[PLAN]"));
}

int answerInText(QCoreApplication &app) {
    QCommandLineParser parser;
    describe(parser);
    parser.process(app);
    const QStringList plans = parser.positionalArguments();
    if (plans.size() != 1) {
        std::fprintf(stderr, "planwick: --text needs one PLAN, a plan file or a plan code\n");
        return 2;
    }
    const plancode::Reading reading = planfile::readArgument(plans.front());
    if (!reading.plan) {
        std::fprintf(stderr, "planwick: %s\n", reading.problem.c_str());
        return 1;
    }
    std::fputs(plantext::summary(*reading.plan).c_str(), stdout);
    return 0;
}

QString planArgument(QCoreApplication &app) {
    QCommandLineParser parser;
    describe(parser);
    parser.process(app);
    const QStringList plans = parser.positionalArguments();
    if (plans.size() > 1) {
        std::fprintf(stderr, "planwick: one PLAN at a time; starting without one\n");
        return {};
    }
    return plans.value(0);
}

} // namespace commandline

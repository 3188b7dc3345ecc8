#include "showntext.h"

#include "plantext.h"

#include <cstdio>
#include <utility>

namespace {

// A huge text would stall the window while the box lays it out (seconds for a megabyte) and
// make the box taller than the screen.
constexpr qsizetype MaxCharacters = 2000;
constexpr qsizetype MaxLines = 8;
constexpr qsizetype MaxRun = 60;

} // namespace

namespace shown {

QString text(const QString &value) {
    QString shown = value.left(MaxCharacters);
    qsizetype lines = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == QLatin1Char('\n') && ++lines == MaxLines) {
            shown.truncate(i);
            break;
        }
    }
    if (shown.size() < value.size())
        shown += QChar(0x2026);
    // A run without a space cannot wrap and would make the box wider than the screen: it may
    // break after every so many characters.
    QString breakable;
    qsizetype run = 0;
    for (QChar c : std::as_const(shown)) {
        breakable += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run == MaxRun) {
            breakable += QChar(0x200B);
            run = 0;
        }
    }
    return breakable;
}

// Read by hand rather than through QUrl: a password QUrl finds malformed must not show either,
// and an address that carries none is shown exactly as it was written.
QString address(const QString &value) {
    qsizetype start = 0;
    while (start < value.size() && value[start].isSpace())
        ++start;
    const qsizetype separator = value.indexOf(QLatin1String("://"), start);
    if (separator <= start || !value[start].isLetter())
        return value;
    for (qsizetype i = start; i < separator; ++i) {
        const QChar c = value[i];
        if (!c.isLetterOrNumber() && c != QLatin1Char('+') && c != QLatin1Char('-') &&
            c != QLatin1Char('.'))
            return value;
    }
    const qsizetype authority = separator + 3;
    qsizetype end = authority;
    while (end < value.size() && value[end] != QLatin1Char('/') && value[end] != QLatin1Char('?') &&
           value[end] != QLatin1Char('#') && !value[end].isSpace())
        ++end;
    const qsizetype at = value.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at < authority)
        return value;
    return value.left(authority) + value.mid(at + 1);
}

void warn(const QString &message) {
    std::fprintf(stderr, "planwick: %s\n", plantext::forTerminal(message.toStdString()).c_str());
}

} // namespace shown

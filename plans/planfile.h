#pragma once

#include "plancode.h"
#include "plansnapshot.h"

#include <QByteArray>
#include <QString>

// Plan files: UTF-8 JSON a person can read, with the class and the lines by name. The layout
// is described in docs/plan-formats.md.
namespace planfile {

constexpr const char *Extension = ".planwick";
// No plan file comes near this; a larger file is refused before it is read.
constexpr qint64 MaxBytes = 1024 * 1024;

QByteArray contents(const PlanSnapshot &plan);
plancode::Reading readContents(const QByteArray &json);
plancode::Reading read(const QString &path);
// A plan named on the command line: a file by its path, or a plan code.
plancode::Reading readArgument(const QString &argument);
// Writes the whole file or nothing: a failed write leaves any earlier file as it was. Returns
// what went wrong, or an empty text.
QString write(const QString &path, const PlanSnapshot &plan);

} // namespace planfile

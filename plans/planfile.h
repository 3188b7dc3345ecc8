#pragma once

#include "planfilecontents.h"

#include <QString>

// Plan files on the desktop: read from a path and written to one, with refusals that name the
// file.
namespace planfile {

plancode::Reading read(const QString &path);
// A plan named on the command line: a file by its path, or a plan code.
plancode::Reading readArgument(const QString &argument);
// Writes the whole file or nothing: a failed write leaves any earlier file as it was. Returns
// what went wrong, or an empty text.
QString write(const QString &path, const PlanSnapshot &plan, const Milestones &milestones = {});

} // namespace planfile

#pragma once

#include <QString>

// The built-in guide's address root, and the default GuideBase.
namespace guide {
inline const QString BuiltInScheme = QStringLiteral("planwick");
inline const QString BuiltInBase = QStringLiteral("planwick://guide/");
} // namespace guide

#include "processsetup.h"

#include <QByteArray>

#include <unistd.h>

namespace processsetup {

void allowBrowserAsRoot() {
    if (geteuid() != 0)
        return;
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                flags.isEmpty() ? QByteArray("--no-sandbox") : flags + " --no-sandbox");
}

void prepareForBrowserPlugin() {
    allowBrowserAsRoot();
    // The planner saves nothing: no shader caches of Qt's or of the OpenGL driver's either.
    if (!qEnvironmentVariableIsSet("QT_DISABLE_SHADER_DISK_CACHE"))
        qputenv("QT_DISABLE_SHADER_DISK_CACHE", "1");
    if (!qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DISABLE"))
        qputenv("MESA_SHADER_CACHE_DISABLE", "true");
}

} // namespace processsetup

#include "processsetup.h"

#include <QByteArray>

#include <csignal>

#include <unistd.h>

namespace processsetup {

void keepWritesPastTheSizeLimitFromKilling() {
    std::signal(SIGXFSZ, SIG_IGN);
}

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
    // Without a cache, drawing the browser's pictures through OpenGL would compile the same
    // shaders at every start, a tenth of a second on a software driver before the first page;
    // a guide site needs no GPU, and composed in software it has no shaders to compile. A
    // user's own choice of Qt Quick's backend stands.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") &&
        !qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

} // namespace processsetup

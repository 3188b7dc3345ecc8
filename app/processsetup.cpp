#include "processsetup.h"

#include <QByteArray>

#include <csignal>

#include <unistd.h>

namespace processsetup {

namespace {

void addBrowserFlag(const QByteArray &flag) {
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const qsizetype equals = flag.indexOf('=');
    const QByteArray name = equals < 0 ? flag : flag.first(equals);
    // A user's own choice of the same flag stands.
    if (!flags.contains(name))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? flag : flags + ' ' + flag);
}

} // namespace

void keepWritesPastTheSizeLimitFromKilling() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void allowBrowserAsRoot() {
    if (geteuid() != 0)
        return;
    addBrowserFlag("--no-sandbox");
}

void prepareForBrowserPlugin() {
    allowBrowserAsRoot();
    // The guide pane plays no sound: the engine opens no sound system, which would leave its
    // folder in the runtime directory.
    addBrowserFlag("--disable-audio-output");
    // A peer connection of a page, a file: guide's included, sends no packet to the address it
    // names: no UDP at all, only through a proxy, which the planner has not.
    addBrowserFlag("--force-webrtc-ip-handling-policy=disable_non_proxied_udp");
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

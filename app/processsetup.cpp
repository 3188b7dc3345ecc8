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
}

} // namespace processsetup

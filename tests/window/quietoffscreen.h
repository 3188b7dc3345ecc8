#pragma once

#include <QString>
#include <QtGlobal>

// The offscreen platform's notices are noise here; everything else still prints. Install it
// in initTestCase(), after the test library has put its own handler in place.
inline void installQuietMessageHandler() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.contains(QLatin1String("propagateSizeHints")) ||
                message.contains(QLatin1String("This plugin does not support raise()")) ||
                message.contains(QLatin1String("No suitable graphics backend")))
                return;
            previous(type, context, message);
        });
}

#pragma once

#include "informationtexts.h"

#include <QString>

// The program's settings: read from Planwick/Planwick.ini in the user's configuration folder,
// then in the system's (/etc/xdg), and never written.
struct Settings {
    QString guideBase;
    InformationTexts texts;
};

Settings readSettings();

// The GuideBase to use for a configured value: an absolute http, https, file or built-in
// address, ending with "/". Anything else gives the built-in guide, and problem says why.
QString checkedGuideBase(const QString &value, QString *problem);

#pragma once

#include <QString>

// The texts of the two information boxes, as the settings give them.
struct InformationTexts {
    QString siteAddress;
    QString siteNotice;
    QString authorName;
    QString authorMail;
};

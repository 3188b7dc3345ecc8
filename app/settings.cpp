#include "settings.h"

#include "guidesettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <cstdio>

namespace {

const QString Organisation = QStringLiteral("Planwick");
const QString Application = QStringLiteral("Planwick");

// The INI reader turns a value with commas into a list; a setting here is always one text.
QString text(const QVariant &value) {
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

QString checkedGuideBase(const QString &value, QString *problem) {
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme();
    const bool known = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                       scheme == QLatin1String("file") || scheme == guide::BuiltInScheme;
    const bool hostNeeded = scheme != QLatin1String("file");
    if (!url.isValid() || url.isRelative() || !known || (hostNeeded && url.host().isEmpty()) ||
        url.hasQuery() || url.hasFragment()) {
        if (problem)
            *problem = QStringLiteral("the setting GuideBase is not an absolute http, https, "
                                      "file or %1 address; using the built-in guide")
                           .arg(guide::BuiltInScheme);
        return guide::BuiltInBase;
    }
    QString base = url.toString(QUrl::FullyEncoded);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

Settings readSettings() {
    QSettings user(QSettings::IniFormat, QSettings::UserScope, Organisation, Application);
    QSettings system(QSettings::IniFormat, QSettings::SystemScope, Organisation, Application);
    user.setFallbacksEnabled(false);
    system.setFallbacksEnabled(false);

    struct Found {
        QString value;
        QString file;
        bool present = false;
    };
    auto read = [&](const QString &key) {
        for (QSettings *file : {&user, &system})
            if (file->contains(key))
                return Found{text(file->value(key)), file->fileName(), true};
        return Found{};
    };
    for (QSettings *file : {&user, &system})
        if (file->status() != QSettings::NoError)
            std::fprintf(stderr, "planwick: %s: the settings file cannot be read; it is ignored\n",
                         qPrintable(file->fileName()));

    Settings settings;
    settings.guideBase = guide::BuiltInBase;
    const Found base = read(QStringLiteral("GuideBase"));
    if (base.present) {
        QString problem;
        settings.guideBase = checkedGuideBase(base.value, &problem);
        if (!problem.isEmpty())
            std::fprintf(stderr, "planwick: %s: %s\n", qPrintable(base.file), qPrintable(problem));
    }

    auto textSetting = [&](const char *key, const QString &fallback) {
        const Found found = read(QLatin1String(key));
        return found.present ? found.value : fallback;
    };
    settings.texts.siteAddress = textSetting("SiteAddress", settings.guideBase);
    settings.texts.siteNotice =
        textSetting("SiteNotice", QStringLiteral("Guide pages made by Planwick from its own "
                                                 "class tables."));
    settings.texts.authorName =
        textSetting("AuthorName", QStringLiteral("The Planwick developers"));
    settings.texts.authorMail = textSetting("AuthorMail", QStringLiteral("not given"));
    return settings;
}

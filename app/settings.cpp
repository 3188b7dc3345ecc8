#include "settings.h"

#include "guidesettings.h"
#include "showntext.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

const QString Organisation = QStringLiteral("Planwick");
const QString Application = QStringLiteral("Planwick");

// The INI reader turns a value with commas into a list; a setting here is always one text.
QString text(const QVariant &value) {
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// No settings file comes near this; a larger one is ignored before it is read.
constexpr qint64 MaxSettingsBytes = qint64{1024} * 1024;

// The files QSettings would read for the scope, found without reading any: a format of the
// program's own, with a name no settings file has, stands in for the INI files it would open.
QString settingsFile(QSettings::Scope scope) {
    static const QSettings::Format probe = QSettings::registerFormat(
        QStringLiteral("planwick-probe"),
        [](QIODevice &, QSettings::SettingsMap &) { return false; },
        [](QIODevice &, const QSettings::SettingsMap &) { return false; });
    const QString found = QSettings(probe, scope, Organisation, Application).fileName();
    return found.chopped(qsizetype(sizeof("planwick-probe") - 1)) + QStringLiteral("ini");
}

// Why the file at path cannot be a settings file, or an empty text when it may be read (or
// is not there). QSettings would wait for ever on a pipe and read a huge file whole.
QString unusable(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (info.isDir())
        return QStringLiteral("it is a folder, not a settings file");
    if (!info.isFile())
        return QStringLiteral("it is not a plain file (a pipe or a device)");
    if (info.size() > MaxSettingsBytes)
        return QStringLiteral("it is far larger than a settings file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    return {};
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
    // Each file by its own name, so that QSettings opens no other (the organisation's file,
    // those of further system folders), and only once it is known to be one that can be read.
    std::vector<std::unique_ptr<QSettings>> files;
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        const QString path = settingsFile(scope);
        const QString problem = unusable(path);
        if (!problem.isEmpty()) {
            shown::warn(QStringLiteral("%1: %2; it is ignored").arg(path, problem));
            continue;
        }
        auto file = std::make_unique<QSettings>(path, QSettings::IniFormat);
        if (file->status() != QSettings::NoError) {
            shown::warn(path + QStringLiteral(": the settings file cannot be read; it is ignored"));
            continue;
        }
        files.push_back(std::move(file));
    }

    struct Found {
        QString value;
        QString file;
        bool present = false;
    };
    auto read = [&](const QString &key) {
        for (const auto &file : files)
            if (file->contains(key))
                return Found{text(file->value(key)), file->fileName(), true};
        return Found{};
    };

    Settings settings;
    settings.guideBase = guide::BuiltInBase;
    const Found base = read(QStringLiteral("GuideBase"));
    if (base.present) {
        QString problem;
        settings.guideBase = checkedGuideBase(base.value, &problem);
        if (!problem.isEmpty())
            shown::warn(QStringLiteral("%1: %2").arg(base.file, problem));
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

#include "planfile.h"

#include "planrules.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <set>

namespace planfile {

namespace {

constexpr int FormatVersion = 1;
const auto FormatName = QStringLiteral("Planwick plan");

plancode::Reading refused(const QString &problem) {
    return {std::nullopt, problem.toStdString()};
}

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A whole number kept as a JSON number, within a range no plan leaves.
std::optional<int> wholeNumber(const QJsonValue &value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(std::abs(number) < 1e6) || number != std::trunc(number))
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

QByteArray contents(const PlanSnapshot &plan) {
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    const PlanState &state = plan.plan;
    QJsonArray lines;
    for (std::size_t slot = 0; entry && slot < state.values.size(); ++slot) {
        if (entry->SkillNames[slot].empty())
            continue;
        lines.append(QJsonObject{
            {QStringLiteral("name"), fromStd(entry->SkillNames[slot])},
            {QStringLiteral("value"), planrules::valueOfText(state.values[slot]).value_or(0)},
            {QStringLiteral("omitted"), !state.active[slot]},
        });
    }
    const QJsonObject root{
        {QStringLiteral("format"), FormatName},
        {QStringLiteral("formatVersion"), FormatVersion},
        {QStringLiteral("programVersion"), QStringLiteral(PLANWICK_VERSION)},
        {QStringLiteral("realm"), fromStd(realmName(plan.realm))},
        {QStringLiteral("class"), entry ? fromStd(entry->ClassName) : QString()},
        {QStringLiteral("level"), fromStd(state.level.toText())},
        {QStringLiteral("levelText"), fromStd(state.levelText)},
        {QStringLiteral("levelEntry"),
         state.entryOpen ? QStringLiteral("open") : QStringLiteral("locked")},
        {QStringLiteral("points"), state.points},
        {QStringLiteral("lines"), lines},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

plancode::Reading readContents(const QByteArray &json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(QStringLiteral("The file is not a plan file: %1 at character %2.")
                           .arg(error.errorString())
                           .arg(error.offset));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != FormatName)
        return refused(
            QStringLiteral("The file is not a plan file: it does not say \"%1\".").arg(FormatName));
    const auto version = wholeNumber(root.value(QStringLiteral("formatVersion")));
    if (!version || *version < 1)
        return refused(QStringLiteral("The plan file has no valid format version."));
    if (*version > FormatVersion)
        return refused(QStringLiteral("This plan file was made by a newer Planwick (plan "
                                      "format %1); this one reads format %2. Update Planwick to "
                                      "open it.")
                           .arg(*version)
                           .arg(FormatVersion));

    const QString realmText = root.value(QStringLiteral("realm")).toString();
    const auto realm = planrules::realmOfName(realmText.toStdString());
    if (!realm)
        return refused(QStringLiteral("The realm \"%1\" is not one of Albion, Hibernia and "
                                      "Midgard.")
                           .arg(realmText));
    const QString className = root.value(QStringLiteral("class")).toString();
    PlanSnapshot plan;
    plan.realm = *realm;
    plan.classPosition = -1;
    const auto classes = realmClasses(*realm);
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (fromStd(classes[i].ClassName) == className)
            plan.classPosition = static_cast<std::int16_t>(i);
    if (plan.classPosition < 0)
        return refused(QStringLiteral("\"%1\" is not a class of %2.").arg(className, realmText));
    const ClassEntry &entry = classes[static_cast<std::size_t>(plan.classPosition)];

    PlanState &state = plan.plan;
    const QString levelText = root.value(QStringLiteral("level")).toString();
    const auto level = planrules::levelOfText(levelText.toStdString());
    if (!level)
        return refused(QStringLiteral("The plan's level \"%1\" is not a level.").arg(levelText));
    state.level = *level;
    const QJsonValue shownText = root.value(QStringLiteral("levelText"));
    if (!shownText.isString())
        return refused(QStringLiteral("The plan file has no level text."));
    state.levelText = shownText.toString().toStdString();
    const QString entryState = root.value(QStringLiteral("levelEntry")).toString();
    if (entryState != QLatin1String("open") && entryState != QLatin1String("locked"))
        return refused(QStringLiteral("The plan's level entry is neither \"open\" nor "
                                      "\"locked\"."));
    state.entryOpen = entryState == QLatin1String("open");
    const auto points = wholeNumber(root.value(QStringLiteral("points")));
    if (!points)
        return refused(QStringLiteral("The plan's points are not a whole number."));
    if (*points < 0 || *points > planrules::MaxPoints)
        return refused(QStringLiteral("The plan has %1 points; a plan has from 0 to %2.")
                           .arg(*points)
                           .arg(planrules::MaxPoints));
    state.points = static_cast<std::int16_t>(*points);

    const QJsonValue lines = root.value(QStringLiteral("lines"));
    if (!lines.isArray())
        return refused(QStringLiteral("The plan file has no list of lines."));
    std::set<std::size_t> named;
    for (const QJsonValue line : lines.toArray()) {
        const QString name = line.toObject().value(QStringLiteral("name")).toString();
        std::size_t slot = 0;
        while (slot < entry.SkillNames.size() &&
               (entry.SkillNames[slot].empty() || fromStd(entry.SkillNames[slot]) != name))
            ++slot;
        if (slot == entry.SkillNames.size())
            return refused(
                QStringLiteral("\"%1\" is not a line of %2.").arg(name, fromStd(entry.ClassName)));
        if (!named.insert(slot).second)
            return refused(QStringLiteral("The plan names the line \"%1\" twice.").arg(name));
        const auto value = wholeNumber(line.toObject().value(QStringLiteral("value")));
        const QJsonValue omitted = line.toObject().value(QStringLiteral("omitted"));
        if (!value || *value < 1 || *value > planrules::MaxValue)
            return refused(QStringLiteral("The value of %1 is not a whole number from 1 to %2.")
                               .arg(name)
                               .arg(planrules::MaxValue));
        if (!omitted.isBool())
            return refused(
                QStringLiteral("The plan does not say whether %1 is omitted.").arg(name));
        state.values[slot] = std::to_string(*value);
        state.active[slot] = !omitted.toBool();
    }
    for (std::size_t slot = 0; slot < entry.SkillNames.size(); ++slot)
        if (!entry.SkillNames[slot].empty() && !named.count(slot))
            return refused(QStringLiteral("The plan leaves out the line \"%1\".")
                               .arg(fromStd(entry.SkillNames[slot])));
    if (auto problem = planrules::problem(plan))
        return refused(fromStd(*problem));
    planrules::giveOpenedTips(state);
    return {plan, {}};
}

plancode::Reading read(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists())
        return refused(QStringLiteral("There is no file \"%1\".").arg(path));
    if (info.isDir())
        return refused(QStringLiteral("\"%1\" is a folder, not a plan file.").arg(path));
    // A pipe or a device could block the reader or never end.
    if (!info.isFile())
        return refused(QStringLiteral("\"%1\" is not a plain file, so not a plan file.").arg(path));
    if (info.size() > MaxBytes)
        return refused(QStringLiteral("\"%1\" is far larger than a plan file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("\"%1\" cannot be read: %2.").arg(path, file.errorString()));
    // The file may have grown since its size was read.
    const QByteArray json = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("\"%1\" cannot be read: %2.").arg(path, file.errorString()));
    if (json.size() > MaxBytes)
        return refused(QStringLiteral("\"%1\" is far larger than a plan file.").arg(path));
    return readContents(json);
}

plancode::Reading readArgument(const QString &argument) {
    const QString text = argument.trimmed();
    if (QFileInfo::exists(argument) || argument.endsWith(QLatin1String(Extension)) ||
        argument.contains(QLatin1Char('/')) || !text.startsWith(QLatin1String("PW")))
        return read(argument);
    return plancode::read(text.toStdString());
}

QString write(const QString &path, const PlanSnapshot &plan) {
    QSaveFile file(path);
    // Unbuffered, so that a short write shows: a buffered one that the disk cuts short is
    // still committed as a success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const QByteArray json = contents(plan);
    if (file.write(json) != json.size()) {
        const QString error = file.error() == QFileDevice::NoError
                                  ? QStringLiteral("the disk took only part of the file")
                                  : file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace planfile

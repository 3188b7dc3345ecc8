#include "planfile.h"

#include "planrules.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Where in the file a fault lies, as an editor shows it.
QString placeOf(const QByteArray &json, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, json.size());
    const QByteArrayView before(json.constData(), offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const qsizetype column =
        QString::fromUtf8(json.constData() + lineStart, offset - lineStart).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

QString whatIsWrong(const QByteArray &json, const QJsonParseError &error) {
    // A file that stops short of its closing "}" with the fault on its last line was cut.
    const QByteArray rest =
        json.sliced(std::clamp<qsizetype>(error.offset, 0, json.size())).trimmed();
    if (rest.isEmpty() || (!rest.contains('\n') && !rest.endsWith('}')))
        return QStringLiteral("it ends before the plan does, as if cut short");
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("a \",\" between two entries, or a closing \"}\" or \"]\", is "
                              "missing");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("a text is missing its closing quote");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("a \":\" is missing after a name");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("a number is mistyped");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("a text holds a \"\\\" that starts no known escape");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("it holds bytes that are not UTF-8 text");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("more follows after the plan's closing \"}\"");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("it is nested far deeper than any plan file");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("it is far larger than any plan file");
    default:
        return QStringLiteral("it holds something a plan file cannot hold, such as a word or a "
                              "character out of place");
    }
}

// A JSON string's value from its text between the quotes, as the parser reads it.
QString unescaped(QByteArrayView quoted) {
    QString text;
    qsizetype plain = 0;
    for (qsizetype at = 0; at < quoted.size(); ++at) {
        if (quoted[at] != '\\')
            continue;
        text += QString::fromUtf8(quoted.sliced(plain, at - plain));
        const char kind = at + 1 < quoted.size() ? quoted[at + 1] : '\\';
        if (kind == 'u' && at + 5 < quoted.size()) {
            text += QChar(QByteArray(quoted.sliced(at + 2, 4).data(), 4).toUShort(nullptr, 16));
            at += 5;
        } else {
            const char *from = "bfnrt";
            const char *to = "\b\f\n\r\t";
            const char *known = std::strchr(from, kind);
            text += QLatin1Char(known && kind ? to[known - from] : kind);
            at += 1;
        }
        plain = at + 1;
    }
    return text + QString::fromUtf8(quoted.sliced(plain));
}

// The parser silently keeps the last of two entries of one name; a plan file that
// names anything twice is damaged, and which of the two was meant cannot be told. The JSON is
// known to be well formed here.
QString keyGivenTwice(const QByteArray &json) {
    struct Level {
        bool object = false;
        std::set<QString> names;
    };
    std::vector<Level> levels;
    bool nameNext = false;
    for (qsizetype at = 0; at < json.size(); ++at) {
        const char c = json[at];
        if (c == '"') {
            qsizetype end = at + 1;
            while (end < json.size() && json[end] != '"')
                end += json[end] == '\\' ? 2 : 1;
            end = std::min(end, json.size());
            if (nameNext && !levels.empty() && levels.back().object) {
                const QString name = unescaped(QByteArrayView(json).sliced(at + 1, end - at - 1));
                if (!levels.back().names.insert(name).second)
                    return QStringLiteral("it gives \"%1\" twice in one place (%2)")
                        .arg(name.left(80), placeOf(json, at));
            }
            nameNext = false;
            at = end;
        } else if (c == '{' || c == '[') {
            levels.push_back({c == '{', {}});
            nameNext = c == '{';
        } else if (c == '}' || c == ']') {
            if (!levels.empty())
                levels.pop_back();
        } else if (c == ',') {
            nameNext = !levels.empty() && levels.back().object;
        }
    }
    return {};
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
    if (json.trimmed().isEmpty())
        return refused(QStringLiteral("The file is not a plan file: it is empty."));
    // An editor may have put a byte order mark first, which the parser skips.
    const QByteArray start =
        json.startsWith("\xEF\xBB\xBF") ? json.mid(3).trimmed() : json.trimmed();
    if (!start.startsWith('{'))
        return refused(QStringLiteral("The file is not a plan file: a plan file is a text that "
                                      "begins with \"{\"."));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(QStringLiteral("The file is not a plan file, or it is damaged: %1 (%2).")
                           .arg(whatIsWrong(json, error), placeOf(json, error.offset)));
    if (const QString twice = keyGivenTwice(json); !twice.isEmpty())
        return refused(QStringLiteral("The plan file is damaged: %1.").arg(twice));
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
    const QByteArray name = QFile::encodeName(path);
    // Opened without waiting, so that a pipe or a device cannot block the reader before it
    // is seen to be one; the checks then hold for the very file that is read.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        switch (error) {
        case ENOENT:
            return refused(QStringLiteral("There is no file \"%1\".").arg(path));
        case ENOTDIR:
            return refused(QStringLiteral("There is no file \"%1\": a part of its path is a "
                                          "file, not a folder.")
                               .arg(path));
        case EACCES:
        case EPERM: {
            // The file can be looked at when only its own permissions stop the reading.
            struct stat status {};
            if (::stat(name.constData(), &status) == 0)
                return refused(QStringLiteral("\"%1\" cannot be read: you have no permission "
                                              "to read it.")
                                   .arg(path));
            return refused(QStringLiteral("\"%1\" cannot be read: you have no permission to "
                                          "enter the folder it is in.")
                               .arg(path));
        }
        case ELOOP:
            return refused(QStringLiteral("\"%1\" cannot be read: its symbolic links lead "
                                          "round in a circle.")
                               .arg(path));
        default:
            return refused(QStringLiteral("\"%1\" cannot be read: %2.")
                               .arg(path, QString::fromLocal8Bit(std::strerror(error))));
        }
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(QStringLiteral("\"%1\" cannot be read: %2.").arg(path, file.errorString()));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return refused(QStringLiteral("\"%1\" cannot be read: %2.")
                           .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (S_ISDIR(status.st_mode))
        return refused(QStringLiteral("\"%1\" is a folder, not a plan file.").arg(path));
    // A pipe or a device could block the reader or never end.
    if (!S_ISREG(status.st_mode)) {
        const QString kind = S_ISFIFO(status.st_mode)   ? QStringLiteral("a pipe")
                             : S_ISSOCK(status.st_mode) ? QStringLiteral("a socket")
                                                        : QStringLiteral("a device");
        return refused(QStringLiteral("\"%1\" is not a plain file, so not a plan file: it is "
                                      "%2.")
                           .arg(path, kind));
    }
    if (status.st_size > MaxBytes)
        return refused(QStringLiteral("\"%1\" is far larger than a plan file.").arg(path));
    // The file may have grown since its size was read.
    const QByteArray json = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("\"%1\" cannot be read: %2.").arg(path, file.errorString()));
    if (json.size() > MaxBytes)
        return refused(QStringLiteral("\"%1\" is far larger than a plan file.").arg(path));
    plancode::Reading reading = readContents(json);
    if (!reading.plan)
        reading.problem = QStringLiteral("Planwick cannot open \"%1\". ").arg(path).toStdString() +
                          reading.problem;
    return reading;
}

plancode::Reading readArgument(const QString &argument) {
    // A file of that name is read even when its name looks like a code.
    if (QFileInfo::exists(argument))
        return read(argument);
    const QByteArray text = argument.toUtf8();
    auto found =
        plancode::find(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (found && found->plan)
        return std::move(*found);
    // A link holds "/" too, and is no path.
    const bool pathLike =
        (argument.endsWith(QLatin1String(Extension)) || argument.contains(QLatin1Char('/'))) &&
        !argument.contains(QLatin1String("://"));
    if (found && !pathLike)
        return std::move(*found);
    plancode::Reading reading = read(argument);
    if (!found && !pathLike && !reading.plan && !QFileInfo(argument).isSymLink())
        reading.problem += " It is not a plan code either: a plan code begins with \"PW\".";
    return reading;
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

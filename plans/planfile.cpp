#include "planfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace planfile {

namespace {

plancode::Reading refused(const QString &problem) {
    return {std::nullopt, problem.toStdString()};
}

} // namespace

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
    plancode::Reading reading =
        readContents(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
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

QString write(const QString &path, const PlanSnapshot &plan, const Milestones &milestones) {
    QSaveFile file(path);
    // Unbuffered, so that a short write shows: a buffered one that the disk cuts short is
    // still committed as a success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const std::string json = contents(plan, milestones);
    if (file.write(json.data(), static_cast<qint64>(json.size())) !=
        static_cast<qint64>(json.size())) {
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

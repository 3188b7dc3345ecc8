#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstring>

// The process locale switched to one whose decimal point is a comma, as on a German desktop,
// for as long as the object lives; the "C" locale after. Where the machine has no such locale
// installed, one is built once into a temporary folder. active() is false where neither works.
class DecimalCommaLocale {
public:
    DecimalCommaLocale()
        : m_active(select() || (built() && select())) {}
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
    DecimalCommaLocale(const DecimalCommaLocale &) = delete;
    DecimalCommaLocale &operator=(const DecimalCommaLocale &) = delete;

    bool active() const { return m_active; }

private:
    static bool select() {
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (!std::setlocale(LC_ALL, name))
                continue;
            char probe[8];
            std::snprintf(probe, sizeof probe, "%.1f", 1.5);
            if (std::strcmp(probe, "1,5") == 0)
                return true;
        }
        std::setlocale(LC_ALL, "C");
        return false;
    }

    // glibc reads LOCPATH at every setlocale, so the folder serves the rest of the process.
    static bool built() {
        static QTemporaryDir folder;
        static const bool made = [] {
            if (!folder.isValid())
                return false;
            const int status = QProcess::execute(
                "localedef", {"-i", "de_DE", "-f", "UTF-8", folder.filePath("de_DE.UTF-8")});
            if (status != 0 && status != 1) // 1: built, with warnings
                return false;
            qputenv("LOCPATH", QFile::encodeName(folder.path()));
            return true;
        }();
        return made;
    }

    bool m_active;
};

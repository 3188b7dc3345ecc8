#include "guidepaneloader.h"

#include "guidepane.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include <cstdio>

GuidePane *loadGuidePane(QWidget *parent)
{
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(PLANWICK_PLUGIN_RELATIVE "/webguide.so"));
    return loadGuidePane(QDir::cleanPath(path), parent);
}

GuidePane *loadGuidePane(const QString &pluginPath, QWidget *parent)
{
    // The factory stays loaded for the life of the program, like the pane it makes.
    auto *loader = new QPluginLoader(pluginPath, QCoreApplication::instance());
    auto *factory = qobject_cast<GuidePaneFactory *>(loader->instance());
    if (!factory) {
        std::fprintf(stderr, "planwick: no guide pane: %s\n", qPrintable(loader->errorString()));
        return nullptr;
    }
    return factory->createGuidePane(parent);
}

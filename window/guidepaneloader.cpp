#include "guidepaneloader.h"

#include "guidepane.h"
#include "textguidepane.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QUrl>

#include <cstdio>

// Qt's own setter of the process-wide context that OpenGL users share.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();

namespace {

QOpenGLContext *shareContext = nullptr;

void dropShareContext() {
    qt_gl_set_global_share_context(nullptr);
    delete shareContext;
    shareContext = nullptr;
}

// The browser engine draws through a context shared with the application's. Qt makes that
// context at start when asked to before the application exists, which loads the OpenGL
// driver before the window can appear; made here instead, just before the engine loads, it
// costs the planner's start nothing. The engine needs only the context: the attribute that
// asks Qt for it would come too late here, and only earn a warning.
void prepareSharedContext() {
    if (qt_gl_global_share_context())
        return;
    shareContext = new QOpenGLContext;
    shareContext->create();
    qt_gl_set_global_share_context(shareContext);
    qAddPostRoutine(dropShareContext);
}

} // namespace

GuidePane *loadGuidePane(QWidget *parent) {
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(PLANWICK_PLUGIN_RELATIVE "/webguide.so"));
    return loadGuidePane(QDir::cleanPath(path), parent);
}

GuidePane *loadGuidePane(const QString &pluginPath, QWidget *parent) {
    prepareSharedContext();
    // The factory stays loaded for the life of the program, like the pane it makes.
    auto *loader = new QPluginLoader(pluginPath, QCoreApplication::instance());
    auto *factory = qobject_cast<GuidePaneFactory *>(loader->instance());
    if (!factory) {
        std::fprintf(stderr, "planwick: no guide pane: %s\n", qPrintable(loader->errorString()));
        return nullptr;
    }
    return factory->createGuidePane(parent);
}

GuidePane *makeGuidePane(const QString &guideBase, QWidget *parent) {
    if (TextGuidePane::isBuiltIn(QUrl(guideBase)))
        return new TextGuidePane(parent);
    return loadGuidePane(parent);
}

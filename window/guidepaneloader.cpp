#include "guidepaneloader.h"

#include "guidepane.h"
#include "showntext.h"
#include "textguidepane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QUrl>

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

// Stands in the guide area for a browser whose plugin cannot be loaded, so that the user reads
// what to install instead of an empty frame. It needs nothing of the browser engine.
class MissingBrowserNote : public QLabel, public GuidePane {
public:
    explicit MissingBrowserNote(QWidget *parent)
        : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        setMargin(12);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setText(QStringLiteral(
            "The web guide needs the package planwick-webguide: install it "
            "(sudo apt install planwick-webguide) and start Planwick again. "
            "Without GuideBase in the settings, the built-in guide shows here instead."));
    }

    QWidget *widget() override { return this; }
    void showPage(const QString &pagePath) override { static_cast<void>(pagePath); }
    void back() override {}
    void forward() override {}
    void setLoadListener(std::function<void(bool ok)> listener) override {
        static_cast<void>(listener);
    }
};

} // namespace

GuidePane *loadGuidePane(const QString &guideBase, QWidget *parent) {
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(PLANWICK_PLUGIN_RELATIVE "/webguide.so"));
    return loadGuidePane(QDir::cleanPath(path), guideBase, parent);
}

GuidePane *loadGuidePane(const QString &pluginPath, const QString &guideBase, QWidget *parent) {
    // Without the plugin there is nothing to draw with OpenGL: its driver is not loaded for it.
    if (!QFileInfo::exists(pluginPath)) {
        shown::warn(
            QStringLiteral("no guide pane: no %1 (package planwick-webguide)").arg(pluginPath));
        return new MissingBrowserNote(parent);
    }
    prepareSharedContext();
    // The factory stays loaded for the life of the program, like the pane it makes.
    auto *loader = new QPluginLoader(pluginPath, QCoreApplication::instance());
    auto *factory = qobject_cast<GuidePaneFactory *>(loader->instance());
    if (!factory) {
        shown::warn(QStringLiteral("no guide pane: ") + loader->errorString());
        return new MissingBrowserNote(parent);
    }
    return factory->createGuidePane(guideBase, parent);
}

GuidePane *makeGuidePane(const QString &guideBase, QWidget *parent) {
    if (TextGuidePane::isBuiltIn(QUrl(guideBase)))
        return new TextGuidePane(guideBase, parent);
    return loadGuidePane(guideBase, parent);
}

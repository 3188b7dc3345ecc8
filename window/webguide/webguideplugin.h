#pragma once

#include "guidepane.h"

#include <QObject>

class GuideRequestFilter;
class QWebEngineProfile;

// What the window loads from the plugin: it makes the guide pane's browsers, all on one
// off-the-record profile made with the first of them.
class WebGuidePlugin : public QObject, public GuidePaneFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID GuidePaneFactory_iid)
    Q_INTERFACES(GuidePaneFactory)

public:
    GuidePane *createGuidePane(const QString &guideBase, QWidget *parent) override;

private:
    QWebEngineProfile *m_profile = nullptr;
    GuideRequestFilter *m_filter = nullptr;
};

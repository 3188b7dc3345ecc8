#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class QWidget;

// The browser of the guide pane. It lives in a plugin that the window loads only after it is
// first shown, so that the browser engine's libraries cost the planner nothing at start.
class GuidePane {
public:
    virtual ~GuidePane() = default;
    virtual QWidget *widget() = 0;
    // Starts loading the page at this path under the guide base the pane was made for, the two
    // joined as they stand, and returns at once. An address the browser cannot take is reported
    // on stderr and otherwise ignored.
    virtual void showPage(const QString &pagePath) = 0;
    // Steps through the browser's history; without a page in that direction nothing happens.
    virtual void back() = 0;
    virtual void forward() = 0;
    // Told each time a page has finished loading, and whether it loaded.
    virtual void setLoadListener(std::function<void(bool ok)> listener) = 0;
};

class GuidePaneFactory {
public:
    virtual ~GuidePaneFactory() = default;
    // Makes the pane's browser for the guide under guideBase, the site it keeps to, as a child
    // of parent; the parent owns it.
    virtual GuidePane *createGuidePane(const QString &guideBase, QWidget *parent) = 0;
};

#define GuidePaneFactory_iid "org.planwick.GuidePaneFactory/2"
Q_DECLARE_INTERFACE(GuidePaneFactory, GuidePaneFactory_iid)

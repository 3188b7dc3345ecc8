#pragma once

class GuidePane;
class QString;
class QWidget;

// Loads the browser plugin and makes the guide pane's browser for guideBase in parent. When the
// plugin is missing or broken the pane says in words which package to install, after one line
// on stderr.
GuidePane *loadGuidePane(const QString &guideBase, QWidget *parent);
GuidePane *loadGuidePane(const QString &pluginPath, const QString &guideBase, QWidget *parent);
// The pane for a guide base: the built-in guide in a light view of its own, any other site in
// the browser plugin's.
GuidePane *makeGuidePane(const QString &guideBase, QWidget *parent);

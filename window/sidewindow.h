#pragma once

#include <QString>

#include <string_view>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the windows that stand beside the planner (the milestones, a comparison) share: their
// place next to it, their tables and how a marked cell looks.
namespace sidewindow {

QString fromView(std::string_view text);

// Makes a window large enough that its table shows every column and this many rows.
void fitTable(QWidget *window, const QTreeWidget *table, int rows);

// Puts a window that is about to be shown for the first time beside the planner's window, on
// whichever side the screen has room for it, else over the planner's right edge.
void placeBeside(QWidget *window, const QWidget *planner);

// A table of rows that are read whole: no tree, one row selected at a time, every column in
// view of the keyboard's focus.
QTreeWidget *newTable(QWidget *parent, const QString &name);

// A cell's text, and whether it is marked (bold, and its text carries a mark of its own, for
// those who do not see the difference in weight), with what the mark means as its tip and as
// its description to a screen reader, which reads `spoken` as its name.
void setCell(QTreeWidgetItem *item, int column, const QString &text, bool marked,
             const QString &tip, const QString &spoken);

// Makes the table hold exactly `count` rows, keeping the ones it has, so that the focus and
// what a screen reader is on survive a refresh.
void resizeRows(QTreeWidget *table, int count);

} // namespace sidewindow

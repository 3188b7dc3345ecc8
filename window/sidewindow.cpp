/*
 * Sets up flat, read-only tables for windows that stand beside the planner, and sizes and places
 * those windows. The functions keep no state of their own and work on the widgets passed in.
 * Fitting measures the table's current columns and first row, so it belongs after filling; placing
 * relies on the window's size, so it comes after fitting.
 */
#include "sidewindow.h"

#include <QFont>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>

namespace sidewindow {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Grows the window by what the table lacks to show its columns and the given number of rows; it
// never shrinks below the adjusted size.
void fitTable(QWidget *window, const QTreeWidget *table, int rows) {
    // The table has its size only once the window's layout has placed it.
    window->adjustSize();
    if (QLayout *layout = window->layout())
        layout->activate();
    const int frame = 2 * table->frameWidth();
    const int wide = table->header()->length() + frame +
                     table->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - table->width();
    const int rowHeight = table->topLevelItemCount() > 0
                              ? table->visualItemRect(table->topLevelItem(0)).height()
                              : table->fontMetrics().height() + 4;
    const int high =
        table->header()->sizeHint().height() + frame + rows * rowHeight - table->height();
    window->resize(window->width() + std::max(0, wide), window->height() + std::max(0, high));
}

void placeBeside(QWidget *window, const QWidget *planner) {
    const QScreen *screen = planner->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect beside = planner->frameGeometry();
    const QSize size = window->size().boundedTo(room.size());
    window->resize(size);
    // The frame is not known before the first show: a few pixels of room are left for it.
    constexpr int Frame = 8;
    // Tries the right side, then the left, then overlaps the planner at the screen's right edge.
    // With a screen spanning 0 to 1919, a planner from 600 to 1499 and a width of 500, 1500 + 508
    // passes 1919, so x becomes 92.
    int x = beside.right() + 1;
    if (x + size.width() + Frame > room.right())
        x = beside.left() - size.width() - Frame;
    if (x < room.left())
        x = room.right() - size.width() - Frame;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    const int y = std::clamp(beside.top(), room.top(),
                             std::max(room.top(), room.bottom() - size.height() - Frame));
    window->move(std::max(x, room.left()), y);
}

QTreeWidget *newTable(QWidget *parent, const QString &name) {
    auto *table = new QTreeWidget(parent);
    table->setObjectName(name);
    table->setRootIsDecorated(false);
    table->setItemsExpandable(false);
    table->setUniformRowHeights(true);
    table->setAllColumnsShowFocus(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->header()->setSectionsMovable(false);
    table->header()->setStretchLastSection(false);
    return table;
}

void setCell(QTreeWidgetItem *item, int column, const QString &text, bool marked,
             const QString &tip, const QString &spoken) {
    item->setText(column, text);
    QFont font = item->font(column);
    // Set both ways, so a reused cell loses its earlier bold.
    font.setBold(marked);
    item->setFont(column, font);
    item->setToolTip(column, tip);
    item->setData(column, Qt::AccessibleTextRole, spoken);
    item->setData(column, Qt::AccessibleDescriptionRole, tip);
}

// Rows that remain keep their items; a taken item belongs to the caller, hence the delete.
void resizeRows(QTreeWidget *table, int count) {
    while (table->topLevelItemCount() > count)
        delete table->takeTopLevelItem(table->topLevelItemCount() - 1);
    while (table->topLevelItemCount() < count)
        table->addTopLevelItem(new QTreeWidgetItem);
}

} // namespace sidewindow

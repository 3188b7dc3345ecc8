/*
 * Fills a table that sets the document's current plan beside a stored copy of another one. Changes
 * of either plan reach the table through refresh(), which compares the two afresh and rewrites the
 * cells. While the window is hidden, changes do not trigger that work, and showEvent() makes up
 * for it. A caller hands over the other plan with compareWith() before it calls present().
 */
#include "comparewindow.h"

#include "plancompare.h"
#include "plandocument.h"
#include "sidewindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using sidewindow::fromView;

namespace {

// The order must match the header labels set in refresh().
enum Column { WhatColumn, OnScreenColumn, OtherColumn };

// A mark that a reader without colour, or without bold, still sees.
const QString DiffersMark = QStringLiteral(" \u2260");
const QString DiffersTip = QStringLiteral("The plans differ here");
const QString OnScreen = QStringLiteral("On screen");

// A line's cell names its skill when the plans' classes put different skills in the slot.
QString cellText(const PlanComparison::Row &row, const PlanComparison::Cell &cell, bool sameClass) {
    const QString text = QString::fromStdString(cell.text);
    if (row.kind != PlanComparison::Kind::Line || sameClass)
        return text;
    // With different classes, the name "Parry" and the text "5" give "Parry 5"; a slot without a
    // skill gives a dash alone, and its text is dropped.
    return cell.name.empty() ? QStringLiteral("\u2014")
                             : fromView(cell.name) + QLatin1Char(' ') + text;
}

} // namespace

CompareWindow::CompareWindow(PlanDocument &document, QWidget *planner)
    : QDialog(planner)
    , m_document(document)
    , m_planner(planner)
    , m_refresh(new QTimer(this)) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Compare"));
    setAccessibleName(QStringLiteral("Compare"));
    setModal(false);
    setSizeGripEnabled(true);

    lblCompare = new QLabel(this);
    lblCompare->setObjectName(QStringLiteral("lblCompare"));
    lblCompare->setWordWrap(true);
    lstCompare = sidewindow::newTable(this, QStringLiteral("lstCompare"));
    // The label's text starts with "&Row", so Alt+R moves the focus to the table.
    lblCompare->setBuddy(lstCompare);
    cmdCloseCompare = new QPushButton(QStringLiteral("&Close"), this);
    cmdCloseCompare->setObjectName(QStringLiteral("cmdCloseCompare"));
    cmdCloseCompare->setAccessibleName(QStringLiteral("Close the comparison"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter pressed in the
    // table would close the window.
    cmdCloseCompare->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCloseCompare);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCompare);
    layout->addWidget(lstCompare, 1);
    layout->addLayout(buttons);
    setTabOrder(lstCompare, cmdCloseCompare);

    // With a zero interval the timer fires once control is back in the event loop, so several
    // changes made in one go cost a single refresh.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(0);
    connect(m_refresh, &QTimer::timeout, this, &CompareWindow::refresh);
    connect(cmdCloseCompare, &QPushButton::clicked, this, &QDialog::reject);
}

void CompareWindow::compareWith(const PlanSnapshot &other, const QString &name) {
    m_other = other;
    m_otherName = name;
    if (isVisible())
        refresh();
}

void CompareWindow::documentChanged() {
    if (isVisible())
        m_refresh->start();
}

void CompareWindow::present() {
    // Only the first call sizes and places the window; later ones leave it where the user put it.
    // The rows must be filled before fitTable() is given their count.
    if (!m_placed) {
        m_placed = true;
        refresh();
        sidewindow::fitTable(this, lstCompare, lstCompare->topLevelItemCount());
        sidewindow::placeBeside(this, m_planner);
    }
    show();
    raise();
    activateWindow();
    lstCompare->setFocus();
}

// The Close button, Escape and the title bar's close button all end here through reject(). The
// dialog is only hidden, so its contents and place last until it is shown again.
void CompareWindow::done(int result) {
    QDialog::done(result);
    if (m_planner->isVisible())
        m_planner->activateWindow();
}

// The table may be stale, as documentChanged() and compareWith() skip the refresh while the window
// is hidden.
void CompareWindow::showEvent(QShowEvent *event) {
    refresh();
    QDialog::showEvent(event);
}

void CompareWindow::refresh() {
    // This pass covers whatever change a pending timer was started for.
    m_refresh->stop();
    // The order of the arguments decides the cells: cells[0] is the plan on screen, cells[1] the
    // other.
    const PlanComparison comparison(m_document.snapshot(), m_other);
    const std::vector<PlanComparison::Row> &rows = comparison.rows();

    lblCompare->setText(comparison.differs()
                            ? QStringLiteral("&Row by row, the plan on screen beside the other "
                                             "plan; every row that differs is marked \u2260.")
                            : QStringLiteral("&Row by row: the plan on screen and the other plan "
                                             "are the same."));
    lstCompare->setAccessibleName(
        QStringLiteral("The plan on screen compared with %1").arg(m_otherName));
    lstCompare->setHeaderLabels({QString(), OnScreen, m_otherName});

    // Without a current item the index is -1, which becomes 0, the first row.
    const int currentIndex =
        std::max(0, lstCompare->indexOfTopLevelItem(lstCompare->currentItem()));
    sidewindow::resizeRows(lstCompare, static_cast<int>(rows.size()));
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const PlanComparison::Row &row = rows[at];
        QTreeWidgetItem *item = lstCompare->topLevelItem(static_cast<int>(at));
        const QString label = QString::fromStdString(row.label);
        const QString tip = row.differs ? DiffersTip : QString();
        const QString mine = cellText(row, row.cells[0], comparison.sameClass());
        const QString theirs = cellText(row, row.cells[1], comparison.sameClass());
        sidewindow::setCell(
            item, WhatColumn, label + (row.differs ? DiffersMark : QString()), row.differs, tip,
            QStringLiteral("%1: %2 on screen, %3 in the other plan, %4")
                .arg(label, mine, theirs,
                     row.differs ? QStringLiteral("differs") : QStringLiteral("the same")));
        sidewindow::setCell(item, OnScreenColumn, mine, row.differs, tip,
                            QStringLiteral("%1 on screen: %2").arg(label, mine));
        // One arg() call fills all the places in a single pass, so a "%3" inside the other plan's
        // name stays as it is.
        sidewindow::setCell(item, OtherColumn, theirs, row.differs, tip,
                            QStringLiteral("%1 in %2: %3").arg(label, m_otherName, theirs));
    }
    for (int column = 0; column < lstCompare->columnCount(); ++column)
        lstCompare->resizeColumnToContents(column);
    // The row number is kept, not the row's content. If row 9 was current and only 6 rows remain,
    // row 5, the last, becomes current.
    QTreeWidgetItem *current =
        lstCompare->topLevelItem(std::min(currentIndex, lstCompare->topLevelItemCount() - 1));
    if (current != lstCompare->currentItem())
        lstCompare->setCurrentItem(current);
}

/*
 * Shows a PlanRoad built from the document as a table and turns buttons, keys and double clicks
 * into steps of the document. refresh() works out the columns from the road's rows and has fill()
 * write each row against the one before it. fill() also stores in each row whether it is a
 * milestone and at what level, and milestoneOf() reads that back for the handlers. Opening and
 * removing leave the table alone: they go through useraction::perform, and the table catches up
 * when documentChanged() starts the timer or the window is next shown.
 */
#include "milestoneswindow.h"

#include "plandocument.h"
#include "plankeeping.h"
#include "planroad.h"
#include "sidewindow.h"
#include "useraction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using sidewindow::fromView;

namespace {

// The columns before the lines'; the points spent follow the last line.
enum Column { LevelColumn, ClassColumn, PointsColumn, FirstLineColumn };

// Both roles sit on the cell in LevelColumn. fill() writes them and milestoneOf() reads them, so
// no handler has to parse a level out of the cell's text.
constexpr int MilestoneRole = Qt::UserRole;
constexpr int LevelRole = Qt::UserRole + 1;

// Marks that a reader without colour, or without bold, still sees.
const QString ChangedMark = QStringLiteral(" *");
const QString LoweredMark = QStringLiteral(" \u2193");

// A tip said after a comma.
QString afterComma(const QString &tip) {
    // An empty tip stays empty, which also keeps front() from being called on an empty string.
    // "Changed since level 12" becomes ", changed since level 12".
    return tip.isEmpty() ? tip : QStringLiteral(", ") + tip.front().toLower() + tip.mid(1);
}

// The position counts only together with the realm: equal positions in two realms are two classes.
bool sameClass(const PlanRoad::Row &a, const PlanRoad::Row &b) {
    return a.realm == b.realm && a.classPosition == b.classPosition;
}

QString since(const PlanRoad::Row *before) {
    return before ? QStringLiteral("since level %1").arg(QString::fromStdString(before->levelText))
                  : QStringLiteral("since a fresh plan");
}

QString lineValue(const PlanRoad::Line &line) {
    QString value = QString::fromStdString(line.value);
    if (line.omitted)
        value += QStringLiteral(" (omitted)");
    return value;
}

// Writes a true minus sign before the negated number, so -3 reads "−3". Zero would come out as
// "−0", so fill() calls this only when the difference is not zero.
QString pointsSince(int points) {
    return points > 0 ? QStringLiteral("+%1").arg(points) : QStringLiteral("\u2212%1").arg(-points);
}

// One row of the table, read against the row before it (none for the first) and the plan on
// screen, whose class names the columns.
void fill(QTreeWidgetItem *item, const PlanRoad::Row &row, const PlanRoad::Row *before,
          const PlanRoad::Row &onScreen, const std::vector<std::size_t> &shownSlots) {
    // A negative milestone index marks the row of the plan on screen.
    const bool milestone = row.milestone >= 0;
    const QString level = QString::fromStdString(row.levelText);
    const QString className = fromView(row.className);
    item->setData(LevelColumn, MilestoneRole, milestone);
    // Stored as a whole number of type qint64, the type milestoneOf() asks for, so that refresh()
    // can find the same milestone again by an exact comparison.
    item->setData(LevelColumn, LevelRole, QVariant::fromValue<qint64>(row.level.raw()));

    QString spoken = milestone ? QStringLiteral("Level %1").arg(level)
                               : QStringLiteral("On screen, level %1").arg(level);
    if (!sameClass(row, onScreen))
        spoken += QStringLiteral(" as ") + className;
    QStringList spokenLines;

    // The first row has no row before it, so a class change there is told against the plan on
    // screen instead.
    const QString classTip =
        row.classChanged ? (before ? QStringLiteral("Another class than at level %1")
                                         .arg(QString::fromStdString(before->levelText))
                                   : QStringLiteral("Another class than the plan on screen"))
                         : QString();
    sidewindow::setCell(item, ClassColumn, className + (row.classChanged ? ChangedMark : QString()),
                        row.classChanged, classTip,
                        QStringLiteral("Class: ") + className + afterComma(classTip));
    sidewindow::setCell(item, PointsColumn, QString::number(row.points), false, {},
                        QStringLiteral("%1 points left").arg(row.points));

    // Moves on by one for each shown slot and so ends on the column of the points spent: with
    // three slots the lines take columns 3 to 5 and the points spent column 6.
    int column = FirstLineColumn;
    for (std::size_t slot : shownSlots) {
        const PlanRoad::Line &line = row.lines[slot];
        const std::string_view heading = onScreen.lines[slot].name;
        const QString name = fromView(line.name);
        // The skill's name is written only where it differs from the column's heading. A slot this
        // row's class does not use stays blank, or gets a dash if that is itself a change.
        QString text;
        if (line.name.empty())
            text = line.changed ? QStringLiteral("\u2014") : QString();
        else
            text = (line.name == heading ? QString() : name + QLatin1Char(' ')) + lineValue(line);
        QString tip;
        // Lowered is asked before changed, here and for the mark below, so a line that is both
        // reads as respecialised. In the first row, which has no earlier value to quote, the line
        // is said to come down from 1.
        if (line.lowered) {
            const QString was =
                before ? QString::fromStdString(before->lines[slot].value) : QStringLiteral("1");
            tip = QStringLiteral("Respecialised: lowered from %1 %2").arg(was, since(before));
        } else if (line.changed) {
            tip = QStringLiteral("Changed %1").arg(since(before));
            if (!line.nameBefore.empty())
                tip += QStringLiteral(": %1 before").arg(fromView(line.nameBefore));
        }
        const QString mark = line.lowered ? LoweredMark : line.changed ? ChangedMark : QString();
        // An unused slot has no name of its own, so the cell is spoken under the column's heading.
        const QString cellName = line.name.empty() ? fromView(heading) : name;
        const QString said =
            line.name.empty()
                ? QStringLiteral("%1: not a line of %2").arg(cellName, className)
                : QStringLiteral("%1: %2").arg(cellName, lineValue(line)) + afterComma(tip);
        sidewindow::setCell(item, column++, text + mark, line.changed || line.lowered, tip, said);
        if (!line.name.empty())
            spokenLines << name + QLatin1Char(' ') + lineValue(line) +
                               (line.lowered   ? QStringLiteral(" respecialised")
                                : line.changed ? QStringLiteral(" changed")
                                               : QString());
    }

    // With 40 points spent, 12 more than in the row before, the cell reads "40 (+12)"; without a
    // difference it is just "40".
    const QString spent =
        QString::number(row.spent) + (row.spentSince != 0
                                          ? QStringLiteral(" (%1)").arg(pointsSince(row.spentSince))
                                          : QString());
    sidewindow::setCell(item, column, spent, false, {},
                        QStringLiteral("%1 points spent").arg(row.spent) +
                            (row.spentSince != 0 ? QStringLiteral(", %1 %2").arg(
                                                       pointsSince(row.spentSince), since(before))
                                                 : QString()));

    spoken += QStringLiteral(": ") + spokenLines.join(QStringLiteral(", ")) +
              QStringLiteral(", %1 points left").arg(row.points);
    // Written last because its spoken text sums up the whole row, and the loop above has to gather
    // the lines first.
    sidewindow::setCell(item, LevelColumn,
                        milestone ? level : QStringLiteral("On screen: ") + level, false, {},
                        spoken);
}

} // namespace

// The planner is the dialog's parent and also the window done() gives the keys back to, so it must
// not be null. The document is kept by reference and must outlive the window's use of it.
MilestonesWindow::MilestonesWindow(PlanDocument &document, QWidget *planner)
    : QDialog(planner)
    , m_document(document)
    , m_planner(planner)
    , m_refresh(new QTimer(this)) {
    setObjectName(QStringLiteral("frmMilestones"));
    setWindowTitle(fromView(plankeeping::MilestonesTitle));
    setAccessibleName(fromView(plankeeping::MilestonesTitle));
    setModal(false);
    setSizeGripEnabled(true);

    lblMilestones = new QLabel(
        QStringLiteral("&Milestones in level order, then the plan on screen. A value changed "
                       "since the row before is marked *, a line lowered since then "
                       "(respecialised) \u2193."),
        this);
    lblMilestones->setObjectName(QStringLiteral("lblMilestones"));
    lblMilestones->setWordWrap(true);
    lstMilestones = sidewindow::newTable(this, QStringLiteral("lstMilestones"));
    lstMilestones->setAccessibleName(fromView(plankeeping::MilestonesTitle));
    lstMilestones->setAccessibleDescription(
        QStringLiteral("One row per milestone in level order, the plan on screen last. Enter "
                       "opens a milestone, Delete removes it."));
    // Makes the access key in the label's text move the focus to the table, since a label takes no
    // focus itself.
    lblMilestones->setBuddy(lstMilestones);
    // Lets eventFilter() see Enter and Delete before the table handles them.
    lstMilestones->installEventFilter(this);

    cmdOpenMilestone = new QPushButton(QStringLiteral("&Open"), this);
    cmdOpenMilestone->setObjectName(QStringLiteral("cmdOpenMilestone"));
    cmdRemoveMilestone = new QPushButton(QStringLiteral("&Remove"), this);
    cmdRemoveMilestone->setObjectName(QStringLiteral("cmdRemoveMilestone"));
    cmdCloseMilestones = new QPushButton(QStringLiteral("&Close"), this);
    cmdCloseMilestones->setObjectName(QStringLiteral("cmdCloseMilestones"));
    cmdCloseMilestones->setAccessibleName(QStringLiteral("Close the milestones"));
    // Enter in the table opens its row; on a button it presses that button, and no button is
    // pressed for a key meant for another control.
    for (QPushButton *button : {cmdOpenMilestone, cmdRemoveMilestone, cmdCloseMilestones})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpenMilestone);
    buttons->addWidget(cmdRemoveMilestone);
    buttons->addStretch();
    buttons->addWidget(cmdCloseMilestones);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMilestones);
    layout->addWidget(lstMilestones, 1);
    layout->addLayout(buttons);
    setTabOrder(lstMilestones, cmdOpenMilestone);
    setTabOrder(cmdOpenMilestone, cmdRemoveMilestone);
    setTabOrder(cmdRemoveMilestone, cmdCloseMilestones);

    // With a zero interval the timer fires once control is back in the event loop. Starting it
    // again while it waits only restarts it, so a step that reports several changes costs one
    // rebuild.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(0);
    connect(m_refresh, &QTimer::timeout, this, &MilestonesWindow::refresh);
    connect(cmdOpenMilestone, &QPushButton::clicked, this, &MilestonesWindow::openCurrent);
    connect(cmdRemoveMilestone, &QPushButton::clicked, this, &MilestonesWindow::removeCurrent);
    connect(cmdCloseMilestones, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstMilestones, &QTreeWidget::currentItemChanged, this,
            &MilestonesWindow::updateButtons);
    // openCurrent() acts on the current row, so the row clicked is made current first. On the plan
    // on screen the Open button is disabled and nothing happens.
    connect(lstMilestones, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *row) {
        lstMilestones->setCurrentItem(row);
        openCurrent();
    });
}

// A change skipped while hidden is not lost, because showEvent() refreshes before the window
// appears.
void MilestonesWindow::documentChanged() {
    if (isVisible())
        m_refresh->start();
}

void MilestonesWindow::present() {
    // Sizing and placing happen once; later calls leave the window where the user put it. The
    // table is filled first so that fitTable() measures real columns.
    if (!m_placed) {
        m_placed = true;
        refresh();
        // One row per milestone and one for the plan on screen, held between 4 and 12: no
        // milestones ask for 4 rows, six for 7, twenty for 12.
        sidewindow::fitTable(this, lstMilestones,
                             std::clamp(m_document.milestones().size() + 1, 4, 12));
        sidewindow::placeBeside(this, m_planner);
    }
    show();
    raise();
    activateWindow();
    lstMilestones->setFocus();
}

// The Close button and Escape both arrive here through reject(). A hidden planner is not
// activated.
void MilestonesWindow::done(int result) {
    QDialog::done(result);
    if (m_planner->isVisible())
        m_planner->activateWindow();
}

void MilestonesWindow::showEvent(QShowEvent *event) {
    refresh();
    QDialog::showEvent(event);
}

// A null row, as when the table has no current item, also gives nothing, so callers need no check
// of their own.
std::optional<qint64> MilestonesWindow::milestoneOf(const QTreeWidgetItem *row) {
    if (!row || !row->data(LevelColumn, MilestoneRole).toBool())
        return std::nullopt;
    return row->data(LevelColumn, LevelRole).value<qint64>();
}

void MilestonesWindow::refresh() {
    // This run already shows the latest state, so a refresh still waiting would only repeat it.
    m_refresh->stop();
    const PlanRoad road(m_document.milestones(), m_document.snapshot());
    const std::vector<PlanRoad::Row> &rows = road.rows();
    // The road ends with the plan on screen, so it has at least one row. This reference and the
    // rows point into the local road and must not be kept after it.
    const PlanRoad::Row &onScreen = rows.back();

    // Every slot that a class of the road uses has a column, named after the plan on screen's
    // skill there (or its place, where its class has none).
    std::vector<std::size_t> shownSlots;
    for (std::size_t slot = 0; slot < onScreen.lines.size(); ++slot)
        if (std::any_of(rows.begin(), rows.end(),
                        [slot](const PlanRoad::Row &row) { return !row.lines[slot].name.empty(); }))
            shownSlots.push_back(slot);
    QStringList headings{QStringLiteral("Level"), QStringLiteral("Class"),
                         QStringLiteral("Points left")};
    for (std::size_t slot : shownSlots)
        headings << (onScreen.lines[slot].name.empty() ? QStringLiteral("Line %1").arg(slot + 1)
                                                       : fromView(onScreen.lines[slot].name));
    headings << QStringLiteral("Points spent");

    // Read before fill() rewrites the rows, since afterwards the same item may stand for another
    // milestone.
    QTreeWidgetItem *current = lstMilestones->currentItem();
    const int currentIndex = current ? lstMilestones->indexOfTopLevelItem(current) : 0;
    const std::optional<qint64> currentLevel = milestoneOf(current);
    const bool onScreenCurrent = current && !currentLevel;

    lstMilestones->setColumnCount(static_cast<int>(headings.size()));
    lstMilestones->setHeaderLabels(headings);
    // The class is worth a column only when some row has another one than the plan on screen.
    lstMilestones->setColumnHidden(
        ClassColumn, std::all_of(rows.begin(), rows.end(), [&](const PlanRoad::Row &row) {
            return sameClass(row, onScreen);
        }));
    sidewindow::resizeRows(lstMilestones, static_cast<int>(rows.size()));
    for (std::size_t at = 0; at < rows.size(); ++at)
        fill(lstMilestones->topLevelItem(static_cast<int>(at)), rows[at],
             at > 0 ? &rows[at - 1] : nullptr, onScreen, shownSlots);
    for (int column = 0; column < lstMilestones->columnCount(); ++column)
        lstMilestones->resizeColumnToContents(column);

    // The focus stays on the milestone it was on, wherever its row went; on the row that took
    // the place of one removed; or on the plan on screen.
    int next = std::min(currentIndex, lstMilestones->topLevelItemCount() - 1);
    // If the milestones are 10, 20 and 30 and the focused 20 is removed, no row matches, so next
    // stays at index 1, where 30 now stands. Without a current row before, the first row is taken.
    for (int at = 0; at < lstMilestones->topLevelItemCount(); ++at) {
        const std::optional<qint64> level = milestoneOf(lstMilestones->topLevelItem(at));
        if ((currentLevel && level == currentLevel) || (onScreenCurrent && !level))
            next = at;
    }
    QTreeWidgetItem *row = lstMilestones->topLevelItem(next);
    // Making the current item current again would change nothing, so in that case its selection is
    // set directly.
    if (row != lstMilestones->currentItem())
        lstMilestones->setCurrentItem(row);
    else
        row->setSelected(true);
    // Called directly because currentItemChanged stays silent when the item is the same, even
    // though it may now show another milestone.
    updateButtons();
}

void MilestonesWindow::updateButtons() {
    const std::optional<qint64> level = milestoneOf(lstMilestones->currentItem());
    // A step takes an int while the level is held in 64 bits. In ten-thousandths an int reaches
    // level 214748.3647; beyond that both buttons are disabled rather than the level cut short.
    const bool usable = level && *level >= std::numeric_limits<int>::min() &&
                        *level <= std::numeric_limits<int>::max();
    cmdOpenMilestone->setEnabled(usable);
    cmdRemoveMilestone->setEnabled(usable);
    // The buttons say which milestone they act on, as the step they take is named.
    const int argument = usable ? static_cast<int>(*level) : 0;
    cmdOpenMilestone->setAccessibleName(
        usable ? QString::fromStdString(
                     useraction::stepName(m_document, UserAction::OpenMilestone, argument, {}))
               : QStringLiteral("Open Milestone"));
    cmdRemoveMilestone->setAccessibleName(
        usable ? QString::fromStdString(
                     useraction::stepName(m_document, UserAction::RemoveMilestone, argument, {}))
               : QStringLiteral("Remove Milestone"));
}

// Enter and a double click come here without passing the button, so its enabled state is asked
// again. It carries the range check of updateButtons(), which keeps the cast exact.
void MilestonesWindow::openCurrent() {
    const std::optional<qint64> level = milestoneOf(lstMilestones->currentItem());
    if (level && cmdOpenMilestone->isEnabled())
        useraction::perform(m_document, UserAction::OpenMilestone, static_cast<int>(*level));
}

// The same guard as in openCurrent(), here for the Delete key.
void MilestonesWindow::removeCurrent() {
    const std::optional<qint64> level = milestoneOf(lstMilestones->currentItem());
    if (level && cmdRemoveMilestone->isEnabled())
        useraction::perform(m_document, UserAction::RemoveMilestone, static_cast<int>(*level));
}

// Enter opens the row with the focus and Delete removes it; the table would pass Enter on to
// the window, where it would press a button as well.
bool MilestonesWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lstMilestones && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, so that one is ignored; with Ctrl, Shift or
        // Alt held the key goes on to the table.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            openCurrent();
            // The key counts as used even when the row could not be opened, so it never travels on
            // to the window.
            return true;
        }
        if (plain && key->key() == Qt::Key_Delete) {
            removeCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

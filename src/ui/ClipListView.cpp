// SPDX-License-Identifier: MIT
#include "ui/ClipListView.h"

#include "ui/ClipListModel.h"
#include "ui/ClipRowDelegate.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace brimlet {

namespace {
// Turns pointer events into hover changes, row clicks, menu requests and drags, and keeps the
// current row in step with what a screen reader is told. A left press stores its row and position;
// a long enough move then starts a drag from them, while a release on the same row emits the
// click. Changes to the rows discard that press, because it is held as a row number, whereas hover
// is held as a clip id and survives them. This flag is shared by all lists in the process and is
// true only while a drag's exec runs.
bool dragRunning = false;
} // namespace

bool ClipListView::dragging()
{
    return dragRunning;
}

ClipListView::ClipListView(ClipListModel& model, QWidget* parent)
    : QListView(parent)
    , m_model(model)
{
    setModel(&model);
    setItemDelegate(new ClipRowDelegate(this));
    setUniformItemSizes(true);
    // Limits only what the user's input can select; setCurrentRow still selects through the
    // selection model directly.
    setSelectionMode(QAbstractItemView::NoSelection);
    // The history view scrolls to the selection itself; the current row, which follows it
    // for screen readers, must not scroll a list the panel has just put at its top.
    setAutoScroll(false);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves arrive only while a button is held, and hover would not follow a
    // free pointer.
    setMouseTracking(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    verticalScrollBar()->setObjectName(QStringLiteral("historyScrollBar"));
    styleScrollBar();
    connect(&model, &QAbstractItemModel::modelReset, this, &ClipListView::rowsReset);
    // Rows that go or move drop a hover on a clip no longer listed and a press on a row that moved.
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &ClipListView::rowsReset);
    connect(&model, &QAbstractItemModel::rowsMoved, this, &ClipListView::rowsReset);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &ClipListView::rowsReset);
    connect(&model, &QAbstractItemModel::dataChanged, this, &ClipListView::announceChangedRows);
}

void ClipListView::setCurrentRow(int row)
{
    const QModelIndex index = m_model.index(row, 0);
    // Being current is not enough: when the current row is removed, Qt makes a neighbour current
    // without selecting it. Row -1 gives an invalid index, which is never selected, so the call
    // goes through and clears the selection.
    if (index != currentIndex() || !selectionModel()->isSelected(index)) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    // The same clip is not announced twice, though rows that went may have moved it.
    const std::optional<Clip> clip = m_model.clipAt(row);
    const std::optional<QUuid> id = clip ? std::optional<QUuid>(clip->id) : std::nullopt;
    if (id == m_currentClip) {
        return;
    }
    // Stored before the checks below, so a clip chosen while the window is inactive stays
    // unannounced when the same clip is set again later.
    m_currentClip = id;
    // Qt announces a current row only while the list has the focus, which it never takes.
    if (id && QAccessible::isActive() && isVisible() && window()->isActiveWindow()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

void ClipListView::announceChangedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                       const QList<int>& roles)
{
    // A pin or a new title of the selected row is said again; the selection's own marks and
    // a thumbnail that arrived change nothing spoken.
    const int row = currentIndex().row();
    // An empty role list means that any role may have changed.
    const bool spoken = roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::AccessibleTextRole);
    // With no current row, row is -1 and falls below topLeft, so nothing is announced.
    if (!QAccessible::isActive() || !spoken || row < topLeft.row() || row > bottomRight.row()) {
        return;
    }
    QAccessibleEvent event(this, QAccessible::NameChanged);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void ClipListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        styleScrollBar();
    }
}

void ClipListView::styleScrollBar()
{
    // The colour is written into the style sheet as text, so it has to be rebuilt on each palette
    // change. Black text, for example, gives "rgba(0, 0, 0, 0.28)" for the resting handle.
    const QColor text = palette().color(QPalette::Active, QPalette::WindowText);
    const auto rgba = [&text](qreal alpha) {
        return QStringLiteral("rgba(%1, %2, %3, %4)").arg(text.red()).arg(text.green()).arg(text.blue()).arg(alpha);
    };
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 6px 3px 6px 1px; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 28px; }"
                       "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed { background: %2; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; "
                       "background: none; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(rgba(0.28), rgba(0.5)));
}

void ClipListView::setHovered(const std::optional<QUuid>& id)
{
    if (id == m_hovered) {
        return;
    }
    const std::optional<QUuid> previous = m_hovered;
    // Updated before the signals, so a slot that calls hoveredClip sees the new state. Going from
    // clip A to clip B emits A false, then B true.
    m_hovered = id;
    if (previous) {
        emit hoverChanged(*previous, false);
    }
    if (id) {
        emit hoverChanged(*id, true);
    }
}

void ClipListView::rowsReset()
{
    if (m_hovered && m_model.rowOf(*m_hovered) < 0) {
        setHovered(std::nullopt);
    }
    // A row inserted at 0 turns a press on row 2 into one on another clip, so the release must not
    // count as a click.
    m_pressedRow = -1;
}

void ClipListView::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<Clip> clip = m_model.clipAt(indexAt(event->position().toPoint()).row());
    setHovered(clip ? std::optional<QUuid>(clip->id) : std::nullopt);
    // The distance is the sum of both axes: 6 pixels across and 4 down reach a start distance of
    // 10.
    if ((event->buttons() & Qt::LeftButton) && m_pressedRow >= 0 && !m_dragging &&
        (event->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        // Reads m_pressedRow, so the press is cleared only afterwards. The drag runs its own event
        // loop, during which m_dragging keeps further moves from starting a second one.
        startDrag(Qt::CopyAction);
        m_pressedRow = -1;
        m_dragging = false;
        return;
    }
    QListView::mouseMoveEvent(event);
}

void ClipListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A press on empty space stores -1, which rules out both a click and a drag.
        m_pressedRow = indexAt(event->position().toPoint()).row();
        m_pressPosition = event->position().toPoint();
    }
    event->accept();
}

void ClipListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressedRow >= 0 &&
        indexAt(event->position().toPoint()).row() == m_pressedRow) {
        // Copied and cleared before the signal, since a slot may change the rows or re-enter this
        // view.
        const int row = m_pressedRow;
        m_pressedRow = -1;
        emit rowClicked(row);
    }
    m_pressedRow = -1;
    event->accept();
}

void ClipListView::leaveEvent(QEvent* event)
{
    setHovered(std::nullopt);
    QListView::leaveEvent(event);
}

bool ClipListView::viewportEvent(QEvent* event)
{
    // The pointer can leave the rows without leaving the list: onto its scroll bar.
    if (event->type() == QEvent::Leave) {
        setHovered(std::nullopt);
    }
    return QListView::viewportEvent(event);
}

void ClipListView::contextMenuEvent(QContextMenuEvent* event)
{
    const int row = indexAt(event->pos()).row();
    if (row >= 0) {
        emit rowMenuRequested(row, event->globalPos());
    }
    event->accept();
}

void ClipListView::startDrag(Qt::DropActions)
{
    const QModelIndex index = m_model.index(m_pressedRow, 0);
    if (!index.isValid()) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(m_model.mimeData({index}));
    // The row itself, drawn as it looks, follows the pointer.
    const QRect rect = visualRect(index);
    // Sized in device pixels: a 300 by 40 row at ratio 2 needs 600 by 80, while painting below
    // stays in logical units.
    QPixmap pixmap(rect.size() * devicePixelRatioF());
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = QRect(QPoint(0, 0), rect.size());
        itemDelegate()->paint(&painter, option, index);
    }
    drag->setPixmap(pixmap);
    // Keeps the grabbed point under the pointer: a press at (50, 130) in a row starting at (0,
    // 120) gives (50, 10).
    drag->setHotSpot(m_pressPosition - rect.topLeft());
    dragRunning = true;
    // Blocks until the drag ends, so the flag around it covers the whole drag.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    dragRunning = false;
}

} // namespace brimlet

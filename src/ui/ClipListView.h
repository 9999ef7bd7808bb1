// SPDX-License-Identifier: MIT
#pragma once

#include <QListView>
#include <QPoint>
#include <QUuid>

#include <optional>

namespace brimlet {

class ClipListModel;

// The scrolling list of clip rows. It never takes the keyboard focus (the search field
// keeps it; the shell's key filter moves the selection), reports which row the pointer is
// over, and starts drags of a row's content. The model's selection is its current row, so
// a screen reader hears each row the selection moves to.
class ClipListView final : public QListView {
    Q_OBJECT
public:
    explicit ClipListView(ClipListModel& model, QWidget* parent = nullptr);

    // Whether a clip is being dragged out of a history list of this process now.
    static bool dragging();

    // Makes a row (none for -1) the current and selected one, and announces it to assistive
    // technology as the focus while the list's window has the keyboard.
    void setCurrentRow(int row);

    // The row the pointer is over, if any.
    const std::optional<QUuid>& hoveredClip() const { return m_hovered; }

signals:
    // The pointer entered (inside true) or left (false) the row of a clip; leaving is also
    // reported when the row goes away under the pointer.
    void hoverChanged(const QUuid& id, bool inside);
    // A row was clicked.
    void rowClicked(int row);
    // The context menu was asked for on a row, at a global position.
    void rowMenuRequested(int row, const QPoint& globalPosition);

protected:
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // A thin bar without arrow buttons on a clear track, in the palette's text colour.
    void styleScrollBar();
    void setHovered(const std::optional<QUuid>& id);
    void rowsReset();
    void announceChangedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    ClipListModel& m_model;
    std::optional<QUuid> m_hovered;
    std::optional<QUuid> m_currentClip; // the clip of the current row, as last announced
    int m_pressedRow = -1;
    QPoint m_pressPosition;
    bool m_dragging = false;
};

} // namespace brimlet

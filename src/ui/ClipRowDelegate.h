// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QStyledItemDelegate>

namespace brimlet {

// Draws one clip row: the kind's artwork (or the image's thumbnail), the title on one line,
// the pin mark for pinned clips, and the highlight of the selected row. Rows are 36 high.
// Right to left, the row is mirrored: the artwork at the right, the pin mark at the left.
class ClipRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 36;
    static constexpr int sideInset = 8;
    static constexpr int spacing = 8;
    static constexpr int imageArtworkWidth = 34;
    static constexpr int imageArtworkHeight = 26;
    static constexpr int symbolArtworkWidth = 22;
    static constexpr int highlightRadius = 10;
    static constexpr int highlightInset = 2;
    static constexpr int titlePixelSize = 13;

    // Where a row's parts go in the option's rect, mirrored for a right-to-left direction.
    struct Parts {
        QRectF artwork; // the image's box, or the kind symbol
        QRect title;
        QRectF pin; // empty for an unpinned clip
    };
    static Parts layout(const QStyleOptionViewItem& option, bool image, bool pinned);

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "model/ClipPreviews.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QUuid>

namespace brimlet {

class BrimletModel;

// The model's visible clips as a Qt item model for the history list. Rows follow `clips`
// exactly, by row removals, moves, inserts and data changes rather than resets, so the view
// keeps its hover and scroll position; each row's selected state is the model's `selection`. Image rows load their
// thumbnail the first time the list asks for it (so only rows that are drawn decode), and a
// row that leaves the list cancels its pending load.
class ClipListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        ClipRole = Qt::UserRole + 1, // the Clip
        SelectedRole,                // bool: the row's clip is the selection
        ThumbnailRole,               // QImage, null until loaded (image rows only)
    };

    explicit ClipListModel(BrimletModel& model, QObject* parent = nullptr);
    ~ClipListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // The dragged clip's stored content; empty when it cannot be read.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    // What a screen reader says for a clip's row: its title, kind and whether it is pinned.
    static QString spokenName(const Clip& clip);
    // The clip of a row; none outside the list.
    std::optional<Clip> clipAt(int row) const;
    // The row of a clip id, or -1.
    int rowOf(const QUuid& id) const;

private:
    struct Thumbnail {
        QImage image;
        ClipPreviews::Request request = 0;
        bool requested = false;
    };

    void syncClips();
    void syncSelection();
    QImage thumbnailFor(int row) const;

    BrimletModel& m_model;
    QList<Clip> m_clips;
    std::optional<QUuid> m_selection;
    mutable QHash<QUuid, Thumbnail> m_thumbnails;
};

} // namespace brimlet

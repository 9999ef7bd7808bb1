// SPDX-License-Identifier: MIT
#include "ui/ClipListModel.h"

#include "model/BrimletModel.h"

#include <QMimeData>
#include <QSet>

#include <memory>

namespace brimlet {

// Keeps its own copy of BrimletModel's clips and selection and answers the view from that copy.
// When the model signals a change, syncClips or syncSelection brings the copy in line and
// announces each step to the view, so row numbers the view holds match m_clips between signals.
// Thumbnails are kept apart, keyed by clip id: thumbnailFor fills the table when a row is first
// drawn, while syncClips and the destructor empty it or cancel its loads. The callback of a load
// finds its entry by id, since rows may have shifted in the meantime.
ClipListModel::ClipListModel(BrimletModel& model, QObject* parent)
    : QAbstractListModel(parent)
    , m_model(model)
    , m_clips(model.clips())
    , m_selection(model.selection())
{
    connect(&m_model, &BrimletModel::clipsChanged, this, &ClipListModel::syncClips);
    connect(&m_model, &BrimletModel::selectionChanged, this, &ClipListModel::syncSelection);
}

ClipListModel::~ClipListModel()
{
    // The callback of a pending load holds a plain pointer to this object, so loads are cancelled
    // before it goes. Entries already answered carry request 0 and are passed as well.
    for (const Thumbnail& thumbnail : std::as_const(m_thumbnails)) {
        m_model.cancelThumbnail(thumbnail.request);
    }
}

int ClipListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row of this list, and rows have no children.
    return parent.isValid() ? 0 : int(m_clips.size());
}

QVariant ClipListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_clips.size()) {
        return {};
    }
    const Clip& clip = m_clips.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return clip.title;
    case Qt::AccessibleTextRole:
        return spokenName(clip);
    case Qt::AccessibleDescriptionRole:
        // The link's host or the image's size and type; text and files say all in their name.
        return clip.detail;
    case ClipRole:
        return QVariant::fromValue(clip);
    case SelectedRole:
        return m_selection == clip.id;
    case ThumbnailRole:
        return clip.kind == ClipKind::image ? QVariant(thumbnailFor(index.row())) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags ClipListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList ClipListModel::mimeTypes() const
{
    return BrimletModel::dragTypes();
}

QMimeData* ClipListModel::mimeData(const QModelIndexList& indexes) const
{
    const std::optional<Clip> clip = indexes.isEmpty() ? std::nullopt : clipAt(indexes.first().row());
    if (!clip) {
        return new QMimeData;
    }
    // Ownership passes to the caller, as Qt expects of mimeData.
    return m_model.dragContent(*clip).release();
}

QString ClipListModel::spokenName(const Clip& clip)
{
    // One line, as the row draws it.
    QString title = clip.title;
    title.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // A whole phrase per kind and pin, so each language can order and inflect it.
    QString phrase;
    switch (clip.kind) {
    case ClipKind::text:
        if (clip.pinned) {
            //: What a screen reader says for a pinned row of the history; %1 is the clip's text.
            phrase = tr("%1, text, pinned");
        } else {
            //: What a screen reader says for a row of the history; %1 is the clip's text.
            phrase = tr("%1, text");
        }
        break;
    case ClipKind::url:
        if (clip.pinned) {
            //: What a screen reader says for a pinned row of the history; %1 is the link.
            phrase = tr("%1, link, pinned");
        } else {
            //: What a screen reader says for a row of the history; %1 is the link.
            phrase = tr("%1, link");
        }
        break;
    case ClipKind::image:
        if (clip.pinned) {
            //: What a screen reader says for a pinned row of the history; %1 is the image's title.
            phrase = tr("%1, image, pinned");
        } else {
            //: What a screen reader says for a row of the history; %1 is the image's title.
            phrase = tr("%1, image");
        }
        break;
    case ClipKind::file:
        if (clip.pinned) {
            //: What a screen reader says for a pinned row of the history; %1 is the file's name.
            phrase = tr("%1, file, pinned");
        } else {
            //: What a screen reader says for a row of the history; %1 is the file's name.
            phrase = tr("%1, file");
        }
        break;
    }
    return phrase.isEmpty() ? title : phrase.arg(title);
}

std::optional<Clip> ClipListModel::clipAt(int row) const
{
    if (row < 0 || row >= m_clips.size()) {
        return std::nullopt;
    }
    return m_clips.at(row);
}

int ClipListModel::rowOf(const QUuid& id) const
{
    for (int row = 0; row < m_clips.size(); ++row) {
        if (m_clips.at(row).id == id) {
            return row;
        }
    }
    return -1;
}

void ClipListModel::syncClips()
{
    // The rows follow the new list by removals, moves and inserts, and rows that stayed
    // report only their changed data, so the view keeps its selection, hover and scroll.
    const QList<Clip>& target = m_model.clips();
    // A set makes the removal pass a lookup per row instead of a search through the target for
    // each.
    QSet<QUuid> targetIds;
    for (const Clip& clip : target) {
        targetIds.insert(clip.id);
    }
    // Removals, each run of neighbouring rows at once, from the end so rows keep their numbers.
    for (int row = int(m_clips.size()) - 1; row >= 0;) {
        if (targetIds.contains(m_clips.at(row).id)) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !targetIds.contains(m_clips.at(first - 1).id)) {
            --first;
        }
        // Qt takes an inclusive range. With rows A B C D and target A D, the scan keeps D, stops
        // at C in row 2, stretches back to first = 1, removes rows 1 to 2 and goes on at row 0.
        beginRemoveRows({}, first, row);
        for (int gone = first; gone <= row; ++gone) {
            // The ids are read from m_clips, so this has to happen before the rows are taken out
            // of it.
            if (auto found = m_thumbnails.find(m_clips.at(gone).id); found != m_thumbnails.end()) {
                m_model.cancelThumbnail(found->request);
                m_thumbnails.erase(found);
            }
        }
        m_clips.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }
    // Every remaining row is in the target; walk it, moving a row up or inserting new clips.
    QList<int> changed;
    for (int row = 0; row < target.size(); ++row) {
        const Clip& wanted = target.at(row);
        // Rows above this one already match the target, and later steps touch only this row and
        // those below. Row numbers collected in changed therefore stay right until they are
        // reported.
        if (row < m_clips.size() && m_clips.at(row).id == wanted.id) {
            if (!(m_clips.at(row) == wanted)) {
                m_clips[row] = wanted;
                changed.append(row);
            }
            continue;
        }
        int from = -1;
        for (int later = row + 1; later < m_clips.size(); ++later) {
            if (m_clips.at(later).id == wanted.id) {
                from = later;
                break;
            }
        }
        // Not among the rows, so the clip is new. For rows A C and target A X Y C, row is 1, last
        // becomes 2, and X and Y are announced as one insert.
        if (from < 0) {
            int last = row;
            // A run of new clips goes in at once.
            while (last + 1 < target.size() && rowOf(target.at(last + 1).id) < 0) {
                ++last;
            }
            beginInsertRows({}, row, last);
            for (int added = row; added <= last; ++added) {
                m_clips.insert(added, target.at(added));
            }
            endInsertRows();
            row = last;
            continue;
        }
        // The row always moves up (row < from), so the destination needs no adjustment for the
        // removed source. Rows A B C with target C A B take one move from 2 to 0, after which A
        // and B already match.
        beginMoveRows({}, from, from, {}, row);
        m_clips.move(from, row);
        endMoveRows();
        if (!(m_clips.at(row) == wanted)) {
            m_clips[row] = wanted;
            changed.append(row);
        }
    }
    for (const int row : std::as_const(changed)) {
        emit dataChanged(index(row), index(row));
    }
}

void ClipListModel::syncSelection()
{
    // Both the old and the new row need repainting, so the old id is saved before it is
    // overwritten. A clip no longer listed gives row -1 and is skipped.
    const std::optional<QUuid> previous = m_selection;
    m_selection = m_model.selection();
    for (const std::optional<QUuid>& id : {previous, m_selection}) {
        const int row = id ? rowOf(*id) : -1;
        if (row >= 0) {
            emit dataChanged(index(row), index(row), {SelectedRole});
        }
    }
}

QImage ClipListModel::thumbnailFor(int row) const
{
    const Clip& clip = m_clips.at(row);
    Thumbnail& entry = m_thumbnails[clip.id];
    if (entry.requested) {
        return entry.image;
    }
    // Set before the load starts, so repeated paints do not ask again. It stays set when the
    // answer is a null image, so a load that brought nothing is not repeated while the row exists.
    entry.requested = true;
    const QUuid id = clip.id;
    // The model answers at once from its cache, else later from a pool thread; only a late
    // answer needs the row repainted.
    auto late = std::make_shared<bool>(false);
    auto* self = const_cast<ClipListModel*>(this);
    const BrimletModel::ThumbnailRequest request =
        m_model.loadThumbnail(clip, self, [self, id, late](const QImage& image) {
            // The entry is gone if the row was removed while the load was pending; the image is
            // then dropped.
            auto found = self->m_thumbnails.find(id);
            if (found == self->m_thumbnails.end()) {
                return;
            }
            found->image = image;
            found->request = 0;
            // False only while loadThumbnail is still running. An answer inside that call is
            // returned directly below, without signalling a data change from within data().
            if (*late) {
                const int at = self->rowOf(id);
                if (at >= 0) {
                    emit self->dataChanged(self->index(at), self->index(at), {ThumbnailRole});
                }
            }
        });
    *late = true;
    // The callback may have run already; look the entry up again rather than keep a reference.
    auto found = m_thumbnails.find(id);
    if (found != m_thumbnails.end()) {
        if (request != 0) {
            found->request = request;
        }
        return found->image;
    }
    return {};
}

} // namespace brimlet

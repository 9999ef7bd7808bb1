// SPDX-License-Identifier: MIT
// Dragging rows out of the history and dropping content onto the panel or the status item.
#include "capture/MimeDataBoard.h"
#include "capture/MimeTypes.h"
#include "capture/PasteboardTypes.h"
#include "capture/PasteboardWriter.h"
#include "model/BrimletModel.h"
#include "model/ModelStore.h"
#include "store/HistoryStore.h"

#include <QMimeData>

namespace brimlet {

// The model keeps ownership; the pointer is null without a store and dangles once storeWaiting
// replaces a moved or damaged one, so fetch it anew for each use.
HistoryStore* storeOf(const BrimletModel& model)
{
    return model.m_store.get();
}

// Without a store the error is the one openStore saved when it failed, or a default StoreError if
// it saved none.
StoreError lastStoreError(const BrimletModel& model)
{
    if (model.m_store)
        return model.m_store->lastFailure();
    return model.m_storeOpenError ? *model.m_storeOpenError : StoreError();
}

DropResult BrimletModel::saveDrop(const QMimeData& dropped, const FrontmostApp& frontmost)
{
    // The temporary board lives only until this call returns, so the other overload must finish
    // reading it before then.
    return saveDrop(MimeDataBoard(dropped), frontmost);
}

bool BrimletModel::acceptsDrops() const
{
    // The exact opposite of ignoringChanges, on which saveDrop returns none.
    return !m_paused && m_store && !m_storageUnavailable;
}

bool BrimletModel::readableDrop(const QMimeData& dropped)
{
    static const QStringList readable = {
        MimeTypes::utf8PlainText,    MimeTypes::plainText, MimeTypes::uriList,
        MimeTypes::gnomeCopiedFiles, MimeTypes::mozUrl,
    };
    const QStringList formats = dropped.formats();
    // Only format names are checked, so saveDrop can still find nothing to keep.
    for (const QString& format : formats) {
        if (readable.contains(format) || !imageTypeForMimeType(format).isEmpty())
            return true;
    }
    return false;
}

QStringList BrimletModel::dragTypes()
{
    return {MimeTypes::plainText, MimeTypes::uriList};
}

std::unique_ptr<QMimeData> BrimletModel::dragContent(const Clip& clip) const
{
    if (!m_store)
        return std::make_unique<QMimeData>();
    Result<std::optional<ClipPayload>> fetched = m_store->payload(clip);
    // A failed read and a missing row both give empty data, never a null pointer.
    if (!fetched || !fetched.value())
        return std::make_unique<QMimeData>();
    const ClipPayload& payload = *fetched.value();
    return itemProvider(payload.kind, payload.type, payload.data);
}

} // namespace brimlet

// SPDX-License-Identifier: MIT
#include "platform/wayland/WaylandClipboard.h"

#include "capture/MemoryItem.h"
#include "capture/MimeMapping.h"
#include "platform/wayland/DataControlEngine.h"

#include <QMetaObject>
#include <QPointer>

namespace brimlet {

WaylandClipboard::WaylandClipboard(QObject* parent)
    : WaylandClipboard(Selection::clipboard, parent)
{
}

WaylandClipboard::WaylandClipboard(Selection selection, QObject* parent)
    : QObject(parent)
{
    // The engine calls back on its own thread; the signal is emitted on ours.
    const QPointer<WaylandClipboard> self(this);
    m_engine = std::make_unique<DataControlEngine>(
        [self] {
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (self)
                        emit self->snapshotPublished();
                },
                Qt::QueuedConnection);
        },
        DataControlTiming{}, selection);
    m_engine->setWatched(selection == Selection::clipboard);
}

WaylandClipboard::~WaylandClipboard() = default;

bool WaylandClipboard::start()
{
    if (!m_started)
        m_started = m_engine->start();
    return m_started;
}

void WaylandClipboard::setWatched(bool watched)
{
    m_engine->setWatched(watched);
}

QString WaylandClipboard::protocolName() const
{
    return m_started ? m_engine->protocolName() : QString();
}

qint64 WaylandClipboard::changeCount() const
{
    return m_engine->changeCount();
}

std::optional<QStringList> WaylandClipboard::types() const
{
    if (!m_started)
        return std::nullopt;
    return m_engine->snapshot()->types;
}

std::optional<PasteboardItems> WaylandClipboard::pasteboardItems() const
{
    if (!m_started)
        return std::nullopt;
    const std::shared_ptr<const BoardSnapshot> snapshot = m_engine->snapshot();
    if (!snapshot->types)
        return std::nullopt;
    return snapshot->items;
}

ClipboardAccess WaylandClipboard::access() const
{
    // A lost compositor leaves nothing to read: the same as none at all.
    return m_started && m_engine->isRunning() ? ClipboardAccess::standard : ClipboardAccess::denied;
}

qint64 WaylandClipboard::prepareForNewContents()
{
    return m_engine->clear();
}

bool WaylandClipboard::writeObjects(const PasteboardItems& items)
{
    QList<OfferedType> offered = MimeMapping::served(items);
    if (!m_started || offered.isEmpty())
        return false;
    return m_engine->own(std::move(offered), MimeMapping::copied(items));
}

std::optional<QString> waylandDataControlProtocol()
{
    return probeDataControl();
}

} // namespace brimlet

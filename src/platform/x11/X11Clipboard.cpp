// SPDX-License-Identifier: MIT
#include "platform/x11/X11Clipboard.h"

#include "capture/MimeMapping.h"
#include "platform/x11/ClipboardEngine.h"
#include "platform/x11/TargetMapping.h"

#include <QMetaObject>
#include <QPointer>

namespace brimlet {

X11Clipboard::X11Clipboard(QObject* parent)
    : X11Clipboard(Selection::clipboard, parent)
{
}

X11Clipboard::X11Clipboard(Selection selection, QObject* parent)
    : QObject(parent)
{
    // The engine calls back on its own thread; the signal is emitted on ours.
    const QPointer<X11Clipboard> self(this);
    m_engine = std::make_unique<ClipboardEngine>(
        [self] {
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (self)
                        emit self->snapshotPublished();
                },
                Qt::QueuedConnection);
        },
        EngineTiming{}, selection);
    m_engine->setWatched(selection == Selection::clipboard);
    // Drags are the clipboard board's to report; a second watcher would report each twice.
    if (selection == Selection::clipboard) {
        m_engine->watchDrags([self] {
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (self)
                        emit self->dragStarted();
                },
                Qt::QueuedConnection);
        });
    }
    m_connected = m_engine->start();
}

X11Clipboard::~X11Clipboard() = default;

std::optional<bool> X11Clipboard::pointerButtonsDown() const
{
    return m_connected ? m_engine->pointerButtonsDown() : std::nullopt;
}

void X11Clipboard::setWatched(bool watched)
{
    m_engine->setWatched(watched);
}

bool X11Clipboard::isConnected() const
{
    return m_connected;
}

qint64 X11Clipboard::changeCount() const
{
    return m_engine->changeCount();
}

std::optional<QStringList> X11Clipboard::types() const
{
    if (!m_connected)
        return std::nullopt;
    return m_engine->snapshot()->types;
}

std::optional<PasteboardItems> X11Clipboard::pasteboardItems() const
{
    if (!m_connected)
        return std::nullopt;
    const std::shared_ptr<const BoardSnapshot> snapshot = m_engine->snapshot();
    if (!snapshot->types)
        return std::nullopt;
    return snapshot->items;
}

ClipboardAccess X11Clipboard::access() const
{
    // A lost X connection leaves nothing to read: the same as no display at all.
    return m_connected && m_engine->isRunning() ? ClipboardAccess::standard : ClipboardAccess::denied;
}

qint64 X11Clipboard::prepareForNewContents()
{
    return m_engine->clear();
}

bool X11Clipboard::writeObjects(const PasteboardItems& items)
{
    QList<ServedTarget> served = TargetMapping::served(items);
    if (!m_connected || served.isEmpty())
        return false;
    return m_engine->own(std::move(served), MimeMapping::copied(items));
}

} // namespace brimlet

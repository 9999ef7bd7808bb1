// SPDX-License-Identifier: MIT
#pragma once

#include "text/UserText.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace brimlet {

// Whether the board can be read: denied where the desktop offers no way to read it in the
// background, or the way was lost. No Linux desktop asks the user per application.
enum class ClipboardAccess { standard, denied };

// One item on a pasteboard as the reader sees it. Types are type identifiers
// ("public.utf8-plain-text", "public.png", …), not MIME types or X11 targets.
class PasteboardItem {
public:
    virtual ~PasteboardItem() = default;

    // The types the item lists, in the order the owner offers them.
    virtual QStringList types() const = 0;
    // The content of a type as text; absent when the item does not hand it over.
    virtual std::optional<QString> string(const QString& type) const = 0;
    // The content of a type as bytes; absent when the item does not hand it over.
    virtual std::optional<QByteArray> data(const QString& type) const = 0;
};

using PasteboardItems = QList<std::shared_ptr<const PasteboardItem>>;

// Content an owner offered that was not taken, and why; the user is told of it.
struct NotTaken {
    enum class Reason { tooLarge, unsupportedType };
    Reason reason = Reason::tooLarge;
    // The MIME type, X11 target or type identifier it was offered as.
    QString type;
    // tooLarge: its size in bytes (0 when only known to be over the limit) and the limit.
    qint64 bytes = 0;
    qint64 limit = 0;

    bool operator==(const NotTaken&) const = default;
};

// An item being filled for a write. Either setter may refuse an entry.
class WritableItem {
public:
    virtual ~WritableItem() = default;

    // Sets the text of a type; false when the entry is refused.
    virtual bool setString(const QString& type, const QString& string) = 0;
    // Sets the bytes of a type; false when the entry is refused.
    virtual bool setData(const QString& type, const QByteArray& data) = 0;
};

// The seam between capture and a platform pasteboard (the X11 clipboard, a drop, a test
// double). Every call answers at the moment it is made; nothing is cached between calls.
// Boards are used on the main thread only.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The change counter; every change of the content moves it. Must be cheap: it is
    // queried on every poll.
    virtual qint64 changeCount() const = 0;
    // The types on the pasteboard; absent when the pasteboard cannot be read.
    virtual std::optional<QStringList> types() const = 0;
    // The items on the pasteboard; absent when they cannot be read.
    virtual std::optional<PasteboardItems> pasteboardItems() const = 0;
    // Whether the board can be read now.
    virtual ClipboardAccess access() const = 0;
    // Why the board cannot be read while access is denied, in a sentence or two that say
    // what would help; empty for the general explanation (capture/DeniedAccess.h).
    virtual UserText deniedReason() const { return {}; }
    // Why the board took none of the current content the owner offered; none when it took
    // some, when nothing was offered, or where the board hands over everything it lists.
    virtual std::optional<NotTaken> notTaken() const { return std::nullopt; }
    // Clears the pasteboard for content owned by this application, offered to this host
    // only, and returns the new change count.
    virtual qint64 prepareForNewContents() = 0;
    // Puts the items on the pasteboard, in order; true when the board took them. A board
    // whose platform confirms a write later (an X server may refuse the takeover) answers
    // at once and reports a refusal through the write-refused handler.
    virtual bool writeObjects(const PasteboardItems& items) = 0;
    // Sets what is called on the main thread when the latest write that writeObjects took
    // did not hold after all; an empty handler unsets it. Boards whose writes are final
    // when writeObjects answers never call it.
    virtual void setWriteRefusedHandler(std::function<void()> refused) { (void)refused; }
    // For a board that reads owners ahead on a thread of its own: the lower-case ids that
    // stand for excluded applications. While a window reporting one of them is active, or
    // an owner names one as its own, the board asks the owner for no content at all. Boards
    // that read nothing ahead ignore it.
    virtual void setExcludedIds(const QSet<QString>& ids) { (void)ids; }
    // Calls answered on the main thread once the platform has answered the latest write
    // that writeObjects took: true when it holds, false when it was refused or could not be
    // made. For a caller that must find the write in place before going on, such as a paste
    // sent right after it. Called before this returns when that write is answered already
    // (or the board's writes are final); never once context, when given, is destroyed. A
    // platform that never answers never calls it: the caller bounds its own wait.
    virtual void whenWriteAnswered(QObject* context, std::function<void(bool held)> answered)
    {
        (void)context;
        answered(true);
    }
    // Waits at most limitMs until the board has published every change its platform told
    // of before the call; false when it did not in time. Only for the last poll before
    // quitting, so a copy made a moment before is read.
    virtual bool settleChanges(int limitMs)
    {
        (void)limitMs;
        return true;
    }
};

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/RunningApplications.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace brimlet {

// The content of one item put on a TestBoard: entries in order, each with its bytes or
// withheld (listed among the types, but not handed over, as when access is refused).
struct TestItem {
    struct Entry {
        QString type;
        std::optional<QByteArray> data;
    };
    QList<Entry> entries;

    // Adds a text entry (kept as UTF-8).
    TestItem& text(const QString& type, const QString& text);
    // Adds a bytes entry.
    TestItem& bytes(const QString& type, const QByteArray& data);
    // Adds a type that is listed but whose content is never handed over.
    TestItem& withheld(const QString& type);

    // An item with plain text, the commonest content.
    static TestItem plainText(const QString& text);
};

// A board in memory for tests of everything above the Clipboard seam. It can withhold
// content, move its change count in the middle of a read (a copy made while reading),
// report its types or items as unreadable, and refuse writes. Counts the calls made on it
// so tests can tell whether a read looked at the items at all.
class TestBoard final : public Clipboard {
public:
    TestBoard() = default;

    // Clipboard
    qint64 changeCount() const override { return m_changeCount; }
    std::optional<QStringList> types() const override;
    std::optional<PasteboardItems> pasteboardItems() const override;
    ClipboardAccess access() const override;
    qint64 prepareForNewContents() override;
    bool writeObjects(const PasteboardItems& items) override;
    void setWriteRefusedHandler(std::function<void()> refused) override { m_refused = std::move(refused); }
    void setExcludedIds(const QSet<QString>& ids) override
    {
        m_excludedIds = ids;
        ++m_excludedIdsCalls;
    }
    void whenWriteAnswered(QObject* context, std::function<void(bool held)> answered) override;

    // Keeps the answers to writes until answerHeldWrites, as a platform slow to confirm a
    // takeover; off, each answers at once.
    void setHoldWriteAnswers(bool hold) { m_holdWriteAnswers = hold; }
    // Gives the answers kept so far (to callers whose context still exists).
    void answerHeldWrites(bool held = true);
    // Answers kept and not given yet.
    int heldWriteAnswers() const { return int(m_heldAnswers.size()); }

    // Another application copies: the items replace the content and the count moves.
    // The board's types are the items' types in order, unless overridden with setTypes.
    void copy(const QList<TestItem>& items);
    // Moves the count without changing the content.
    void touch() { ++m_changeCount; }
    // Makes the board list these types whatever its items say, until the next copy or
    // write; none means unreadable.
    void setTypes(std::optional<QStringList> types);
    // Makes pasteboardItems answer none (the items cannot be read).
    void setItemsUnreadable(bool unreadable) { m_itemsUnreadable = unreadable; }
    void setAccess(ClipboardAccess access)
    {
        m_access = access;
        m_denyAtRequest = -1;
    }
    // Access is denied from the n-th string or data request from now on (1 is the next one)
    // until setAccess, as a board whose connection is lost while the reader is working.
    void denyOnContentRequest(int n) { m_denyAtRequest = m_contentRequests + n; }
    // writeObjects answers false and leaves the board cleared.
    void setRefuseWrites(bool refuse) { m_refuseWrites = refuse; }
    // The platform refuses the latest write after writeObjects took it, as an X server that
    // gave the selection to another program first: the write-refused handler is called.
    void refuseLatestWrite() const
    {
        if (m_refused)
            m_refused();
    }
    // Whether a write-refused handler is set.
    bool hasWriteRefusedHandler() const { return static_cast<bool>(m_refused); }
    // writeObjects moves the count once more, as a board that counts each write does.
    void setWriteMovesCount(bool moves) { m_writeMovesCount = moves; }
    // The count moves when the n-th string or data request from now is answered (1 is the
    // next one), as if the user copied while the reader was working.
    void moveCountOnContentRequest(int n) { m_moveAtRequest = m_contentRequests + n; }

    // What the last successful writeObjects put on the board.
    const PasteboardItems& writtenItems() const { return m_written; }
    // What setExcludedIds was last told, and how often it was called.
    const QSet<QString>& excludedIds() const { return m_excludedIds; }
    int excludedIdsCalls() const { return m_excludedIdsCalls; }
    // Calls counted since construction.
    int typesCalls() const { return m_typesCalls; }
    int itemsCalls() const { return m_itemsCalls; }
    int accessCalls() const { return m_accessCalls; }
    int contentRequests() const { return m_contentRequests; }

    // Called by the board's items on every string or data request.
    void contentRequested() const;

private:
    mutable qint64 m_changeCount = 1;
    QList<TestItem> m_items;
    PasteboardItems m_written;
    std::optional<QStringList> m_typesOverride;
    bool m_typesOverridden = false;
    bool m_itemsUnreadable = false;
    bool m_refuseWrites = false;
    bool m_writeMovesCount = false;
    ClipboardAccess m_access = ClipboardAccess::standard;
    std::function<void()> m_refused;
    QSet<QString> m_excludedIds;
    int m_excludedIdsCalls = 0;
    struct HeldAnswer {
        bool bound = false;
        QPointer<QObject> context;
        std::function<void(bool)> answered;
    };
    bool m_holdWriteAnswers = false;
    QList<HeldAnswer> m_heldAnswers;
    mutable int m_typesCalls = 0;
    mutable int m_itemsCalls = 0;
    mutable int m_accessCalls = 0;
    mutable int m_contentRequests = 0;
    mutable int m_moveAtRequest = -1;
    int m_denyAtRequest = -1;
};

// A writable item that refuses entries of the given types, for the writer's refusal paths.
class RefusingItem final : public WritableItem {
public:
    explicit RefusingItem(QStringList refused)
        : m_refused(std::move(refused))
    {
    }
    bool setString(const QString& type, const QString& string) override;
    bool setData(const QString& type, const QByteArray& data) override;
    // The types accepted so far, in order.
    const QStringList& accepted() const { return m_accepted; }

private:
    QStringList m_refused;
    QStringList m_accepted;
};

// Running applications by bundle identifier, counting the lookups made.
class TestRunningApplications final : public RunningApplications {
public:
    std::optional<QString> localizedName(const QString& bundleIdentifier) const override;
    // Starts an application (replacing the name of one already running with this identifier).
    void launch(const QString& bundleIdentifier, const QString& name) { m_names.insert(bundleIdentifier, name); }
    void quit(const QString& bundleIdentifier) { m_names.remove(bundleIdentifier); }
    int lookups() const { return m_lookups; }

private:
    QHash<QString, QString> m_names;
    mutable int m_lookups = 0;
};

} // namespace brimlet

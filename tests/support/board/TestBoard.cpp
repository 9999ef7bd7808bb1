// SPDX-License-Identifier: MIT
#include "support/board/TestBoard.h"

#include <algorithm>
#include <utility>

namespace brimlet {

namespace {

// An item as the board hands it out: answers from the TestItem and tells the board of
// every content request.
class BoardItem final : public PasteboardItem {
public:
    BoardItem(const TestBoard& board, TestItem item)
        : m_board(board)
        , m_item(std::move(item))
    {
    }

    QStringList types() const override
    {
        QStringList result;
        for (const TestItem::Entry& entry : m_item.entries)
            result.append(entry.type);
        return result;
    }

    std::optional<QString> string(const QString& type) const override
    {
        // Goes through data, so a string request counts as one content request, and an absent or
        // withheld type gives none.
        if (const std::optional<QByteArray> bytes = data(type))
            return QString::fromUtf8(*bytes);
        return std::nullopt;
    }

    std::optional<QByteArray> data(const QString& type) const override
    {
        // Told before the lookup, so a request for an absent or withheld type counts too, and a
        // count move armed for this request has happened by the time the caller gets the bytes.
        m_board.contentRequested();
        const auto it = std::find_if(m_item.entries.cbegin(), m_item.entries.cend(),
                                     [&](const TestItem::Entry& entry) { return entry.type == type; });
        if (it == m_item.entries.cend())
            return std::nullopt;
        return it->data;
    }

private:
    // A reference, so an item must not be read after its board is gone.
    const TestBoard& m_board;
    TestItem m_item;
};

} // namespace

TestItem& TestItem::text(const QString& type, const QString& text)
{
    entries.append({type, text.toUtf8()});
    return *this;
}

TestItem& TestItem::bytes(const QString& type, const QByteArray& data)
{
    entries.append({type, data});
    return *this;
}

TestItem& TestItem::withheld(const QString& type)
{
    entries.append({type, std::nullopt});
    return *this;
}

TestItem TestItem::plainText(const QString& text)
{
    return TestItem().text(QStringLiteral("public.utf8-plain-text"), text);
}

std::optional<QStringList> TestBoard::types() const
{
    ++m_typesCalls;
    // The flag is separate from the value because an override of none is itself an answer: types
    // unreadable. Without an override, an empty board gives an empty list.
    if (m_typesOverridden)
        return m_typesOverride;
    QStringList result;
    for (const TestItem& item : m_items) {
        for (const TestItem::Entry& entry : item.entries) {
            if (!result.contains(entry.type))
                result.append(entry.type);
        }
    }
    return result;
}

std::optional<PasteboardItems> TestBoard::pasteboardItems() const
{
    ++m_itemsCalls;
    if (m_itemsUnreadable)
        return std::nullopt;
    PasteboardItems result;
    // Each item gets its own copy of the content, so one handed out earlier still answers with the
    // old bytes after a later copy or write.
    for (const TestItem& item : m_items)
        result.append(std::make_shared<BoardItem>(*this, item));
    return result;
}

ClipboardAccess TestBoard::access() const
{
    ++m_accessCalls;
    // With 3 requests made, denyOnContentRequest(2) sets the limit to 5: access is denied once the
    // fifth request has been made. A negative limit means none is armed.
    if (m_denyAtRequest >= 0 && m_contentRequests >= m_denyAtRequest)
        return ClipboardAccess::denied;
    return m_access;
}

qint64 TestBoard::prepareForNewContents()
{
    m_items.clear();
    m_written.clear();
    m_typesOverridden = false;
    return ++m_changeCount;
}

bool TestBoard::writeObjects(const PasteboardItems& items)
{
    if (m_refuseWrites)
        return false;
    // Replaced here, while m_items is appended to below: a second write without
    // prepareForNewContents leaves both writes on the board but only the latest in writtenItems.
    m_written = items;
    for (const auto& written : items) {
        TestItem item;
        // A type whose data is none becomes a withheld entry, still listed among the types.
        for (const QString& type : written->types())
            item.entries.append({type, written->data(type)});
        m_items.append(item);
    }
    if (m_writeMovesCount)
        ++m_changeCount;
    return true;
}

void TestBoard::whenWriteAnswered(QObject* context, std::function<void(bool held)> answered)
{
    if (!m_holdWriteAnswers) {
        answered(true);
        return;
    }
    // Whether a context was given is kept apart, since a QPointer to a destroyed object is null
    // just like one that never had an object.
    m_heldAnswers.append({context != nullptr, QPointer<QObject>(context), std::move(answered)});
}

void TestBoard::answerHeldWrites(bool held)
{
    // The list is emptied first, so a callback that asks again is held for the next round and does
    // not change the list being walked.
    const QList<HeldAnswer> due = std::exchange(m_heldAnswers, {});
    for (const HeldAnswer& answer : due) {
        if (!answer.bound || answer.context)
            answer.answered(held);
    }
}

void TestBoard::copy(const QList<TestItem>& items)
{
    m_items = items;
    m_written.clear();
    m_typesOverridden = false;
    ++m_changeCount;
}

void TestBoard::setTypes(std::optional<QStringList> types)
{
    m_typesOverride = std::move(types);
    m_typesOverridden = true;
}

void TestBoard::contentRequested() const
{
    // Equality makes the count move once per arming; the initial -1 never matches.
    if (++m_contentRequests == m_moveAtRequest)
        ++m_changeCount;
}

bool RefusingItem::setString(const QString& type, const QString&)
{
    if (m_refused.contains(type))
        return false;
    m_accepted.append(type);
    return true;
}

bool RefusingItem::setData(const QString& type, const QByteArray&)
{
    if (m_refused.contains(type))
        return false;
    m_accepted.append(type);
    return true;
}

std::optional<QString> TestRunningApplications::localizedName(const QString& bundleIdentifier) const
{
    ++m_lookups;
    const auto it = m_names.constFind(bundleIdentifier);
    if (it == m_names.cend())
        return std::nullopt;
    return *it;
}

} // namespace brimlet

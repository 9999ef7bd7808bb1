// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/FrontmostApp.h"
#include "capture/PasteboardReader.h"
#include "capture/RunningApplications.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What the fuzz targets share: turning the input into Qt values, and a board over parsed
// items so parsed content goes on through the reader as a real board's would.
namespace brimlet::fuzz {

// The input as bytes (a copy, as a board's fetched data is).
inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Several named values in one input: records separated by 0x1E, each a name, a line feed
// and the value's bytes. A record without a line feed is a name with an empty value.
inline QList<QPair<QByteArray, QByteArray>> records(const QByteArray& input)
{
    QList<QPair<QByteArray, QByteArray>> result;
    for (const QByteArray& record : input.split('\x1e')) {
        const qsizetype newline = record.indexOf('\n');
        if (newline < 0)
            result.append({record, QByteArray()});
        else
            result.append({record.first(newline), record.sliced(newline + 1)});
    }
    return result;
}

// Stops at once, so a broken expectation is a finding like a crash.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Libraries' complaints about malformed input are expected and would only slow fuzzing.
inline void quietLogs()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}

// A board holding parsed items, as the platform boards publish them.
class ItemsBoard final : public Clipboard {
public:
    ItemsBoard(QStringList types, PasteboardItems items)
        : m_types(std::move(types))
        , m_items(std::move(items))
    {
    }
    qint64 changeCount() const override { return 1; }
    std::optional<QStringList> types() const override { return m_types; }
    std::optional<PasteboardItems> pasteboardItems() const override { return m_items; }
    ClipboardAccess access() const override { return ClipboardAccess::standard; }
    qint64 prepareForNewContents() override { return 1; }
    bool writeObjects(const PasteboardItems&) override { return false; }

private:
    QStringList m_types;
    PasteboardItems m_items;
};

class NoApplications final : public RunningApplications {
public:
    std::optional<QString> localizedName(const QString&) const override { return std::nullopt; }
};

// Reads a board as capture (asFiles false) and as a drop (asFiles true) and checks what
// every read promises: a bounded number of non-empty payloads within the byte budget.
inline void readBoth(const Clipboard& board)
{
    const NoApplications running;
    for (const bool asFiles : {false, true}) {
        const ReadOutcome outcome = read(board, board.changeCount(), FrontmostApp{}, QSet<QString>(), asFiles, running);
        check((outcome.kind == ReadOutcome::Kind::payloads) == !outcome.payloads.isEmpty());
        check(outcome.payloads.size() <= maxReadItems);
        qint64 total = 0;
        for (const ClipPayload& payload : outcome.payloads) {
            check(!payload.data.isEmpty() && !payload.title.isEmpty());
            total += payload.data.size();
        }
        check(total <= maxReadBytes);
    }
}

} // namespace brimlet::fuzz

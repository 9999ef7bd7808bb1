// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace brimlet {

// A pasteboard item held in memory: what the writer builds and what boards serve from a
// snapshot. Entries keep the order in which they were set; setting a type again replaces
// its content in place. Strings are kept as UTF-8.
class MemoryItem final : public PasteboardItem, public WritableItem {
public:
    // One typed entry.
    struct Entry {
        QString type;
        QByteArray data;
        bool operator==(const Entry&) const = default;
    };

    MemoryItem() = default;
    explicit MemoryItem(QList<Entry> entries);

    QStringList types() const override;
    std::optional<QString> string(const QString& type) const override;
    std::optional<QByteArray> data(const QString& type) const override;

    // Refuses an empty type identifier.
    bool setString(const QString& type, const QString& string) override;
    // Refuses an empty type identifier.
    bool setData(const QString& type, const QByteArray& data) override;

    // The entries in the order they were set.
    const QList<Entry>& entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

} // namespace brimlet

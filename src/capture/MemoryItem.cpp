// SPDX-License-Identifier: MIT
#include "capture/MemoryItem.h"

#include <algorithm>

namespace brimlet {

// Keeps typed entries in one list, searched linearly by type. Text has no storage of its own:
// string decodes what data finds, and setString encodes into setData, so both views share an
// entry.
MemoryItem::MemoryItem(QList<Entry> entries)
    : m_entries(std::move(entries))
{
}

QStringList MemoryItem::types() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        result.append(entry.type);
    return result;
}

std::optional<QString> MemoryItem::string(const QString& type) const
{
    if (const std::optional<QByteArray> bytes = data(type))
        return QString::fromUtf8(*bytes);
    return std::nullopt;
}

std::optional<QByteArray> MemoryItem::data(const QString& type) const
{
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const Entry& e) { return e.type == type; });
    // Absent differs from empty: an entry with no bytes yields an empty array, and string then
    // yields an empty string.
    if (it == m_entries.cend())
        return std::nullopt;
    return it->data;
}

bool MemoryItem::setString(const QString& type, const QString& string)
{
    return setData(type, string.toUtf8());
}

bool MemoryItem::setData(const QString& type, const QByteArray& data)
{
    if (type.isEmpty())
        return false;
    // Setting a, b and then a again leaves the order a, b, with new bytes for a.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.type == type; });
    if (it != m_entries.end())
        it->data = data;
    else
        m_entries.append({type, data});
    return true;
}

} // namespace brimlet

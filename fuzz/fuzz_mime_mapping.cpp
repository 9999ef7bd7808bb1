// SPDX-License-Identifier: MIT
// What a clipboard owner offers, end to end, through the one MIME table of every board: the
// MIME types (X11 targets) it lists, the bytes read for each (uri-list, GNOME file list,
// Firefox link, text, images, hint) mapped to items, read as capture and as a drop would,
// copied as a board's snapshot and offered back.
#include "FuzzSupport.h"
#include "capture/MimeMapping.h"
#include "capture/PrivacyRules.h"

#include <QHash>
#include <QSet>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace brimlet;
    QStringList targets;
    QHash<QString, QByteArray> fetched;
    for (const auto& [name, value] : fuzz::records(fuzz::bytes(data, size))) {
        const QString target = QString::fromUtf8(name);
        targets.append(target);
        fetched.insert(target, value);
    }

    const FetchPlan plan = MimeMapping::plan(targets);
    for (const QString& marker : plan.markers)
        fuzz::check(targets.contains(marker));
    if (plan.hint) {
        fuzz::check(targets.contains(*plan.hint));
        hintConceals(fetched.value(*plan.hint));
    }
    QSet<QString> planned;
    for (const auto& [target, limit] : plan.content) {
        fuzz::check(targets.contains(target) && limit > 0 && !planned.contains(target));
        planned.insert(target);
    }

    const MappedContent mapped = MimeMapping::map(fetched);
    for (const auto& item : mapped.items) {
        fuzz::check(item != nullptr);
        for (const QString& type : item->types())
            fuzz::check(mapped.types.contains(type));
    }
    fuzz::readBoth(fuzz::ItemsBoard(mapped.types, mapped.items));

    // A board's snapshot copy holds the same items.
    const MappedContent copy = MimeMapping::copied(mapped.items);
    fuzz::check(copy.items.size() == mapped.items.size());
    for (qsizetype i = 0; i < copy.items.size(); ++i)
        fuzz::check(copy.items[i]->types() == mapped.items[i]->types());

    // Offering the mapped items names each MIME type once, and never an empty one.
    const QList<OfferedType> served = MimeMapping::served(mapped.items);
    QSet<QByteArray> names;
    for (const OfferedType& target : served) {
        fuzz::check(!target.name.isEmpty() && !names.contains(target.name));
        names.insert(target.name);
    }
    return 0;
}

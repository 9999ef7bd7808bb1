// SPDX-License-Identifier: MIT
// What an X11 clipboard owner offers, end to end: its TARGETS list, the fetched bytes of
// each target (uri-list, GNOME file list, Firefox link, text, images, hint) mapped to
// items, read as capture and as a drop would, and served back.
#include "FuzzSupport.h"
#include "platform/x11/TargetMapping.h"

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

    const FetchPlan plan = TargetMapping::plan(targets);
    for (const QString& marker : plan.markers)
        fuzz::check(targets.contains(marker));
    if (plan.hint) {
        fuzz::check(targets.contains(*plan.hint));
        TargetMapping::isSecretHint(fetched.value(*plan.hint));
    }
    QSet<QString> planned;
    for (const auto& [target, limit] : plan.content) {
        fuzz::check(targets.contains(target) && limit > 0 && !planned.contains(target));
        planned.insert(target);
    }

    const MappedContent mapped = TargetMapping::map(fetched);
    for (const auto& item : mapped.items) {
        fuzz::check(item != nullptr);
        for (const QString& type : item->types())
            fuzz::check(mapped.types.contains(type));
    }
    fuzz::readBoth(fuzz::ItemsBoard(mapped.types, mapped.items));

    // Serving the mapped items offers each target once, under a non-empty name.
    const QList<ServedTarget> served = TargetMapping::served(mapped.items);
    QSet<QByteArray> names;
    for (const ServedTarget& target : served) {
        fuzz::check(!target.name.isEmpty() && !names.contains(target.name));
        names.insert(target.name);
    }
    return 0;
}

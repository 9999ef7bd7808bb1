// SPDX-License-Identifier: MIT
#include "cli/ContentIntake.h"

#include "capture/MimeDataBoard.h"
#include "capture/MimeTypes.h"
#include "capture/PasteboardReader.h"
#include "capture/PasteboardTypes.h"
#include "capture/RunningApplications.h"
#include "clip/Utf8.h"

#include <QMimeData>
#include <QMimeDatabase>

namespace brimlet::intake {

namespace {

// Standard input comes from no application.
class NoApplications final : public RunningApplications {
public:
    std::optional<QString> localizedName(const QString&) const override { return std::nullopt; }
};

} // namespace

QString guessMimeType(const QByteArray& bytes)
{
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    QStringList names{type.name()};
    names += type.aliases();
    for (const QString& name : std::as_const(names)) {
        if (!imageTypeForMimeType(name).isEmpty()) {
            return name;
        }
    }
    if (!strictUtf8(bytes)) {
        return {};
    }
    return MimeTypes::utf8PlainText;
}

QList<ClipPayload> payloads(const QByteArray& bytes, const QString& mimeType)
{
    QMimeData mimeData;
    mimeData.setData(mimeType, bytes);
    const MimeDataBoard board(mimeData);
    const NoApplications none;
    ReadOutcome outcome = read(board, board.changeCount(), FrontmostApp{}, {}, true, none);
    // Each outcome other than payloads collapses into an empty list, which the running copy's add
    // answers with nothingToStore and status 1.
    if (outcome.kind != ReadOutcome::Kind::payloads) {
        return {};
    }
    return std::move(outcome.payloads);
}

} // namespace brimlet::intake

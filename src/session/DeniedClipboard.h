// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"

namespace brimlet {

// The board of a session whose clipboard cannot be read in the background: it never
// changes, lists nothing and takes no writes, and its access is `denied`, so the model
// says why capture is off instead of showing an empty history that never fills.
class DeniedClipboard final : public Clipboard {
public:
    qint64 changeCount() const override { return 0; }
    std::optional<QStringList> types() const override { return std::nullopt; }
    std::optional<PasteboardItems> pasteboardItems() const override { return std::nullopt; }
    ClipboardAccess access() const override { return ClipboardAccess::denied; }
    qint64 prepareForNewContents() override { return 0; }
    bool writeObjects(const PasteboardItems&) override { return false; }
};

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/DesktopEntries.h"
#include "platform/gnome/ShellBridge.h"
#include "session/PlatformSession.h"

#include <QObject>

namespace brimlet {

// Who was frontmost at the latest clipboard change, as GNOME Shell told: the window's
// desktop id, else its Wayland app id, else its sandboxed app id. An owner-less change (or
// the shell's own copy offered after its owner quit) has nobody frontmost, so no source.
class ShellDesktop final : public QObject, public DesktopIdentity {
    Q_OBJECT
public:
    explicit ShellDesktop(ShellBridge& bridge, QObject* parent = nullptr);

    FrontmostApp frontmostApplication() const override;
    std::optional<QString> localizedName(const QString& bundleIdentifier) const override;
    QStringList aliases(const QString& bundleIdentifier) const override;

    // The application id the shell's ids for a window stand for; empty for none.
    static QString applicationId(const ShellWindowIds& ids);

private:
    DesktopEntries m_entries;
    ShellWindowIds m_frontmost;
};

} // namespace brimlet

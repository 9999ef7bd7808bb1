// SPDX-License-Identifier: MIT
#pragma once

namespace brimlet {

// Where the login item stands, as the settings show it. The desktop's autostart asks no
// approval and finds every entry, so there are no other states.
enum class LoginItemStatus { notRegistered, enabled };

// The system's login-item service as the settings' "Start at login" switch uses it. The
// shell provides the desktop's implementation.
class SettingsLoginItem {
public:
    virtual ~SettingsLoginItem() = default;
    // The current status, read afresh.
    virtual LoginItemStatus status() const = 0;
    // Makes the application open at login; false when the system refused.
    virtual bool registerItem() = 0;
    // Stops the application from opening at login; false when the system refused.
    virtual bool unregisterItem() = 0;
};

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <Qt>

#include <optional>

namespace brimlet {

// The hot-key modifier bits a shortcut carries, in the stored shortcut format (macOS's Carbon
// bits, kept from the first stored preferences); the application produces no other bit.
namespace carbon {
inline constexpr quint32 command = 0x0100; // Super on X11
inline constexpr quint32 shift = 0x0200;
inline constexpr quint32 option = 0x0800; // Alt
inline constexpr quint32 control = 0x1000;
} // namespace carbon

// The system-wide shortcut that opens the history: a key position, modifier bits and the
// label shown for the key. Equal only when all three fields are equal.
struct HistoryShortcut {
    quint32 keyCode = 0;   // stored key code format: the key position on macOS keyboards; 9 is V
    quint32 modifiers = 0; // carbon:: bits
    QString key;           // one upper-cased letter or digit, as shown

    bool operator==(const HistoryShortcut&) const = default;

    // Key code 9 with command and shift, labelled "V": Shift+Super+V.
    static HistoryShortcut defaultShortcut();

    // The stored form: compact UTF-8 JSON with "keyCode" and "modifiers" in their stored
    // formats (the registrars translate them to the desktop's keys) and "key".
    QByteArray toJson() const;
    // Reads the stored form; none when a member is missing, has the wrong JSON type, or a
    // number is not an integer in the unsigned 32-bit range. Other members are ignored.
    static std::optional<HistoryShortcut> fromJson(const QByteArray& json);

    // As the desktop writes keys: the set modifiers as Ctrl, Alt, Shift, Super in that order,
    // each followed by "+", then the key label ("Shift+Super+V").
    QString displayText() const;
};

// The carbon:: bits for Qt's keyboard modifiers: Meta (Super) is command, Shift is shift,
// Alt is option, Control is control; keypad and group-switch flags are ignored.
quint32 carbonModifiers(Qt::KeyboardModifiers modifiers);

// The key-position code of a letter A–Z or digit 0–9 (either case); none for other keys,
// which cannot be recorded.
std::optional<quint32> keyCodeForLabel(QChar label);
// The upper-case letter or digit at a key-position code; none for other codes.
std::optional<QChar> labelForKeyCode(quint32 keyCode);

} // namespace brimlet

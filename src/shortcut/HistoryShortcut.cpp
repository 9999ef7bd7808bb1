// SPDX-License-Identifier: MIT
#include "shortcut/HistoryShortcut.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <array>
#include <cmath>
#include <utility>

namespace brimlet {

namespace {

// The stored key codes (macOS key positions of the ANSI layout) of the keys a shortcut can be
// recorded on.
constexpr std::array<std::pair<char, quint32>, 36> storedKeyCodes{{
    {'A', 0},  {'S', 1},  {'D', 2},  {'F', 3},  {'H', 4},  {'G', 5},  {'Z', 6},  {'X', 7},  {'C', 8},
    {'V', 9},  {'B', 11}, {'Q', 12}, {'W', 13}, {'E', 14}, {'R', 15}, {'Y', 16}, {'T', 17}, {'1', 18},
    {'2', 19}, {'3', 20}, {'4', 21}, {'6', 22}, {'5', 23}, {'9', 25}, {'7', 26}, {'8', 28}, {'0', 29},
    {'O', 31}, {'U', 32}, {'I', 34}, {'P', 35}, {'L', 37}, {'J', 38}, {'K', 40}, {'N', 45}, {'M', 46},
}};

// A JSON number that is an integer in the unsigned 32-bit range. Whole-valued doubles such
// as 9.0 pass; fractions, negatives and anything past 2^32 - 1 do not.
std::optional<quint32> readUInt32(const QJsonValue& value)
{
    // A missing member arrives as an undefined value and ends here too; a number written as a
    // string is not converted.
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The range test is negated so that a NaN, which fails both comparisons, is refused as well.
    // It must come before the cast, since converting a double outside quint32's range is undefined
    // behaviour.
    if (!(number >= 0.0 && number <= 4294967295.0) || std::floor(number) != number) {
        return std::nullopt;
    }
    return static_cast<quint32>(number);
}

} // namespace

HistoryShortcut HistoryShortcut::defaultShortcut()
{
    // The two bits combine to 0x0300, which is 768 in the stored JSON.
    return HistoryShortcut{9, carbon::command | carbon::shift, QStringLiteral("V")};
}

QByteArray HistoryShortcut::toJson() const
{
    // Widening to qint64 gives QJsonValue a type it accepts and keeps values above 2^31 - 1
    // positive.
    const QJsonObject object{
        {QStringLiteral("keyCode"), static_cast<qint64>(keyCode)},
        {QStringLiteral("modifiers"), static_cast<qint64>(modifiers)},
        {QStringLiteral("key"), key},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<HistoryShortcut> HistoryShortcut::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A top-level array parses without error, so being an object is checked separately.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const std::optional<quint32> code = readUInt32(object.value(QStringLiteral("keyCode")));
    const std::optional<quint32> bits = readUInt32(object.value(QStringLiteral("modifiers")));
    const QJsonValue label = object.value(QStringLiteral("key"));
    // One bad member discards the whole shortcut; no field falls back to a default.
    if (!code || !bits || !label.isString()) {
        return std::nullopt;
    }
    return HistoryShortcut{*code, *bits, label.toString()};
}

QString HistoryShortcut::displayText() const
{
    // As Linux desktops write keys: the modifiers in the order Ctrl, Alt, Shift, Super.
    QString text;
    // Each bit is tested on its own, and bits outside these four add no text. 0x0300 yields
    // "Shift+" and then "Super+"; with no bit set the result is the label alone.
    if (modifiers & carbon::control) {
        text += QStringLiteral("Ctrl+");
    }
    if (modifiers & carbon::option) {
        text += QStringLiteral("Alt+");
    }
    if (modifiers & carbon::shift) {
        text += QStringLiteral("Shift+");
    }
    if (modifiers & carbon::command) {
        text += QStringLiteral("Super+");
    }
    return text + key;
}

// Translates flag by flag because Qt's values differ from the stored bits. Ctrl with Alt gives
// 0x1000 | 0x0800 = 0x1800, and no modifier gives 0.
quint32 carbonModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 bits = 0;
    if (modifiers & Qt::MetaModifier) {
        bits |= carbon::command;
    }
    if (modifiers & Qt::ShiftModifier) {
        bits |= carbon::shift;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= carbon::option;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= carbon::control;
    }
    return bits;
}

std::optional<quint32> keyCodeForLabel(QChar label)
{
    // The table holds upper-case letters only, so 'v' is raised to 'V' and finds 9; digits stay as
    // they are.
    const QChar upper = label.toUpper();
    for (const auto& [character, code] : storedKeyCodes) {
        if (upper == QLatin1Char(character)) {
            return code;
        }
    }
    // Zero could not stand for "not found", because it is the code of A.
    return std::nullopt;
}

std::optional<QChar> labelForKeyCode(quint32 keyCode)
{
    // Reads the table of keyCodeForLabel the other way round. Each code occurs there once, so the
    // first match is the only one: 9 gives 'V', while 10 is absent and gives none.
    for (const auto& [character, code] : storedKeyCodes) {
        if (code == keyCode) {
            return QLatin1Char(character);
        }
    }
    return std::nullopt;
}

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Retention.h"
#include "shortcut/HistoryShortcut.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace brimlet {

// One stored preference: its name in the preference file, its default, and the check a stored
// value must pass. A missing value, or one the check refuses, reads as the default.
template <typename T> struct Preference {
    const char* key;
    T (*defaultValue)();
    bool (*accepts)(const T&) = nullptr;
};

// The stored preferences of the application and the command line alike: the one table of
// their keys, defaults and checks, read and written through an injected preference store.
// Every write goes to the file at once (nothing is saved at exit), which stays owner-only.
class Preferences final {
public:
    // Capture is paused by the user.
    static constexpr Preference<bool> capturePaused{"capturePaused", [] { return false; }};
    // Bundle identifiers whose copies are not recorded.
    static constexpr Preference<QStringList> excludedApps{"excludedApps", [] { return QStringList(); }};
    // Age limit of unpinned clips in days: one of the Retention choices.
    static constexpr Preference<int> retentionDays{"retentionDays", [] { return Retention::defaultDays; },
                                                   [](const int& days) { return Retention::isChoice(days); }};
    // The hot key in its stored form (HistoryShortcut::toJson); read it through shortcut().
    static constexpr Preference<QByteArray> historyShortcut{"historyShortcut", [] { return QByteArray(); }};
    // The user turned the hot key off; read it through shortcut().
    static constexpr Preference<bool> shortcutDisabled{"shortcutDisabled", [] { return false; }};
    // A copy from the history panel is also pasted into the window it was opened over.
    static constexpr Preference<bool> pasteAfterCopy{"pasteAfterCopy", [] { return false; }};
    // Selected text (the primary selection) is recorded as well as the clipboard.
    static constexpr Preference<bool> capturePrimary{"capturePrimary", [] { return false; }};

    explicit Preferences(std::unique_ptr<QSettings> store);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The file the real application keeps its preferences in.
    static QString defaultPath();
    // A preference store over the file at path: its folder is made owner-only, and a file
    // left readable by others is closed at once, not at the next write.
    static std::unique_ptr<QSettings> openFile(const QString& path);

    // The stored value, checked; the default when none is stored or the check refuses it.
    template <typename T> T value(const Preference<T>& preference) const
    {
        const QVariant stored = storedValue(preference.key);
        if (!stored.isValid())
            return preference.defaultValue();
        T read = stored.value<T>();
        if (preference.accepts && !preference.accepts(read))
            return preference.defaultValue();
        return read;
    }
    // Stores the value and writes the file; false when it could not be written.
    template <typename T> bool setValue(const Preference<T>& preference, const T& value)
    {
        return store(preference.key, QVariant::fromValue(value));
    }
    // Removes the stored value, so it reads as the default again, and writes the file.
    template <typename T> bool remove(const Preference<T>& preference) { return erase(preference.key); }

    // The configured hot key: none when the user disabled it, else the stored one, else the
    // default.
    std::optional<HistoryShortcut> shortcut() const;
    // Stores the hot key, or that the user disabled it (none).
    bool setShortcut(const std::optional<HistoryShortcut>& shortcut);

private:
    QVariant storedValue(const char* key) const;
    bool store(const char* key, const QVariant& value);
    bool erase(const char* key);
    bool sync();

    std::unique_ptr<QSettings> m_store;
};

} // namespace brimlet

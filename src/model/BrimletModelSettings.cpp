// SPDX-License-Identifier: MIT
// Settings changed while the application runs: the hot key, excluded applications, retention.
#include "capture/Clipboard.h"
#include "capture/DeniedAccess.h"
#include "capture/PasteboardCapture.h"
#include "capture/PrivacyRules.h"
#include "model/Announce.h"
#include "model/BrimletModel.h"
#include "shortcut/GlobalShortcut.h"
#include "store/HistoryStore.h"

#include <algorithm>

namespace brimlet {

namespace {

// Why the desktop holds no key for the shortcut (%1, as the settings write it), and what to do.
UserText shortcutRefused(const QString& shortcut, HotKeyOutcome::Refusal refusal)
{
    switch (refusal) {
    case HotKeyOutcome::Refusal::refused:
        return BRIMLET_TEXT("brimlet::BrimletModel",
                            "%1 is unavailable: the desktop refused it. Choose another shortcut.")
            .arg(shortcut);
    case HotKeyOutcome::Refusal::noKeyBound:
        return BRIMLET_TEXT("brimlet::BrimletModel",
                            "%1 is unavailable: the desktop bound no key to it. Choose another shortcut.")
            .arg(shortcut);
    case HotKeyOutcome::Refusal::taken:
        return BRIMLET_TEXT("brimlet::BrimletModel",
                            "%1 is unavailable: another shortcut of the desktop already uses it. Choose another "
                            "shortcut.")
            .arg(shortcut);
    case HotKeyOutcome::Refusal::none:
        break;
    }
    return BRIMLET_TEXT("brimlet::BrimletModel", "%1 is unavailable. Choose another shortcut.").arg(shortcut);
}

} // namespace

UserText BrimletModel::shortcutServiceMissing()
{
    //: "brimlet toggle" is a command, typed as it is.
    return BRIMLET_TEXT("brimlet::BrimletModel",
                        "This desktop does not offer global shortcuts to applications. Bind a key in the "
                        "desktop’s settings to the command brimlet toggle.");
}

UserText BrimletModel::pasteboardDeniedExplanation() const
{
    const UserText reason = m_capture->board().deniedReason();
    return reason.isEmpty() ? deniedAccessExplanation() : reason;
}

void BrimletModel::applyShortcut(const HistoryShortcut& shortcut)
{
    setRecordingShortcut(false);
    if (!m_shortcut->registerShortcut(shortcut)) {
        // The previous registration, if any, keeps working; nothing is stored.
        if (m_shortcut->serviceOffered())
            setShortcutIssue(shortcutRefused(shortcut.displayText(), HotKeyOutcome::Refusal::none));
        else
            setShortcutIssue(shortcutServiceMissing());
        setShortcutActive(m_shortcut->active().has_value());
        return;
    }
    setConfiguredShortcut(shortcut);
    // A desktop that answers later makes the key work only once it has.
    setShortcutActive(!m_shortcut->pending());
    setShortcutIssue(std::nullopt);
    emit shortcutTriggerChanged();
    m_preferences.setShortcut(shortcut);
}

void BrimletModel::shortcutConfirmed(const HotKeyOutcome& outcome)
{
    if (outcome.registered) {
        setShortcutActive(true);
        setShortcutIssue(std::nullopt);
    } else {
        // The shortcut stays configured, so a later start or reopening tries it again.
        setShortcutActive(false);
        const QString shortcut = m_configuredShortcut ? m_configuredShortcut->displayText() : QString();
        setShortcutIssue(shortcutRefused(shortcut, outcome.refusal));
    }
    emit shortcutTriggerChanged();
}

QString BrimletModel::shortcutTrigger() const
{
    return m_shortcutActive ? m_shortcut->desktopTrigger() : QString();
}

bool BrimletModel::shortcutPending() const
{
    return m_shortcut->pending();
}

void BrimletModel::disableShortcut()
{
    setRecordingShortcut(false);
    m_shortcut->unregister();
    emit shortcutTriggerChanged();
    setConfiguredShortcut(std::nullopt);
    setShortcutActive(false);
    setShortcutIssue(std::nullopt);
    m_preferences.setShortcut(std::nullopt);
}

void BrimletModel::setRecordingShortcut(bool recording)
{
    assignAndAnnounce(this, &BrimletModel::recordingShortcutChanged, m_recordingShortcut, recording);
}

bool BrimletModel::addExcludedApp(const QString& bundleIdentifier)
{
    const QString normalized = bundleIdentifier.trimmed().toLower();
    if (!isBundleIdentifier(normalized))
        return false;
    if (m_excluded.contains(normalized))
        return true;
    QStringList excluded = m_excluded;
    excluded.append(normalized);
    std::sort(excluded.begin(), excluded.end(), codePointLess);
    setExcluded(std::move(excluded), false);
    m_preferences.setValue(Preferences::excludedApps, m_excluded);
    return true;
}

void BrimletModel::removeExcludedApp(const QString& bundleIdentifier)
{
    QStringList excluded = m_excluded;
    excluded.removeAll(bundleIdentifier);
    setExcluded(std::move(excluded), true);
    m_preferences.setValue(Preferences::excludedApps, m_excluded);
}

void BrimletModel::setRetentionDays(int days)
{
    setRetentionDaysValue(days);
    m_preferences.setValue(Preferences::retentionDays, days);
    // A shorter period removes the now expired clips at once; on failure it still applies
    // at the next successful prune.
    if (m_store)
        finishStorage(pruneInTransaction(m_clock()));
}

void BrimletModel::setPasteAfterCopy(bool paste)
{
    if (paste == m_pasteAfterCopy)
        return;
    m_pasteAfterCopy = paste;
    m_preferences.setValue(Preferences::pasteAfterCopy, paste);
    emit pasteAfterCopyChanged();
}

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsAbout.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace brimlet {

class BrimletModel;
class SettingsAboutCard;
class SettingsCaptureCard;
class SettingsExcludedAppsCard;
class SettingsGeneralCard;
class SettingsLoginItem;
class SettingsShortcutCard;

// The whole content of the settings window: a scrolling column of the "General",
// "Capture", "Keyboard Shortcut", "Excluded Apps" and (when it has something to show)
// "About" cards. Application settings are read from and written through the model; the
// view keeps only transient interface state. Tells the window how tall its content wants
// to be whenever that changes; the window decides what to do with it.
class SettingsView final : public QWidget {
    Q_OBJECT
public:
    // The view over the model; titlebarInset is the part of the content a title bar covers
    // (0 where it covers nothing), added to every reported height.
    SettingsView(BrimletModel& model, int titlebarInset, SettingsLoginItem& loginItem, SettingsAbout about,
                 QWidget* parent = nullptr);
    ~SettingsView() override;

    // Reads the login item's state again (it can be changed from outside).
    void refreshLoginStatus();
    // The height of the padded column of cards at the current width, rounded up.
    int measuredContentHeight() const;

    SettingsGeneralCard& generalCard() const { return *m_general; }
    SettingsCaptureCard& captureCard() const { return *m_capture; }
    SettingsShortcutCard& shortcutCard() const { return *m_shortcut; }
    SettingsExcludedAppsCard& excludedAppsCard() const { return *m_excluded; }
    // The "About" card; null when there is nothing to show in it.
    SettingsAboutCard* aboutCard() const { return m_about; }

signals:
    // The content's height (plus the title bar's inset) changed, once the layout settled.
    void contentHeightChanged(int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleMeasure();
    void measure();

    int m_titlebarInset = 0;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_column = nullptr;
    SettingsGeneralCard* m_general = nullptr;
    SettingsCaptureCard* m_capture = nullptr;
    SettingsShortcutCard* m_shortcut = nullptr;
    SettingsExcludedAppsCard* m_excluded = nullptr;
    SettingsAboutCard* m_about = nullptr;
    int m_reportedHeight = -1;
    bool m_measureScheduled = false;
};

} // namespace brimlet

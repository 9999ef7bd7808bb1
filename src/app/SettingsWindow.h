// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsAbout.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>

class QScreen;

namespace brimlet {

class BrimletModel;
class SettingsLoginItem;
class SettingsView;

// The frame a settings window takes on a screen whose available area is `visible`: as wide
// as the content, as high as the larger of its current frame and the content (so it grows
// but never shrinks), centred or with its top-left corner kept, and always inside `visible`.
QRect placedSettingsFrame(const QRect& visible, const QRect& current, const QSize& needed, bool centred);

// The ordinary titled window holding the settings view. Created once and kept: closing it
// hides it (and ends a shortcut recording), the next showSettings centres it again. Sizes
// itself to the height the view reports and stays inside the screen's available area; the
// user may make it wider, narrower or taller, but not shorter than its content.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    // Content width of the window.
    static constexpr int settingsWidth = 590;
    // Content height until the view first reports its own.
    static constexpr int initialContentHeight = 600;

    // The settings of the running application: the XDG autostart entry as login item and
    // the build's version, privacy policy address and update check.
    explicit SettingsWindow(BrimletModel& model, QWidget* parent = nullptr);
    // The same with another login item and about values (tests).
    SettingsWindow(BrimletModel& model, std::unique_ptr<SettingsLoginItem> loginItem, SettingsAbout about,
                   QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // Opens the window: centred on the primary screen when it was closed, left in place
    // when open; then raised and given the keyboard. The caller hides the history panel.
    void showSettings();
    // Sizes and positions the window on the screen; does nothing without a screen.
    void placeSettings(QScreen* screen, bool centred);
    // The content height last reported by the view, or the initial height.
    int settingsContentHeight() const { return m_contentHeight; }
    // The hosted view.
    SettingsView& view() const { return *m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyContentHeight(int height);
    void placeOnCurrentScreen();
    QScreen* currentScreen() const;

    BrimletModel& m_model;
    std::unique_ptr<SettingsLoginItem> m_loginItem;
    SettingsView* m_view = nullptr;
    int m_contentHeight = initialContentHeight;
    bool m_watchingWindowScreen = false;
};

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;
class QWindow;

namespace brimlet {

class BrimletModel;
class HistoryPanel;
class WindowSystem;

// What the key handling reads and drives; the shell answers it.
class KeyboardHost {
public:
    virtual ~KeyboardHost() = default;
    // The application model.
    virtual BrimletModel& model() = 0;
    // The history panel, or null before it exists.
    virtual HistoryPanel* historyPanel() const = 0;
    // The history panel's search field, or null.
    virtual QLineEdit* searchField() const = 0;
    // The settings window, or null before it exists.
    virtual QWidget* settingsWindow() const = 0;
    // Whether the keyboard preview is on.
    virtual bool keyboardPreview() const = 0;
    // The pointer's global position.
    virtual QPoint pointer() const = 0;
    // The window system's answers about our windows and keys, or null where none tells.
    virtual const WindowSystem* windows() const = 0;
    // Shows or hides the history panel at a point, as the hot key does.
    virtual void toggleHistory(QPoint point) = 0;
    // Hides the history panel.
    virtual void hideHistory() = 0;
    // Switches the keyboard preview on or off.
    virtual void toggleKeyboardPreview() = 0;
    // Hides the preview panel.
    virtual void hidePreview() = 0;
    // Opens the settings window.
    virtual void showSettings() = 0;
    // Quits the application.
    virtual void quit() = 0;
};

// The shell's key handling, given each key press before any widget sees it. Four stages,
// the first that claims a key decides: recording a new hot key while the settings window
// is active; the hot key itself while the application has the keyboard (auto-repeats
// swallowed); the window commands Control+A, W, Y, P (pin), comma and Q; and the history
// navigation (Return and Enter copy, Escape hides, arrows, Page Up and Down and
// Control+Home and End move, Delete deletes the selected clip while the search is empty and
// Shift+Delete always, the Menu key and Shift+F10 open the selected row's menu). Every
// other key passes on unchanged. Keys reach an input method that is composing in the
// search field.
class KeyboardNavigation final : public QObject {
    Q_OBJECT
public:
    // Which stage claimed the last key.
    enum class Stage { none, recording, globalShortcut, command, navigation };
    Q_ENUM(Stage)

    explicit KeyboardNavigation(KeyboardHost& host, QObject* parent = nullptr);

    // Handles a key press delivered to the window (the active window when null); true when
    // the key is swallowed.
    bool handleKeyDown(const QKeyEvent& event, QWindow* window);
    // Starts (true) or stops (false) handling every key press the application receives.
    void setMonitoring(bool monitoring);
    // The stage that claimed the last key, none when it passed on.
    Stage lastStage() const { return m_lastStage; }

    // Follows the input method's composition in a text field, so navigation keys are left
    // to it while it composes.
    void watchComposition(QLineEdit* field);
    // Whether an input method is composing in the watched field.
    bool composing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool recording(const QKeyEvent& event, QWindow* window);
    bool globalShortcut(const QKeyEvent& event);
    std::optional<bool> command(const QKeyEvent& event, QWindow* window);
    bool navigation(const QKeyEvent& event, QWindow* window);
    QWindow* historyWindow() const;
    QWindow* settingsWindow() const;

    KeyboardHost& m_host;
    QObject* m_monitor = nullptr; // the application-wide key filter while monitoring
    QPointer<QObject> m_field;    // not QLineEdit: it is compared while being destroyed
    bool m_composing = false;
    Stage m_lastStage = Stage::none;
};

} // namespace brimlet

// SPDX-License-Identifier: MIT
#include "app/KeyboardNavigation.h"

#include "app/HistoryPanel.h"
#include "model/BrimletModel.h"
#include "session/WindowSystem.h"
#include "shortcut/GlobalShortcut.h"
#include "shortcut/HistoryShortcut.h"
#include "ui/HistoryView.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

#include <utility>

namespace brimlet {

namespace {

constexpr Qt::KeyboardModifiers heldModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The letter or digit on the key as typed without modifiers, upper-cased; none for other
// keys. Qt names letter keys by their capital whatever Shift does.
std::optional<QChar> keyLabel(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return QChar(key);
    }
    return std::nullopt;
}

// The key-position code and the label of a letter or digit key: from the X keycode where
// the event has one (so Shift+1 is still the 1 key), else from Qt's key.
std::optional<std::pair<quint32, QChar>> keyPosition(const QKeyEvent& event, const WindowSystem* windows)
{
    std::optional<quint32> keyCode;
    if (windows)
        keyCode = windows->keyCodeForScanCode(event.nativeScanCode());
    if (!keyCode) {
        if (const std::optional<QChar> label = keyLabel(event.key())) {
            keyCode = keyCodeForLabel(*label);
        }
    }
    const std::optional<QChar> label = keyCode ? labelForKeyCode(*keyCode) : std::nullopt;
    if (!label) {
        return std::nullopt;
    }
    return std::pair(*keyCode, *label);
}

// The character of a command key ignoring modifiers, lower-cased; none when the key has
// none of interest.
std::optional<QChar> commandCharacter(int key)
{
    if (const std::optional<QChar> label = keyLabel(key)) {
        return label->toLower();
    }
    if (key == Qt::Key_Comma) {
        return QLatin1Char(',');
    }
    return std::nullopt;
}

// Hands every key press to the navigation once: at the window, before the focus widget and
// its parents see it (an application filter would otherwise see each step of the
// propagation).
class KeyMonitor final : public QObject {
public:
    explicit KeyMonitor(KeyboardNavigation& navigation)
        : QObject(&navigation)
        , m_navigation(navigation)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWindowType()) {
            return false;
        }
        return m_navigation.handleKeyDown(*static_cast<QKeyEvent*>(event), static_cast<QWindow*>(watched));
    }

private:
    KeyboardNavigation& m_navigation;
};

} // namespace

KeyboardNavigation::KeyboardNavigation(KeyboardHost& host, QObject* parent)
    : QObject(parent)
    , m_host(host)
{
}

QWindow* KeyboardNavigation::historyWindow() const
{
    HistoryPanel* panel = m_host.historyPanel();
    return panel ? panel->windowHandle() : nullptr;
}

QWindow* KeyboardNavigation::settingsWindow() const
{
    QWidget* settings = m_host.settingsWindow();
    return settings ? settings->windowHandle() : nullptr;
}

bool KeyboardNavigation::handleKeyDown(const QKeyEvent& event, QWindow* window)
{
    if (!window) {
        window = QGuiApplication::focusWindow();
    }
    m_lastStage = Stage::none;
    if (recording(event, window)) {
        m_lastStage = Stage::recording;
        return true;
    }
    if (globalShortcut(event)) {
        m_lastStage = Stage::globalShortcut;
        return true;
    }
    if (const std::optional<bool> swallowed = command(event, window)) {
        m_lastStage = *swallowed ? Stage::command : Stage::none;
        return *swallowed;
    }
    if (navigation(event, window)) {
        m_lastStage = Stage::navigation;
        return true;
    }
    return false;
}

bool KeyboardNavigation::recording(const QKeyEvent& event, QWindow* window)
{
    BrimletModel& model = m_host.model();
    QWindow* settings = settingsWindow();
    if (!model.recordingShortcut() || !settings || window != settings || QGuiApplication::focusWindow() != settings) {
        return false;
    }
    if (event.key() == Qt::Key_Escape) {
        model.setRecordingShortcut(false);
        return true;
    }
    // Super stands where Command is; either it or Control makes a combination.
    if (!(event.modifiers() & (Qt::MetaModifier | Qt::ControlModifier))) {
        return true;
    }
    if (const auto position = keyPosition(event, m_host.windows())) {
        model.applyShortcut(
            HistoryShortcut{position->first, carbonModifiers(event.modifiers()), QString(position->second)});
    }
    return true;
}

bool KeyboardNavigation::globalShortcut(const QKeyEvent& event)
{
    const std::optional<HistoryShortcut>& active = m_host.model().shortcut().active();
    // The server hands the keys to our focused window rather than to the root window's
    // grab, so the hot key is recognised here while one of our windows has the keyboard.
    const auto position = keyPosition(event, m_host.windows());
    if (!active || !position || active->keyCode != position->first ||
        active->modifiers != carbonModifiers(event.modifiers())) {
        return false;
    }
    // Holding the keys down must not make the panel flicker.
    if (!event.isAutoRepeat()) {
        m_host.toggleHistory(m_host.pointer());
    }
    return true;
}

std::optional<bool> KeyboardNavigation::command(const QKeyEvent& event, QWindow* window)
{
    if ((event.modifiers() & heldModifiers) != Qt::ControlModifier) {
        return std::nullopt;
    }
    const bool inHistory = window && window == historyWindow();
    if (!inHistory && !(window && window == settingsWindow())) {
        return std::nullopt;
    }
    const std::optional<QChar> character = commandCharacter(event.key());
    if (!character) {
        return std::nullopt;
    }
    switch (character->unicode()) {
    case 'a':
        if (QLineEdit* field = m_host.searchField(); inHistory && field && field->hasFocus() && !composing()) {
            field->selectAll();
            return true;
        }
        return std::nullopt;
    case 'w':
        if (inHistory) {
            m_host.hideHistory();
        } else if (QWidget* settings = m_host.settingsWindow()) {
            settings->close();
        }
        return true;
    case 'y':
        if (inHistory) {
            m_host.toggleKeyboardPreview();
            return true;
        }
        return std::nullopt;
    case 'p':
        if (HistoryPanel* panel = m_host.historyPanel(); inHistory && !panel->sheet() && !composing()) {
            BrimletModel& model = m_host.model();
            model.togglePin(model.selectedClip());
            return true;
        }
        return std::nullopt;
    case ',':
        m_host.showSettings();
        return true;
    case 'q':
        m_host.quit();
        return true;
    default:
        return std::nullopt;
    }
}

bool KeyboardNavigation::navigation(const QKeyEvent& event, QWindow* window)
{
    HistoryPanel* panel = m_host.historyPanel();
    if (!panel || !panel->isVisible() || panel->sheet() || !window || window != panel->windowHandle() || composing()) {
        return false;
    }
    // Keypad keys carry the keypad flag; it is no modifier the user holds.
    const Qt::KeyboardModifiers held = event.modifiers() & heldModifiers;
    BrimletModel& model = m_host.model();
    const auto moveBy = [&](int step) {
        if (!m_host.keyboardPreview()) {
            m_host.hidePreview();
        }
        model.moveSelection(step);
    };
    if (held == Qt::ControlModifier && (event.key() == Qt::Key_Home || event.key() == Qt::Key_End)) {
        // Without Control, Home and End move the caret in the search field.
        moveBy(event.key() == Qt::Key_End ? int(model.clips().size()) : -int(model.clips().size()));
        return true;
    }
    const bool shiftOnly = held == Qt::ShiftModifier;
    if ((shiftOnly && event.key() == Qt::Key_F10) || (!held && event.key() == Qt::Key_Menu)) {
        if (auto* view = qobject_cast<HistoryView*>(panel->view())) {
            m_host.hidePreview();
            view->popUpSelectedRowMenu();
        }
        return true;
    }
    if (event.key() == Qt::Key_Delete && (shiftOnly || !held)) {
        // While the search has text, Delete edits it; Shift+Delete deletes the clip.
        const QLineEdit* field = m_host.searchField();
        if (!held && field && !field->text().isEmpty()) {
            return false;
        }
        m_host.hidePreview();
        model.deleteClip(model.selectedClip());
        return true;
    }
    if (held) {
        return false;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        model.copy(model.selectedClip());
        return true;
    case Qt::Key_Escape:
        panel->cancelOperation();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        moveBy(event.key() == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        // A page is the rows the list shows at most, less the one that stays in view.
        moveBy((event.key() == Qt::Key_PageDown ? 1 : -1) * (HistoryView::maxRows - 1));
        return true;
    default:
        return false;
    }
}

void KeyboardNavigation::watchComposition(QLineEdit* field)
{
    if (m_field) {
        m_field->removeEventFilter(this);
    }
    m_field = field;
    m_composing = false;
    if (field) {
        field->installEventFilter(this);
    }
}

bool KeyboardNavigation::composing() const
{
    return m_field && m_composing;
}

bool KeyboardNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::InputMethod) {
            m_composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        } else if (event->type() == QEvent::FocusOut) {
            m_composing = false;
        }
    }
    return false;
}

void KeyboardNavigation::setMonitoring(bool monitoring)
{
    if (!monitoring) {
        delete std::exchange(m_monitor, nullptr);
        return;
    }
    if (!m_monitor) {
        m_monitor = new KeyMonitor(*this);
        qApp->installEventFilter(m_monitor);
    }
}

} // namespace brimlet

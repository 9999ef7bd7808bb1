// SPDX-License-Identifier: MIT
#pragma once

#include "text/UserText.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDBusServer;

namespace brimlet {

// The ids GNOME Shell knows of the window that had the keyboard at a change.
struct ShellWindowIds {
    QString wmClass;     // the Wayland app id, or the X11 class
    QString desktopId;   // the Shell's desktop id ("org.gnome.TextEditor.desktop", "window:N")
    QString sandboxedId; // the Flatpak or Snap app id
};

// The Brimlet extension in GNOME Shell, reached over a peer-to-peer D-Bus connection on a
// socket of our own in XDG_RUNTIME_DIR (mode 0600). The session bus only carries the
// socket's address to the extension (never a descriptor, never content: any process of
// the user can monitor that bus); only the process that owns org.gnome.Shell may connect.
// Main thread.
class ShellBridge final : public QObject {
    Q_OBJECT
public:
    // What stands between Brimlet and the extension.
    enum class State {
        connecting,   // the address was offered, the extension has not connected yet
        connected,    // the extension serves us
        notInstalled, // GNOME Shell does not know the extension
        disabled,     // installed but turned off
        notLoaded,    // enabled, but the running shell has not loaded it (a new login loads it)
        incompatible, // the extension speaks another protocol version
        noShell,      // GNOME Shell does not answer on the session bus
    };

    static constexpr quint32 protocolVersion = 1;
    static constexpr int primary = 0;
    static constexpr int clipboard = 1;

    explicit ShellBridge(QObject* parent = nullptr);
    ~ShellBridge() override;

    // Listens on the socket, takes our bus name and offers the address to the extension;
    // then waits at most limitMs for it to connect, so the board and the hot key start
    // with the answer. Returns the state reached.
    State start(int limitMs);
    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::connected; }

    // Reads one type of the selection as it was at serial, within limit bytes and timeoutMs;
    // done gets none when the owner did not answer, the type was too large, or a newer
    // change replaced it.
    void read(int selection, quint64 serial, const QString& mime, qsizetype limit, int timeoutMs,
              std::function<void(std::optional<QByteArray>)> done);
    // Makes one type of ours the selection; done tells whether the shell took it.
    void write(int selection, const QString& mime, const QByteArray& data, std::function<void(bool)> done);
    // Whether the extension reports changes of the selection.
    void setWatched(int selection, bool watched);
    // Binds the hot key to these accelerators ("<Shift><Super>v"), or none; true when the
    // shell accepted the binding.
    bool setHotKey(const QStringList& accelerators);
    // Types Control+V (Control+Shift+V for a terminal) into the focused window.
    bool paste(bool terminal);
    // The window that has the keyboard now.
    std::optional<ShellWindowIds> focus();

signals:
    // A selection changed. hasSource is false when nobody owns it, or when the shell offers
    // a copy of its own after the owner quit; ids are then empty.
    void changed(int selection, quint64 serial, const QStringList& mimeTypes, bool hasSource,
                 const ShellWindowIds& ids);
    void hotKeyPressed();
    void stateChanged();

private slots:
    // Hands the address to the extension.
    void offer();

private:
    class Callee;

    void offered(const QDBusMessage& reply);
    void classifyMissing();
    void accept(const QDBusConnection& connection);
    // Takes an authenticated connection if GNOME Shell's process of our user made it.
    void adopt(const QDBusConnection& connection);
    void setState(State state);

    std::unique_ptr<QDBusServer> m_server;
    std::unique_ptr<Callee> m_callee;
    QString m_socketPath;
    std::optional<QDBusConnection> m_peer;
    State m_state = State::noShell;
};

// The extension as GNOME Shell reports it, asked on the session bus alone: connected stands
// for enabled and loaded (whether it would serve us is known only once it connected).
ShellBridge::State installedExtensionState();

// Whether GNOME Shell owns its name on the session bus.
bool gnomeShellRunning();

// What status and the settings say for a state other than connected; empty when connected.
UserText shellBridgeExplanation(ShellBridge::State state);

// The extension's uuid, as `gnome-extensions enable` takes it.
QString shellExtensionUuid();

} // namespace brimlet

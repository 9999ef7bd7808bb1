// SPDX-License-Identifier: MIT
#include "app/DesktopSession.h"

#include "app/SingleInstance.h"
#include "model/BrimletModel.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HotKeyRegistrar.h"

namespace brimlet {

DesktopSession::DesktopSession() = default;
DesktopSession::~DesktopSession() = default;

AppEnvironment DesktopSession::environment()
{
    AppEnvironment environment;
    environment.makeModel = [this] {
        m_board = std::make_unique<X11Clipboard>();
        m_desktop = std::make_unique<X11Desktop>();
        return BrimletModel::createDefault(*m_board, *m_desktop, std::make_unique<X11HotKeyRegistrar>());
    };
    environment.frontmost = [this] { return m_desktop ? m_desktop->frontmostApplication() : FrontmostApp{}; };
    environment.runtimeDirectory = SingleInstance::runtimeDirectory();
    return environment;
}

void DesktopSession::connectChanges(AppDelegate& delegate)
{
    if (m_board) {
        QObject::connect(m_board.get(), &X11Clipboard::snapshotPublished, &delegate, &AppDelegate::poll);
    }
}

} // namespace brimlet

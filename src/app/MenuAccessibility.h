// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace brimlet {

// Puts the application's open menus on the accessibility bus. Qt lists only the windows that
// are no popups among the application's children, so a menu opened over the desktop, like the
// tray's under an XEmbed tray host, is in no tree a screen reader walks; and a menu opened by a
// click has no active item to announce until an arrow key gives it one. Installed once, before
// anything asks for the application's accessible: it lists each open top-level menu among
// the application's children, tells of it when it opens, and gives it the focus a screen
// reader follows while no item has it.
class MenuAccessibility final : public QObject {
    Q_OBJECT
public:
    explicit MenuAccessibility(QObject* parent = nullptr);
    ~MenuAccessibility() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace brimlet

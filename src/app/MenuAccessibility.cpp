// SPDX-License-Identifier: MIT
#include "app/MenuAccessibility.h"

#include <QAccessible>
#include <QAccessibleApplication>
#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace brimlet {

namespace {

// Whether a menu is an open menu of its own, not the submenu of another (whose parent in the
// tree is that menu).
bool openTopLevelMenu(const QWidget* widget)
{
    const auto* menu = qobject_cast<const QMenu*>(widget);
    // A failed cast leaves null, so a null widget or one that is no menu ends here and callers
    // need not test first.
    if (!menu || !menu->isVisible()) {
        return false;
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QMenu*>(menu));
    QAccessibleInterface* parent = iface ? iface->parent() : nullptr;
    // A submenu is rejected because its accessible parent is the menu that opened it. A menu
    // without an interface or a parent is rejected too.
    return parent && parent->object() == qApp;
}

// The order of this list gives the menus their child indexes. It is built afresh on every call, so
// the count, the lookup and the reverse lookup agree as long as no menu opens or closes between
// them.
QList<QObject*> openMenus()
{
    QList<QObject*> menus;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (openTopLevelMenu(widget)) {
            menus.append(widget);
        }
    }
    return menus;
}

// Qt's application with the open menus after its windows.
class ApplicationWithMenus final : public QAccessibleApplication {
public:
    int childCount() const override { return QAccessibleApplication::childCount() + int(openMenus().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows) {
            return QAccessibleApplication::child(index);
        }
        const QList<QObject*> menus = openMenus();
        // With two windows and one open menu, index 2 yields the menu and index 3 yields null.
        return index - windows < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(index - windows))
                                              : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int window = QAccessibleApplication::indexOfChild(child);
        // A window keeps Qt's own index. The null test has to come before child is dereferenced
        // below.
        if (window >= 0 || !child) {
            return window;
        }
        const qsizetype menu = openMenus().indexOf(child->object());
        return menu < 0 ? -1 : QAccessibleApplication::childCount() + int(menu);
    }
};

QAccessibleInterface* applicationFactory(const QString& key, QObject* object)
{
    // Null for any other class leaves the choice to Qt's remaining factories.
    if (object == qApp && key == QLatin1String("QApplication")) {
        return new ApplicationWithMenus;
    }
    return nullptr;
}

} // namespace

MenuAccessibility::MenuAccessibility(QObject* parent)
    : QObject(parent)
{
    QAccessible::installFactory(applicationFactory);
    qApp->installEventFilter(this);
}

MenuAccessibility::~MenuAccessibility()
{
    QAccessible::removeFactory(applicationFactory);
}

bool MenuAccessibility::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of its objects, so the cheap tests
    // come first. It returns false throughout because it only observes.
    if (event->type() != QEvent::Show || !QAccessible::isActive() || !watched->isWidgetType()) {
        return false;
    }
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!openTopLevelMenu(menu)) {
        return false;
    }
    // The menu is announced before the focus event, so that a screen reader already knows the
    // object the focus moves to.
    QAccessibleEvent added(menu, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&added);
    // The menu has the keyboard now; with no item active yet, it is the focus itself.
    if (!menu->activeAction()) {
        QAccessibleEvent focus(menu, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    return false;
}

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include "app/LoginItem.h"
#include "model/ModelHarness.h"
#include "ui/SettingsView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace brimlet {

// A settings view over a started model, with the desktop login item in a temporary
// folder and the heights it reports collected.
class SettingsViewHarness final {
public:
    // refuseDefaultShortcut: another application holds the default hot key at launch.
    explicit SettingsViewHarness(SettingsAbout about = {}, int titlebarInset = 0, bool refuseDefaultShortcut = false)
        : loginItem(folder.filePath(QStringLiteral("autostart/brimlet.desktop")), QStringLiteral("/usr/bin/brimlet"))
    {
        BrimletModel& started = models.startedModel();
        if (refuseDefaultShortcut) {
            const HistoryShortcut shortcut = HistoryShortcut::defaultShortcut();
            models.registrar->refuse(shortcut.keyCode, shortcut.modifiers);
        }
        if (started.configuredShortcut())
            started.applyShortcut(*started.configuredShortcut());
        view = std::make_unique<SettingsView>(started, titlebarInset, loginItem, std::move(about));
        QObject::connect(view.get(), &SettingsView::contentHeightChanged, view.get(),
                         [this](int height) { reports.append(height); });
        view->resize(590, 600);
    }

    BrimletModel& model() const { return *models.model; }

    // The named child of the view; fails the test when missing.
    template <typename Widget> Widget* child(const QString& name) const
    {
        auto* found = view->findChild<Widget*>(name);
        if (!found)
            qFatal("no such child widget");
        return found;
    }
    QString text(const QString& name) const { return child<QLabel>(name)->text(); }
    QString buttonText(const QString& name) const { return child<QAbstractButton>(name)->text(); }
    // Shown as far as the view is concerned (the view itself need not be on screen).
    bool shown(const QString& name) const { return child<QWidget>(name)->isVisibleTo(view.get()); }

    ModelHarness models;
    QTemporaryDir folder;
    LoginItem loginItem;
    QList<int> reports;
    std::unique_ptr<SettingsView> view;
};

} // namespace brimlet

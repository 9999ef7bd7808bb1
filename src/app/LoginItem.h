// SPDX-License-Identifier: MIT
#pragma once

#include "ui/SettingsLoginItem.h"

#include <QProcessEnvironment>
#include <QString>

namespace brimlet {

// The login item of the desktop: an XDG autostart entry. The application opens at login
// while the entry exists and is not Hidden; the desktop never asks for approval.
class LoginItem final : public SettingsLoginItem {
public:
    // The entry at entryPath starts program.
    LoginItem(QString entryPath, QString program);

    // $XDG_CONFIG_HOME/autostart/ named after the app id.
    static QString defaultEntryPath();
    // The program the entry starts. When our desktop entry launched this process (the
    // launcher names it in GIO_LAUNCHED_DESKTOP_FILE with our pid), the program its Exec
    // runs, found through PATH as the launcher found it, so an installed copy is started by
    // the name it is installed under; otherwise the running executable's absolute path,
    // wherever it lies (an installed copy or a build tree).
    static QString autostartProgram(const QString& executable, const QProcessEnvironment& environment);
    // The Exec value that runs the program without arguments, quoted and escaped so that no
    // character of the path is read as a field code, a quote or a separator; empty for a
    // path that an Exec value cannot carry (not absolute, control characters).
    static QString execValue(const QString& program);

    LoginItemStatus status() const override;
    bool registerItem() override;
    bool unregisterItem() override;

private:
    QString m_entryPath;
    QString m_program;
};

} // namespace brimlet

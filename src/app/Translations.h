// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QCoreApplication;

namespace brimlet {

// Installs Brimlet's translation and Qt's own (its standard buttons and dialogs) for the first
// of the given languages that has one, stopping at English, the language of the source. The
// program passes the session's (QLocale::system().uiLanguages(), which follows LANGUAGE); the
// command line never calls this: its messages stay English for scripts and bug reports.
// Returns the language installed, empty for English.
QString installTranslations(QCoreApplication& application, const QStringList& languages,
                            const QStringList& directories);

// The folders searched for brimlet_LANG.qm, in order: next to the program (the build tree),
// the share folder beside its bin folder, then the folder it was installed to.
QStringList translationDirectories();

} // namespace brimlet

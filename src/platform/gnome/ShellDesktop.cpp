// SPDX-License-Identifier: MIT
#include "platform/gnome/ShellDesktop.h"

namespace brimlet {

namespace {

// The desktop id without ".desktop"; empty for the shell's "window:N" of a window without
// an entry.
QString desktopFileId(const QString& desktopId)
{
    if (desktopId.isEmpty() || desktopId.startsWith(QLatin1String("window:")))
        return {};
    return DesktopEntries::fileId(desktopId);
}

} // namespace

ShellDesktop::ShellDesktop(ShellBridge& bridge, QObject* parent)
    : QObject(parent)
    , m_entries(DesktopEntries::fromEnvironment())
{
    // With this object as the connection's context, Qt drops the connection when either the bridge
    // or this object goes, so the lambda never writes to a destroyed m_frontmost.
    connect(&bridge, &ShellBridge::changed, this,
            [this](int selection, quint64, const QStringList&, bool hasSource, const ShellWindowIds& ids) {
                // A primary selection change leaves the stored ids alone. A clipboard change
                // without a source clears them, so frontmostApplication() returns an empty app
                // instead of the previous owner.
                if (selection == ShellBridge::clipboard)
                    m_frontmost = hasSource ? ids : ShellWindowIds{};
            });
}

QString ShellDesktop::applicationId(const ShellWindowIds& ids)
{
    // The order is the precedence, and the first id that is not empty wins: a desktop id of
    // "window:3" with the class "kitty" gives "kitty".
    for (const QString& id : {desktopFileId(ids.desktopId), ids.wmClass, ids.sandboxedId}) {
        if (!id.isEmpty())
            return id;
    }
    return {};
}

FrontmostApp ShellDesktop::frontmostApplication() const
{
    const QString id = applicationId(m_frontmost);
    if (id.isEmpty())
        return {};
    FrontmostApp app;
    app.bundleIdentifier = id;
    app.name = m_entries.name(id);
    return app;
}

std::optional<QString> ShellDesktop::localizedName(const QString& bundleIdentifier) const
{
    return m_entries.name(bundleIdentifier);
}

QStringList ShellDesktop::aliases(const QString& bundleIdentifier) const
{
    QStringList reported{bundleIdentifier};
    // The frontmost window's other ids stand for the same application.
    if (applicationId(m_frontmost).compare(bundleIdentifier, Qt::CaseInsensitive) == 0) {
        for (const QString& id : {desktopFileId(m_frontmost.desktopId), m_frontmost.wmClass, m_frontmost.sandboxedId}) {
            // Case is ignored here, so "Kitty" is not added next to "kitty".
            if (!id.isEmpty() && !reported.contains(id, Qt::CaseInsensitive))
                reported.append(id);
        }
    }
    QStringList ids = m_entries.idsForWindow(reported);
    for (const QString& id : std::as_const(reported)) {
        // Ids the entries did not return are still added in lower case, so an application without
        // a desktop entry keeps at least its own id.
        if (!ids.contains(id.toLower()))
            ids.append(id.toLower());
    }
    return ids;
}

} // namespace brimlet

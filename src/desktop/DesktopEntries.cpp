// SPDX-License-Identifier: MIT
#include "desktop/DesktopEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QStringConverter>

#include <algorithm>

namespace brimlet {

namespace {

// Desktop entries are a few kilobytes; a file far larger is not one.
constexpr qint64 maxEntryBytes = 256 * 1024;
// More entries than this in one folder is no applications folder; the rest are not read.
constexpr int maxEntriesPerFolder = 10000;

const QString applicationsFolder = QStringLiteral("applications");
const QString desktopSuffix = QStringLiteral(".desktop");

// The localised key names to try for a locale such as "sr_RS@latin", most specific first.
QStringList localisedKeys(const QString& key, const QString& locale)
{
    // The encoding goes first, while the modifier is taken from the whole locale, so it survives
    // one. "sr_RS.UTF-8@latin" with the key Name gives Name[sr_RS@latin], Name[sr_RS],
    // Name[sr@latin], Name[sr] and Name.
    QString language = locale.section(u'.', 0, 0);
    QString modifier;
    if (const qsizetype at = locale.indexOf(u'@'); at >= 0) {
        modifier = locale.mid(at + 1);
        language = language.section(u'@', 0, 0);
    }
    const QString country = language.section(u'_', 1);
    language = language.section(u'_', 0, 0);
    QStringList keys;
    const auto add = [&](const QString& tag) { keys.append(key + u'[' + tag + u']'); };
    // An empty or "C" locale has no translations to look for, so only the plain key is returned.
    if (!language.isEmpty() && language != QLatin1String("C")) {
        if (!country.isEmpty() && !modifier.isEmpty())
            add(language + u'_' + country + u'@' + modifier);
        if (!country.isEmpty())
            add(language + u'_' + country);
        if (!modifier.isEmpty())
            add(language + u'@' + modifier);
        add(language);
    }
    keys.append(key);
    return keys;
}

// Programs that run another: their name tells nothing about the windows.
bool launcher(const QString& program)
{
    static const QSet<QString> launchers{
        QStringLiteral("env"),       QStringLiteral("sh"),      QStringLiteral("bash"),   QStringLiteral("dash"),
        QStringLiteral("zsh"),       QStringLiteral("flatpak"), QStringLiteral("snap"),   QStringLiteral("gio"),
        QStringLiteral("xdg-open"),  QStringLiteral("java"),    QStringLiteral("mono"),   QStringLiteral("wine"),
        QStringLiteral("perl"),      QStringLiteral("ruby"),    QStringLiteral("node"),   QStringLiteral("electron"),
        QStringLiteral("dbus-send"), QStringLiteral("gdbus"),   QStringLiteral("pkexec"), QStringLiteral("sudo"),
        QStringLiteral("true"),      QStringLiteral("false")};
    // The prefixes also cover names that carry a version, such as "python3.11".
    return launchers.contains(program) || program.startsWith(QLatin1String("python")) ||
           program.startsWith(QLatin1String("electron"));
}

// The base name of the program an Exec value starts, empty for a launcher of another.
QString programOf(const QString& exec)
{
    // A quoted program may hold spaces: "/opt/My App/run" in quotes gives "run", while
    // /usr/bin/firefox %u is cut at the first space and gives "firefox". A quote that is never
    // closed gives an empty name.
    QString first = exec.trimmed();
    if (first.startsWith(u'"')) {
        const qsizetype end = first.indexOf(u'"', 1);
        first = end > 0 ? first.mid(1, end - 1) : QString();
    } else {
        first = first.section(u' ', 0, 0);
    }
    const QString program = first.section(u'/', -1);
    // A field code such as %u or an assignment such as A=1 in first place is no program name. An
    // empty result keeps such an entry from being matched to windows by its program.
    if (program.isEmpty() || program.contains(u'%') || program.contains(u'=') || launcher(program))
        return {};
    return program;
}

// Two inner dots are the least that counts: "org.gnome.TextEditor" passes, "foo.bar" does not.
bool reverseDns(const QString& id)
{
    return id.count(u'.') >= 2 && !id.startsWith(u'.') && !id.endsWith(u'.');
}

} // namespace

// Collects the lower-cased names a window of app may report, without duplicates. The id
// org.gnome.TextEditor with the program gnome-text-editor gives "org.gnome.texteditor",
// "gnome-text-editor" and "texteditor". Lookups must lower-case their side as well.
QStringList windowIds(const DesktopApplication& app)
{
    QStringList ids;
    const auto add = [&ids](const QString& id) {
        if (!id.isEmpty() && !ids.contains(id.toLower()))
            ids.append(id.toLower());
    };
    add(app.id);
    add(app.windowClass);
    add(app.program);
    if (reverseDns(app.id))
        add(app.id.section(u'.', -1));
    return ids;
}

// windowIds() lists the id for any entry, so a plain id alone is no evidence that windows can be
// matched. This asks for a window class, a known program or a reverse-DNS id.
bool windowsRecognisable(const DesktopApplication& app)
{
    return !app.windowClass.isEmpty() || !app.program.isEmpty() || reverseDns(app.id);
}

// The entries read from the data folders, with the maps the lookups use. Each lookup calls
// refresh() first, which reads again only when stale is set; the folder watcher merely sets that
// flag, so a burst of changes costs one reading at the next lookup. The maps are rebuilt together
// by read() and hold ids, with the entries themselves only in byId.
struct DesktopEntries::Index {
    QStringList dataDirs;
    QString locale;
    bool stale = true;
    int reads = 0;
    QHash<QString, DesktopApplication> byId;
    // Among ids that differ only in case, the first one read is kept.
    QHash<QString, QString> idByLowerId;
    // Several entries may share a class. Their ids stand in reading order, so the first comes from
    // the earliest data folder that has one.
    QHash<QString, QStringList> idsByLowerClass;
    QHash<QString, QStringList> idsByWindowId; // windowIds of every entry
    QList<QString> order;                      // ids in reading order, for stable results
    // The application owns the watcher. QPointer turns null when it is deleted, which watch()
    // checks before using it.
    QPointer<QFileSystemWatcher> watcher;

    void refresh(const std::shared_ptr<Index>& self);
    void read();
    void watch(const std::shared_ptr<Index>& self, const QStringList& folders);
};

// self is the shared pointer to this same index; it is handed on so that the watcher's callback
// can hold a weak reference to it.
void DesktopEntries::Index::refresh(const std::shared_ptr<Index>& self)
{
    if (!stale)
        return;
    // Cleared before reading, so that a change flagged from here on is not overwritten and leads
    // to another reading.
    stale = false;
    read();
    QStringList folders;
    for (const QString& dir : std::as_const(dataDirs)) {
        const QString applications = QDir(dir).filePath(applicationsFolder);
        if (!QFileInfo(applications).isDir()) {
            // Seeing the data folder change tells when its applications folder appears.
            if (QFileInfo(dir).isDir())
                folders.append(dir);
            continue;
        }
        // QFileSystemWatcher does not look into subfolders, so each one is added by itself, up to
        // the same bound as the files.
        folders.append(applications);
        QDirIterator sub(applications, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        for (int n = 0; sub.hasNext() && n < maxEntriesPerFolder; ++n)
            folders.append(sub.next());
    }
    watch(self, folders);
}

// Rebuilds all maps from nothing, so entries whose files are gone disappear. Data folders are
// taken in order of precedence: the first file with an id decides it.
void DesktopEntries::Index::read()
{
    ++reads;
    byId.clear();
    idByLowerId.clear();
    idsByLowerClass.clear();
    idsByWindowId.clear();
    order.clear();
    QSet<QString> seen;
    for (const QString& dir : std::as_const(dataDirs)) {
        const QString applications = QDir(dir).filePath(applicationsFolder);
        QDirIterator files(applications, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList paths;
        for (int n = 0; files.hasNext() && n < maxEntriesPerFolder; ++n)
            paths.append(files.next());
        // Directory listings come in no fixed order; sorting makes the reading order, and with it
        // each "first match", repeatable.
        std::sort(paths.begin(), paths.end());
        for (const QString& path : std::as_const(paths)) {
            const QString id = fileId(path);
            if (id.isEmpty() || seen.contains(id))
                continue;
            // Marked before the file is read, so an entry that is unreadable, hidden or not an
            // application still blocks the same id in later folders.
            seen.insert(id);
            const auto keys = readEntry(path);
            // A Hidden entry deletes the id, also for the later folders.
            if (!keys || keys->value(QStringLiteral("Hidden")) == QLatin1String("true"))
                continue;
            const QString type = keys->value(QStringLiteral("Type"));
            // An entry without a Type is accepted as an application.
            if (!type.isEmpty() && type != QLatin1String("Application"))
                continue;
            DesktopApplication app;
            app.id = id;
            // The most specific translation that is not empty wins. With none at all the name
            // stays empty, and name() and applications() then pass the entry over.
            for (const QString& key : localisedKeys(QStringLiteral("Name"), locale)) {
                const QString value = DesktopEntries::unescape(keys->value(key));
                if (!value.isEmpty()) {
                    app.name = value;
                    break;
                }
            }
            app.icon = DesktopEntries::unescape(keys->value(QStringLiteral("Icon")));
            app.windowClass = DesktopEntries::unescape(keys->value(QStringLiteral("StartupWMClass")));
            // Value escapes are resolved before the command is split, since programOf() expects
            // plain quotes and spaces.
            app.program = programOf(DesktopEntries::unescape(keys->value(QStringLiteral("Exec"))));
            // NoDisplay entries stay in the maps, so their ids and windows still resolve; only
            // applications() leaves them out.
            app.shown = keys->value(QStringLiteral("NoDisplay")) != QLatin1String("true");
            byId.insert(id, app);
            order.append(id);
            if (!idByLowerId.contains(id.toLower()))
                idByLowerId.insert(id.toLower(), id);
            if (!app.windowClass.isEmpty())
                idsByLowerClass[app.windowClass.toLower()].append(id);
            for (const QString& windowId : windowIds(app))
                idsByWindowId[windowId].append(id);
        }
    }
}

void DesktopEntries::Index::watch(const std::shared_ptr<Index>& self, const QStringList& folders)
{
    // The watcher dies with the application; without one the first reading stays.
    if (!watcher) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        watcher = new QFileSystemWatcher(app);
        // A weak reference lets the index go when its last owner does, although the watcher lives
        // on with the application; the callback then does nothing.
        const std::weak_ptr<Index> weak = self;
        QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher, [weak] {
            if (const auto index = weak.lock())
                index->stale = true;
        });
    }
    // The whole set is replaced after each reading, which drops vanished folders and picks up new
    // ones. Both calls are guarded because Qt warns about an empty list.
    if (const QStringList old = watcher->directories(); !old.isEmpty())
        watcher->removePaths(old);
    if (!folders.isEmpty())
        watcher->addPaths(folders);
}

// Reads no files; the first lookup does, because stale starts as true. An empty locale means the
// system's.
DesktopEntries::DesktopEntries(QStringList dataDirs, QString locale)
    : m_index(std::make_shared<Index>())
{
    m_index->dataDirs = std::move(dataDirs);
    m_index->locale = locale.isEmpty() ? QLocale::system().name() : std::move(locale);
}

DesktopEntries DesktopEntries::fromEnvironment()
{
    // Built once, and the returned copies share its index, so the folders are not read anew for
    // each caller. The standard locations start with the user's own data folder, whose entries
    // therefore override the system's.
    static const DesktopEntries entries(QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    return entries;
}

// Takes an id, a file name or a path, and tries the exact id, then the id in any case, then the
// window class. An id found either way thus wins over another entry's class.
std::optional<DesktopApplication> DesktopEntries::application(const QString& applicationId) const
{
    const QString id = fileId(applicationId);
    if (id.isEmpty() || id.startsWith(u'.'))
        return std::nullopt;
    m_index->refresh(m_index);
    if (const auto found = m_index->byId.constFind(id); found != m_index->byId.cend())
        return *found;
    const QString lower = id.toLower();
    if (const auto found = m_index->idByLowerId.constFind(lower); found != m_index->idByLowerId.cend())
        return m_index->byId.value(*found);
    // first() needs no check: a class gets its list only when an id is appended to it.
    if (const auto found = m_index->idsByLowerClass.constFind(lower); found != m_index->idsByLowerClass.cend())
        return m_index->byId.value(found->first());
    return std::nullopt;
}

std::optional<QString> DesktopEntries::name(const QString& applicationId) const
{
    const std::optional<DesktopApplication> app = application(applicationId);
    if (!app || app->name.isEmpty())
        return std::nullopt;
    return app->name;
}

QStringList DesktopEntries::idsForWindowClass(const QString& windowClass) const
{
    if (windowClass.isEmpty())
        return {};
    m_index->refresh(m_index);
    return m_index->idsByLowerClass.value(windowClass.toLower());
}

// Matches are gathered in a set and then listed by reading order, so neither duplicates nor the
// order of reportedIds affect the result.
QStringList DesktopEntries::idsForWindow(const QStringList& reportedIds) const
{
    m_index->refresh(m_index);
    QSet<QString> found;
    for (const QString& reported : reportedIds) {
        // GNOME names a window's desktop file with its suffix ("org.gnome.TextEditor.desktop").
        for (const QString& id : m_index->idsByWindowId.value(fileId(reported).toLower()))
            found.insert(id);
    }
    QStringList result;
    for (const QString& id : std::as_const(m_index->order)) {
        if (found.contains(id))
            result.append(id);
    }
    return result;
}

QList<DesktopApplication> DesktopEntries::applications() const
{
    m_index->refresh(m_index);
    QList<DesktopApplication> result;
    for (const QString& id : std::as_const(m_index->order)) {
        const DesktopApplication& app = m_index->byId[id];
        if (app.shown && !app.name.isEmpty())
            result.append(app);
    }
    // A stable sort leaves entries with equal names in reading order.
    std::stable_sort(result.begin(), result.end(), [](const DesktopApplication& a, const DesktopApplication& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return result;
}

// Does not refresh, so it is 0 until a lookup has caused the first reading.
int DesktopEntries::readCount() const
{
    return m_index->reads;
}

// Works in one pass, so an escaped backslash cannot form a new escape with what follows: the four
// characters a\\n become a\n with a literal backslash, not a line break. An unknown escape loses
// its backslash, and a lone one at the end is kept.
QString DesktopEntries::unescape(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            result.append(u' ');
            break;
        case 'n':
            result.append(u'\n');
            break;
        case 't':
            result.append(u'\t');
            break;
        case 'r':
            result.append(u'\r');
            break;
        default:
            result.append(next);
            break;
        }
    }
    return result;
}

// Below an applications folder the subfolders become part of the id:
// /usr/share/applications/kde/foo.desktop gives "kde-foo". Any other path gives its last
// component, and a bare id comes back unchanged apart from a .desktop suffix.
QString DesktopEntries::fileId(const QString& applicationId)
{
    const QString marker = u'/' + applicationsFolder + u'/';
    QString id;
    if (const qsizetype at = applicationId.lastIndexOf(marker); at >= 0)
        id = applicationId.mid(at + marker.size()).replace(u'/', u'-');
    else
        id = applicationId.section(u'/', -1);
    if (id.endsWith(desktopSuffix))
        id.chop(desktopSuffix.size());
    return id;
}

// Returns the keys of the main group with their values still escaped; callers pass text values
// through unescape().
std::optional<QHash<QString, QString>> DesktopEntries::readEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxEntryBytes)
        return std::nullopt;
    // One byte beyond the limit is asked for, so a file that yields more than its reported size is
    // still refused.
    const QByteArray bytes = file.read(maxEntryBytes + 1);
    if (bytes.size() > maxEntryBytes)
        return std::nullopt;
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;

    QHash<QString, QString> keys;
    bool inGroup = false;
    bool found = false;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Keys of other groups are skipped; an action group has a Name and Exec of its own
            // that must not replace the application's.
            inGroup = line == QLatin1String("[Desktop Entry]");
            found = found || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Skips a line without an equals sign or with nothing before it. Only the first sign
        // splits, so Exec=env A=1 app keeps "env A=1 app" as its value.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of repeated keys wins.
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    // A file without the main group is no entry, while one with an empty group returns an empty
    // map.
    if (!found)
        return std::nullopt;
    return keys;
}

} // namespace brimlet

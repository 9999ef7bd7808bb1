<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>brimlet::AppDelegate</name>
    <message>
        <source>Clear unpinned history?</source>
        <translation>Nicht angeheftete Einträge löschen?</translation>
    </message>
    <message>
        <source>Pinned clips will stay in your history.</source>
        <translation>Angeheftete Einträge bleiben im Verlauf.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Clear Unpinned</source>
        <translation>Nicht angeheftete löschen</translation>
    </message>
</context>
<context>
    <name>brimlet::ApplicationPicker</name>
    <message>
        <source>Choose App</source>
        <translation>Anwendung auswählen</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>Anwendungen durchsuchen</translation>
    </message>
    <message>
        <source>This app doesn&apos;t say how to recognise its windows, so Brimlet may still keep what you copy in it. Pause capture while you use it.</source>
        <translation>Diese Anwendung gibt nicht an, woran ihre Fenster zu erkennen sind, daher kann Brimlet trotzdem speichern, was Sie darin kopieren. Pausieren Sie die Aufzeichnung, während Sie sie verwenden.</translation>
    </message>
    <message>
        <source>Exclude App</source>
        <translation>Anwendung ausschließen</translation>
    </message>
</context>
<context>
    <name>brimlet::BrimletModel</name>
    <message>
        <source>Couldn’t read this clip from local history.</source>
        <translation>Dieser Eintrag konnte nicht aus dem lokalen Verlauf gelesen werden.</translation>
    </message>
    <message>
        <source>Couldn’t copy this clip to the clipboard.</source>
        <translation>Dieser Eintrag konnte nicht in die Zwischenablage kopiert werden.</translation>
    </message>
    <message>
        <source>Brimlet started a new history. The damaged file was kept as %1.</source>
        <extracomment>%1 is the name of the damaged history file.</extracomment>
        <translation>Brimlet hat einen neuen Verlauf begonnen. Die beschädigte Datei wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Not kept: Brimlet does not keep content of the type %1</source>
        <extracomment>%1 is a type name the copying application gave its content, such as image/x-foo.</extracomment>
        <translation>Nicht behalten: Brimlet behält keine Inhalte vom Typ %1</translation>
    </message>
    <message>
        <source>Not kept: an image of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Nicht behalten: Ein Bild mit %1 überschreitet die Grenze von %2</translation>
    </message>
    <message>
        <source>Not kept: an image larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Nicht behalten: Ein Bild überschreitet die Grenze von %1</translation>
    </message>
    <message>
        <source>Not kept: a text of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Nicht behalten: Ein Text mit %1 überschreitet die Grenze von %2</translation>
    </message>
    <message>
        <source>Not kept: a text larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Nicht behalten: Ein Text überschreitet die Grenze von %1</translation>
    </message>
    <message>
        <source>Not kept: a file list of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Nicht behalten: Eine Dateiliste mit %1 überschreitet die Grenze von %2</translation>
    </message>
    <message>
        <source>Not kept: a file list larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Nicht behalten: Eine Dateiliste überschreitet die Grenze von %1</translation>
    </message>
    <message>
        <source>Not kept: content of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Nicht behalten: Inhalt mit %1 überschreitet die Grenze von %2</translation>
    </message>
    <message>
        <source>Not kept: content larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Nicht behalten: Inhalt überschreitet die Grenze von %1</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop refused it. Choose another shortcut.</source>
        <translation>%1 ist nicht verfügbar: Die Arbeitsumgebung hat es abgelehnt. Wählen Sie ein anderes Tastenkürzel.</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop bound no key to it. Choose another shortcut.</source>
        <translation>%1 ist nicht verfügbar: Die Arbeitsumgebung hat ihm keine Taste zugewiesen. Wählen Sie ein anderes Tastenkürzel.</translation>
    </message>
    <message>
        <source>%1 is unavailable: another shortcut of the desktop already uses it. Choose another shortcut.</source>
        <translation>%1 ist nicht verfügbar: Ein anderes Tastenkürzel der Arbeitsumgebung verwendet es bereits. Wählen Sie ein anderes Tastenkürzel.</translation>
    </message>
    <message>
        <source>%1 is unavailable. Choose another shortcut.</source>
        <translation>%1 ist nicht verfügbar. Wählen Sie ein anderes Tastenkürzel.</translation>
    </message>
    <message>
        <source>This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings to the command brimlet toggle.</source>
        <extracomment>&quot;brimlet toggle&quot; is a command, typed as it is.</extracomment>
        <translation>Diese Arbeitsumgebung bietet Anwendungen keine globalen Tastenkürzel an. Weisen Sie in den Einstellungen der Arbeitsumgebung dem Befehl brimlet toggle eine Taste zu.</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipListModel</name>
    <message>
        <source>%1, text, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, Text, angeheftet</translation>
    </message>
    <message>
        <source>%1, text</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, Text</translation>
    </message>
    <message>
        <source>%1, link, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the link.</extracomment>
        <translation>%1, Link, angeheftet</translation>
    </message>
    <message>
        <source>%1, link</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the link.</extracomment>
        <translation>%1, Link</translation>
    </message>
    <message>
        <source>%1, image, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, Bild, angeheftet</translation>
    </message>
    <message>
        <source>%1, image</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, Bild</translation>
    </message>
    <message>
        <source>%1, file, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, Datei, angeheftet</translation>
    </message>
    <message>
        <source>%1, file</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, Datei</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipPreviewView</name>
    <message>
        <source>Text</source>
        <extracomment>The kind of a clip.</extracomment>
        <translation>Text</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Aus %1</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>Kopiert aus %1</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 Zeichen</translation>
    </message>
    <message numerus="yes">
        <source>%1 characters</source>
        <translation>
            <numerusform>%1 Zeichen</numerusform>
            <numerusform>%1 Zeichen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 Zeile</translation>
    </message>
    <message numerus="yes">
        <source>%1 lines</source>
        <translation>
            <numerusform>%1 Zeile</numerusform>
            <numerusform>%1 Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The size of a text clip: %1 its characters, %2 its lines.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Preview unavailable</source>
        <translation>Keine Vorschau verfügbar</translation>
    </message>
</context>
<context>
    <name>brimlet::DeniedAccess</name>
    <message>
        <source>This desktop does not let applications read the clipboard in the background. Brimlet records copies on a desktop that offers a data-control protocol, or in an X11 session.</source>
        <translation>Diese Arbeitsumgebung erlaubt Anwendungen nicht, die Zwischenablage im Hintergrund zu lesen. Brimlet zeichnet Kopien in Arbeitsumgebungen mit einem Data-Control-Protokoll oder in einer X11-Sitzung auf.</translation>
    </message>
</context>
<context>
    <name>brimlet::DropPanel</name>
    <message>
        <source>Drop to Copy</source>
        <translation>Zum Kopieren ablegen</translation>
    </message>
</context>
<context>
    <name>brimlet::DropZone</name>
    <message>
        <source>Drop to copy</source>
        <translation>Zum Kopieren ablegen</translation>
    </message>
    <message>
        <source>Saved to history</source>
        <translation>Im Verlauf gespeichert</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Said after a dropped item went to the clipboard.</extracomment>
        <translation>Kopiert</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryPanel</name>
    <message>
        <source>Clipboard History</source>
        <translation>Verlauf der Zwischenablage</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryView</name>
    <message>
        <source>All clips</source>
        <translation>Alle Einträge</translation>
    </message>
    <message>
        <source>Pinned</source>
        <extracomment>A filter of the history: the pinned clips.</extracomment>
        <translation>Angeheftet</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>A filter of the history: text clips.</extracomment>
        <translation>Text</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Showing Pinned only: click to show all clips</source>
        <translation>Nur angeheftete Einträge: klicken, um alle anzuzeigen</translation>
    </message>
    <message>
        <source>Showing Text only: click to show all clips</source>
        <translation>Nur Text: klicken, um alle Einträge anzuzeigen</translation>
    </message>
    <message>
        <source>Showing Links only: click to show all clips</source>
        <translation>Nur Links: klicken, um alle Einträge anzuzeigen</translation>
    </message>
    <message>
        <source>Showing Images only: click to show all clips</source>
        <translation>Nur Bilder: klicken, um alle Einträge anzuzeigen</translation>
    </message>
    <message>
        <source>Showing Files only: click to show all clips</source>
        <translation>Nur Dateien: klicken, um alle Einträge anzuzeigen</translation>
    </message>
    <message>
        <source>This desktop doesn&apos;t let apps read the clipboard in the background, so Brimlet records nothing here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.</source>
        <translation>Diese Arbeitsumgebung erlaubt Anwendungen nicht, die Zwischenablage im Hintergrund zu lesen, daher zeichnet Brimlet hier nichts auf. Es funktioniert in einer X11-Sitzung und auf Wayland-Arbeitsumgebungen, die es erlauben, etwa Sway oder KDE Plasma.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1 or Brimlet&apos;s icon in the panel.</source>
        <translation>Was Sie kopieren, erscheint hier. Öffnen Sie diese Liste wieder mit %1 oder über das Brimlet-Symbol in der Leiste.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with Brimlet&apos;s icon in the panel.</source>
        <translation>Was Sie kopieren, erscheint hier. Öffnen Sie diese Liste wieder über das Brimlet-Symbol in der Leiste.</translation>
    </message>
    <message>
        <source>No matching clips</source>
        <translation>Keine passenden Einträge</translation>
    </message>
    <message>
        <source>No pinned clips</source>
        <translation>Keine angehefteten Einträge</translation>
    </message>
    <message>
        <source>No clips in this filter</source>
        <translation>Keine Einträge in diesem Filter</translation>
    </message>
    <message>
        <source>Clipboard history is empty</source>
        <translation>Der Verlauf der Zwischenablage ist leer</translation>
    </message>
    <message>
        <source>Search clipboard</source>
        <translation>Zwischenablage durchsuchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Filter history</source>
        <translation>Verlauf filtern</translation>
    </message>
    <message>
        <source>History actions</source>
        <translation>Verlaufsaktionen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Clear Unpinned History…</source>
        <translation>Nicht angeheftete Einträge löschen …</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Brimlet beenden</translation>
    </message>
    <message>
        <source>Retry Storage</source>
        <translation>Speicher erneut versuchen</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>Capture of the clipboard is paused.</extracomment>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Capture unavailable</source>
        <translation>Aufzeichnung nicht verfügbar</translation>
    </message>
    <message>
        <source>↑↓  Del Delete  Ctrl+P Pin</source>
        <extracomment>Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard shows them.</extracomment>
        <translation>Entf Löschen  Strg+P Anheften</translation>
    </message>
    <message>
        <source>Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 opens the clip&apos;s menu; Shift+Delete deletes while searching.</source>
        <translation>Bild↑, Bild↓, Strg+Pos1 und Strg+Ende springen weiter; die Menütaste oder Umschalt+F10 öffnet das Menü des Eintrags; Umschalt+Entf löscht während der Suche.</translation>
    </message>
    <message>
        <source>Ctrl+Y Preview</source>
        <extracomment>A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.</extracomment>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview selected clip (Ctrl+Y)</source>
        <translation>Vorschau des ausgewählten Eintrags (Strg+Y)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Unpin</source>
        <extracomment>A clip&apos;s menu: keep the clip in the history (pin) or let it go (unpin).</extracomment>
        <translation>Loslösen</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A clip&apos;s menu: delete this clip.</extracomment>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Show all clips</source>
        <translation>Alle Einträge anzeigen</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Aufzeichnung fortsetzen</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Aufzeichnung pausieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A button: put the selected clip on the clipboard (and paste it into the last window).</extracomment>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste selected clip (Return)</source>
        <translation>Ausgewählten Eintrag einfügen (Eingabetaste)</translation>
    </message>
    <message>
        <source>Copy selected clip (Return)</source>
        <translation>Ausgewählten Eintrag kopieren (Eingabetaste)</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.</source>
        <translation>Was Sie kopieren, erscheint hier. Öffnen Sie diese Liste wieder mit %1 oder mit dem Befehl „brimlet toggle“.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. To open this list again, run “brimlet toggle”; your desktop&apos;s settings can bind it to a key.</source>
        <translation>Was Sie kopieren, erscheint hier. Um diese Liste wieder zu öffnen, führen Sie „brimlet toggle“ aus; in den Einstellungen Ihrer Arbeitsumgebung können Sie den Befehl auf eine Taste legen.</translation>
    </message>
    <message>
        <source>Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it</source>
        <extracomment>What a screen reader says for the key hints of the history&apos;s footer.</extracomment>
        <translation>Pfeil nach oben und unten wählen einen Eintrag, Entf löscht ihn, Strg+P heftet ihn an</translation>
    </message>
    <message>
        <source>Preview</source>
        <extracomment>What a screen reader says for the footer&apos;s Preview button.</extracomment>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Clip actions</source>
        <extracomment>What a screen reader says for the menu of a clip in the history.</extracomment>
        <translation>Aktionen für den Eintrag</translation>
    </message>
</context>
<context>
    <name>brimlet::PasteSender</name>
    <message>
        <source>This desktop does not let applications type into other windows.</source>
        <translation>Diese Arbeitsumgebung erlaubt Anwendungen nicht, in andere Fenster zu tippen.</translation>
    </message>
</context>
<context>
    <name>brimlet::PortalHotKeyRegistrar</name>
    <message>
        <source>Open clipboard history</source>
        <translation>Verlauf der Zwischenablage öffnen</translation>
    </message>
</context>
<context>
    <name>brimlet::PreviewPanel</name>
    <message>
        <source>Clip Preview</source>
        <translation>Eintragsvorschau</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsAboutCard</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Build %1</source>
        <translation>Build %1</translation>
    </message>
    <message>
        <source>Checks for a newer version of Brimlet.</source>
        <translation>Sucht nach einer neueren Version von Brimlet.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Couldn’t check for updates. Try again later.</source>
        <translation>Nach Aktualisierungen konnte nicht gesucht werden. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>You’re up to date.</source>
        <translation>Brimlet ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>No website release is available.</source>
        <translation>Auf der Website ist keine Version verfügbar.</translation>
    </message>
    <message>
        <source>Brimlet %1 (build %2) is available.</source>
        <extracomment>%1 is a version number, %2 a build number.</extracomment>
        <translation>Brimlet %1 (Build %2) ist verfügbar.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft …</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsCaptureCard</name>
    <message>
        <source>Capture</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>Capture clipboard changes</source>
        <translation>Änderungen der Zwischenablage aufzeichnen</translation>
    </message>
    <message>
        <source>Also keep selected text</source>
        <translation>Auch ausgewählten Text behalten</translation>
    </message>
    <message>
        <source>Not allowed on this desktop</source>
        <translation>In dieser Arbeitsumgebung nicht erlaubt</translation>
    </message>
    <message>
        <source>Clipboard access</source>
        <translation>Zugriff auf die Zwischenablage</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>How long unpinned clips are kept.</extracomment>
        <translation>1 Tag</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep unpinned clips for</source>
        <translation>Nicht angeheftete Einträge behalten für</translation>
    </message>
    <message numerus="yes">
        <source>Unpinned history holds up to %n clips and %1 MiB of clip data. Pins stay until you remove them.</source>
        <extracomment>%n is the most unpinned clips kept, %1 the most data they take in MiB.</extracomment>
        <translation>
            <numerusform>Der nicht angeheftete Verlauf fasst bis zu %n Eintrag und %1 MiB an Daten. Angeheftete Einträge bleiben, bis Sie sie entfernen.</numerusform>
            <numerusform>Der nicht angeheftete Verlauf fasst bis zu %n Einträge und %1 MiB an Daten. Angeheftete Einträge bleiben, bis Sie sie entfernen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsExcludedAppsCard</name>
    <message>
        <source>Type an application ID, such as org.keepassxc.KeePassXC.</source>
        <translation>Geben Sie eine Anwendungskennung ein, etwa org.keepassxc.KeePassXC.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain spaces.</source>
        <translation>Eine Anwendungskennung darf keine Leerzeichen enthalten.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain control characters.</source>
        <translation>Eine Anwendungskennung darf keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t be longer than 255 bytes.</source>
        <translation>Eine Anwendungskennung darf höchstens 255 Byte lang sein.</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Ausgeschlossene Anwendungen</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>Anwendungskennung</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>Anwendung auswählen …</translation>
    </message>
    <message>
        <source>Copies made in these apps are not kept, nor are passwords that password managers mark as secret. Brimlet knows an app by the window you copy in, which not every desktop tells; to be sure, pause capture before copying something sensitive.</source>
        <translation>Was in diesen Anwendungen kopiert wird, wird nicht behalten, ebenso wenig Passwörter, die Passwortverwaltungen als geheim markieren. Brimlet erkennt eine Anwendung am Fenster, in dem Sie kopieren, was nicht jede Arbeitsumgebung mitteilt; pausieren Sie zur Sicherheit die Aufzeichnung, bevor Sie etwas Vertrauliches kopieren.</translation>
    </message>
    <message>
        <source>Brimlet can&apos;t use this ID.</source>
        <translation>Brimlet kann diese Kennung nicht verwenden.</translation>
    </message>
    <message>
        <source>This app has no usable application ID.</source>
        <translation>Diese Anwendung hat keine verwendbare Anwendungskennung.</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t say how to recognise its windows, so its copies may still be kept. Pause capture while you use it.</source>
        <translation>%1 gibt nicht an, woran seine Fenster zu erkennen sind, daher kann, was Sie darin kopieren, trotzdem behalten werden. Pausieren Sie die Aufzeichnung, während Sie es verwenden.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is an application ID.</extracomment>
        <translation>%1 entfernen</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsGeneralCard</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Paste after copying</source>
        <translation>Nach dem Kopieren einfügen</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be added to the desktop’s autostart.</source>
        <translation>Brimlet konnte dem Autostart der Arbeitsumgebung nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be removed from the desktop’s autostart.</source>
        <translation>Brimlet konnte nicht aus dem Autostart der Arbeitsumgebung entfernt werden.</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsShortcutCard</name>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>Standard verwenden</translation>
    </message>
    <message>
        <source>Open history</source>
        <translation>Verlauf öffnen</translation>
    </message>
    <message>
        <source>Press a letter or number with Super or Control. Keys the desktop already uses can’t be recorded. Esc cancels.</source>
        <translation>Drücken Sie einen Buchstaben oder eine Ziffer zusammen mit Super oder Strg. Tasten, die die Arbeitsumgebung bereits verwendet, können nicht aufgenommen werden. Esc bricht ab.</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Warte auf Tasten …</translation>
    </message>
    <message>
        <source>Disabled</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>Aufnehmen …</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <extracomment>%1 is the command to bind to a key.</extracomment>
        <translation>Befehl: %1</translation>
    </message>
    <message>
        <source>In the %1 configuration: %2</source>
        <extracomment>%1 is a desktop&apos;s name (sway, Hyprland), %2 a line of its configuration file.</extracomment>
        <translation>In der Konfiguration von %1: %2</translation>
    </message>
    <message>
        <source>Recording: press the new shortcut</source>
        <extracomment>What a screen reader says of the keyboard shortcut while a new one is recorded.</extracomment>
        <translation>Aufnahme: Drücken Sie das neue Tastenkürzel</translation>
    </message>
    <message>
        <source>The shortcut is %1</source>
        <extracomment>%1 is a key combination, such as Shift+Super+V.</extracomment>
        <translation>Das Tastenkürzel ist %1</translation>
    </message>
    <message>
        <source>The shortcut is disabled</source>
        <translation>Das Tastenkürzel ist deaktiviert</translation>
    </message>
    <message>
        <source>The shortcut is unavailable</source>
        <translation>Das Tastenkürzel ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <extracomment>What a screen reader says for the Cancel button that ends recording a keyboard shortcut.</extracomment>
        <translation>Aufnahme abbrechen</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsWindow</name>
    <message>
        <source>Brimlet Settings</source>
        <translation>Brimlet-Einstellungen</translation>
    </message>
</context>
<context>
    <name>brimlet::ShellBridge</name>
    <message>
        <source>GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>The command in backquotes is typed as it is; &quot;Log out&quot; as the desktop&apos;s menu says it.</extracomment>
        <translation>GNOME Shell hat die Brimlet-Erweiterung nicht geladen. Melden Sie sich ab und wieder an; falls das nicht hilft, führen Sie `gnome-extensions enable brimlet@zembrolastine.me` aus und melden Sie sich danach ab und wieder an.</translation>
    </message>
    <message>
        <source>On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is not installed. Install Brimlet&apos;s package with its extension, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <translation>Unter GNOME kann nur eine Shell-Erweiterung die Zwischenablage lesen, und die Brimlet-Erweiterung ist nicht installiert. Installieren Sie das Brimlet-Paket mit seiner Erweiterung, führen Sie `gnome-extensions enable brimlet@zembrolastine.me` aus und melden Sie sich danach ab und wieder an.</translation>
    </message>
    <message>
        <source>The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>&quot;Extensions&quot; is the name of GNOME&apos;s application that turns extensions on and off.</extracomment>
        <translation>Die Brimlet-Erweiterung für GNOME Shell ist ausgeschaltet. Aktivieren Sie sie in »Erweiterungen« oder führen Sie `gnome-extensions enable brimlet@zembrolastine.me` aus und melden Sie sich danach ab und wieder an.</translation>
    </message>
    <message>
        <source>The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install the extension that came with this Brimlet, then log out and back in.</source>
        <translation>Die Brimlet-Erweiterung in GNOME Shell gehört zu einer anderen Version von Brimlet. Installieren Sie die Erweiterung, die mit diesem Brimlet geliefert wurde, und melden Sie sich danach ab und wieder an.</translation>
    </message>
    <message>
        <source>GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.</source>
        <translation>GNOME Shell antwortet nicht auf dem Sitzungsbus, daher kann Brimlet seine Erweiterung nicht erreichen.</translation>
    </message>
</context>
<context>
    <name>brimlet::TrayController</name>
    <message>
        <source>Open History</source>
        <translation>Verlauf öffnen</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Aufzeichnung pausieren</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Brimlet beenden</translation>
    </message>
    <message>
        <source>Brimlet — capture paused</source>
        <translation>Brimlet – Aufzeichnung pausiert</translation>
    </message>
    <message>
        <source>Brimlet — this desktop doesn&apos;t let it read the clipboard</source>
        <translation>Brimlet – diese Arbeitsumgebung lässt es die Zwischenablage nicht lesen</translation>
    </message>
    <message>
        <source>Brimlet</source>
        <translation>Brimlet</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Aufzeichnung fortsetzen</translation>
    </message>
</context>
</TS>

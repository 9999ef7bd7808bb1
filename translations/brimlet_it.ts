<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>brimlet::AppDelegate</name>
    <message>
        <source>Clear unpinned history?</source>
        <translation>Cancellare la cronologia non fissata?</translation>
    </message>
    <message>
        <source>Pinned clips will stay in your history.</source>
        <translation>Gli elementi fissati resteranno nella cronologia.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Clear Unpinned</source>
        <translation>Cancella non fissati</translation>
    </message>
</context>
<context>
    <name>brimlet::ApplicationPicker</name>
    <message>
        <source>Choose App</source>
        <translation>Scegli applicazione</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>Cerca applicazioni</translation>
    </message>
    <message>
        <source>This app doesn&apos;t say how to recognise its windows, so Brimlet may still keep what you copy in it. Pause capture while you use it.</source>
        <translation>Questa applicazione non indica come riconoscere le sue finestre, quindi Brimlet potrebbe comunque conservare ciò che vi copi. Sospendi la registrazione mentre la usi.</translation>
    </message>
    <message>
        <source>Exclude App</source>
        <translation>Escludi applicazione</translation>
    </message>
</context>
<context>
    <name>brimlet::BrimletModel</name>
    <message>
        <source>Couldn’t read this clip from local history.</source>
        <translation>Impossibile leggere questo elemento dalla cronologia locale.</translation>
    </message>
    <message>
        <source>Couldn’t copy this clip to the clipboard.</source>
        <translation>Impossibile copiare questo elemento negli appunti.</translation>
    </message>
    <message>
        <source>Brimlet started a new history. The damaged file was kept as %1.</source>
        <extracomment>%1 is the name of the damaged history file.</extracomment>
        <translation>Brimlet ha iniziato una nuova cronologia. Il file danneggiato è stato conservato come %1.</translation>
    </message>
    <message>
        <source>Not kept: Brimlet does not keep content of the type %1</source>
        <extracomment>%1 is a type name the copying application gave its content, such as image/x-foo.</extracomment>
        <translation>Non conservato: Brimlet non conserva contenuti di tipo %1</translation>
    </message>
    <message>
        <source>Not kept: an image of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Non conservato: un’immagine di %1 supera il limite di %2</translation>
    </message>
    <message>
        <source>Not kept: an image larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Non conservato: un’immagine supera il limite di %1</translation>
    </message>
    <message>
        <source>Not kept: a text of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Non conservato: un testo di %1 supera il limite di %2</translation>
    </message>
    <message>
        <source>Not kept: a text larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Non conservato: un testo supera il limite di %1</translation>
    </message>
    <message>
        <source>Not kept: a file list of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Non conservato: un elenco di file di %1 supera il limite di %2</translation>
    </message>
    <message>
        <source>Not kept: a file list larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Non conservato: un elenco di file supera il limite di %1</translation>
    </message>
    <message>
        <source>Not kept: content of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Non conservato: un contenuto di %1 supera il limite di %2</translation>
    </message>
    <message>
        <source>Not kept: content larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Non conservato: un contenuto supera il limite di %1</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop refused it. Choose another shortcut.</source>
        <translation>%1 non è disponibile: il desktop l’ha rifiutata. Scegli un’altra scorciatoia.</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop bound no key to it. Choose another shortcut.</source>
        <translation>%1 non è disponibile: il desktop non le ha assegnato alcun tasto. Scegli un’altra scorciatoia.</translation>
    </message>
    <message>
        <source>%1 is unavailable: another shortcut of the desktop already uses it. Choose another shortcut.</source>
        <translation>%1 non è disponibile: un’altra scorciatoia del desktop la usa già. Scegli un’altra scorciatoia.</translation>
    </message>
    <message>
        <source>%1 is unavailable. Choose another shortcut.</source>
        <translation>%1 non è disponibile. Scegli un’altra scorciatoia.</translation>
    </message>
    <message>
        <source>This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings to the command brimlet toggle.</source>
        <extracomment>&quot;brimlet toggle&quot; is a command, typed as it is.</extracomment>
        <translation>Questo desktop non offre scorciatoie globali alle applicazioni. Assegna un tasto al comando brimlet toggle nelle impostazioni del desktop.</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipListModel</name>
    <message>
        <source>%1, text, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, testo, fissato</translation>
    </message>
    <message>
        <source>%1, text</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, testo</translation>
    </message>
    <message>
        <source>%1, link, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the link.</extracomment>
        <translation>%1, link, fissato</translation>
    </message>
    <message>
        <source>%1, link</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the link.</extracomment>
        <translation>%1, link</translation>
    </message>
    <message>
        <source>%1, image, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, immagine, fissata</translation>
    </message>
    <message>
        <source>%1, image</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, immagine</translation>
    </message>
    <message>
        <source>%1, file, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, file, fissato</translation>
    </message>
    <message>
        <source>%1, file</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, file</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipPreviewView</name>
    <message>
        <source>Text</source>
        <extracomment>The kind of a clip.</extracomment>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Da %1</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>Copiato da %1</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 carattere</translation>
    </message>
    <message numerus="yes">
        <source>%1 characters</source>
        <translation>
            <numerusform>%1 carattere</numerusform>
            <numerusform>%1 caratteri</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 riga</translation>
    </message>
    <message numerus="yes">
        <source>%1 lines</source>
        <translation>
            <numerusform>%1 riga</numerusform>
            <numerusform>%1 righe</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The size of a text clip: %1 its characters, %2 its lines.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Preview unavailable</source>
        <translation>Anteprima non disponibile</translation>
    </message>
</context>
<context>
    <name>brimlet::DeniedAccess</name>
    <message>
        <source>This desktop does not let applications read the clipboard in the background. Brimlet records copies on a desktop that offers a data-control protocol, or in an X11 session.</source>
        <translation>Questo desktop non consente alle applicazioni di leggere gli appunti in background. Brimlet registra le copie su un desktop che offre un protocollo data-control, o in una sessione X11.</translation>
    </message>
</context>
<context>
    <name>brimlet::DropPanel</name>
    <message>
        <source>Drop to Copy</source>
        <translation>Rilascia per copiare</translation>
    </message>
</context>
<context>
    <name>brimlet::DropZone</name>
    <message>
        <source>Drop to copy</source>
        <translation>Rilascia qui per copiare</translation>
    </message>
    <message>
        <source>Saved to history</source>
        <translation>Salvato nella cronologia</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Said after a dropped item went to the clipboard.</extracomment>
        <translation>Copiato</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryPanel</name>
    <message>
        <source>Clipboard History</source>
        <translation>Cronologia degli appunti</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryView</name>
    <message>
        <source>All clips</source>
        <translation>Tutti gli elementi</translation>
    </message>
    <message>
        <source>Pinned</source>
        <extracomment>A filter of the history: the pinned clips.</extracomment>
        <translation>Fissati</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>A filter of the history: text clips.</extracomment>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Immagini</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Showing Pinned only: click to show all clips</source>
        <translation>Solo elementi fissati: fai clic per mostrarli tutti</translation>
    </message>
    <message>
        <source>Showing Text only: click to show all clips</source>
        <translation>Solo testo: fai clic per mostrare tutti gli elementi</translation>
    </message>
    <message>
        <source>Showing Links only: click to show all clips</source>
        <translation>Solo link: fai clic per mostrare tutti gli elementi</translation>
    </message>
    <message>
        <source>Showing Images only: click to show all clips</source>
        <translation>Solo immagini: fai clic per mostrare tutti gli elementi</translation>
    </message>
    <message>
        <source>Showing Files only: click to show all clips</source>
        <translation>Solo file: fai clic per mostrare tutti gli elementi</translation>
    </message>
    <message>
        <source>This desktop doesn&apos;t let apps read the clipboard in the background, so Brimlet records nothing here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.</source>
        <translation>Questo desktop non consente alle applicazioni di leggere gli appunti in background, quindi Brimlet qui non registra nulla. Funziona in una sessione X11 e sui desktop Wayland che lo consentono, come Sway o KDE Plasma.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1 or Brimlet&apos;s icon in the panel.</source>
        <translation>Ciò che copi apparirà qui. Riapri questo elenco con %1 o con l’icona di Brimlet nel pannello.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with Brimlet&apos;s icon in the panel.</source>
        <translation>Ciò che copi apparirà qui. Riapri questo elenco con l’icona di Brimlet nel pannello.</translation>
    </message>
    <message>
        <source>No matching clips</source>
        <translation>Nessun elemento corrispondente</translation>
    </message>
    <message>
        <source>No pinned clips</source>
        <translation>Nessun elemento fissato</translation>
    </message>
    <message>
        <source>No clips in this filter</source>
        <translation>Nessun elemento in questo filtro</translation>
    </message>
    <message>
        <source>Clipboard history is empty</source>
        <translation>La cronologia degli appunti è vuota</translation>
    </message>
    <message>
        <source>Search clipboard</source>
        <translation>Cerca negli appunti</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Cancella ricerca</translation>
    </message>
    <message>
        <source>Filter history</source>
        <translation>Filtra cronologia</translation>
    </message>
    <message>
        <source>History actions</source>
        <translation>Azioni della cronologia</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Impostazioni…</translation>
    </message>
    <message>
        <source>Clear Unpinned History…</source>
        <translation>Cancella cronologia non fissata…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Esci da Brimlet</translation>
    </message>
    <message>
        <source>Retry Storage</source>
        <translation>Riprova l’archiviazione</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>Capture of the clipboard is paused.</extracomment>
        <translation>In pausa</translation>
    </message>
    <message>
        <source>Capture unavailable</source>
        <translation>Registrazione non disponibile</translation>
    </message>
    <message>
        <source>↑↓  Del Delete  Ctrl+P Pin</source>
        <extracomment>Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard shows them.</extracomment>
        <translation>↑↓  Canc Elimina  Ctrl+P Fissa</translation>
    </message>
    <message>
        <source>Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 opens the clip&apos;s menu; Shift+Delete deletes while searching.</source>
        <translation>Pag↑, Pag↓, Ctrl+Home e Ctrl+Fine spostano più avanti; il tasto Menu o Maiusc+F10 apre il menu dell’elemento; Maiusc+Canc elimina durante la ricerca.</translation>
    </message>
    <message>
        <source>Ctrl+Y Preview</source>
        <extracomment>A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.</extracomment>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Preview selected clip (Ctrl+Y)</source>
        <translation>Anteprima dell’elemento selezionato (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copia negli appunti</translation>
    </message>
    <message>
        <source>Unpin</source>
        <extracomment>A clip&apos;s menu: keep the clip in the history (pin) or let it go (unpin).</extracomment>
        <translation>Rimuovi fissaggio</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A clip&apos;s menu: delete this clip.</extracomment>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Show all clips</source>
        <translation>Mostra tutti gli elementi</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Riprendi la registrazione</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Sospendi la registrazione</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A button: put the selected clip on the clipboard (and paste it into the last window).</extracomment>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Paste selected clip (Return)</source>
        <translation>Incolla l’elemento selezionato (Invio)</translation>
    </message>
    <message>
        <source>Copy selected clip (Return)</source>
        <translation>Copia l’elemento selezionato (Invio)</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.</source>
        <translation>Ciò che copi apparirà qui. Riapri questo elenco con %1 oppure esegui «brimlet toggle».</translation>
    </message>
    <message>
        <source>Copies you make will show up here. To open this list again, run “brimlet toggle”; your desktop&apos;s settings can bind it to a key.</source>
        <translation>Ciò che copi apparirà qui. Per riaprire questo elenco, esegui «brimlet toggle»; le impostazioni del desktop possono associarlo a un tasto.</translation>
    </message>
    <message>
        <source>Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it</source>
        <extracomment>What a screen reader says for the key hints of the history&apos;s footer.</extracomment>
        <translation>Le frecce su e giù scelgono un elemento, Canc lo elimina, Ctrl+P lo fissa</translation>
    </message>
    <message>
        <source>Preview</source>
        <extracomment>What a screen reader says for the footer&apos;s Preview button.</extracomment>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Clip actions</source>
        <extracomment>What a screen reader says for the menu of a clip in the history.</extracomment>
        <translation>Azioni dell’elemento</translation>
    </message>
</context>
<context>
    <name>brimlet::PasteSender</name>
    <message>
        <source>This desktop does not let applications type into other windows.</source>
        <translation>Questo desktop non consente alle applicazioni di digitare in altre finestre.</translation>
    </message>
</context>
<context>
    <name>brimlet::PortalHotKeyRegistrar</name>
    <message>
        <source>Open clipboard history</source>
        <translation>Apri la cronologia degli appunti</translation>
    </message>
</context>
<context>
    <name>brimlet::PreviewPanel</name>
    <message>
        <source>Clip Preview</source>
        <translation>Anteprima dell’elemento</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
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
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Build %1</source>
        <translation>Build %1</translation>
    </message>
    <message>
        <source>Checks for a newer version of Brimlet.</source>
        <translation>Cerca una versione più recente di Brimlet.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Informativa sulla privacy</translation>
    </message>
    <message>
        <source>Couldn’t check for updates. Try again later.</source>
        <translation>Impossibile cercare aggiornamenti. Riprova più tardi.</translation>
    </message>
    <message>
        <source>You’re up to date.</source>
        <translation>Brimlet è aggiornato.</translation>
    </message>
    <message>
        <source>No website release is available.</source>
        <translation>Nessuna versione disponibile sul sito.</translation>
    </message>
    <message>
        <source>Brimlet %1 (build %2) is available.</source>
        <extracomment>%1 is a version number, %2 a build number.</extracomment>
        <translation>Brimlet %1 (build %2) è disponibile.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Controllo in corso…</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsCaptureCard</name>
    <message>
        <source>Capture</source>
        <translation>Registrazione</translation>
    </message>
    <message>
        <source>Capture clipboard changes</source>
        <translation>Registra le modifiche degli appunti</translation>
    </message>
    <message>
        <source>Also keep selected text</source>
        <translation>Conserva anche il testo selezionato</translation>
    </message>
    <message>
        <source>Not allowed on this desktop</source>
        <translation>Non consentito su questo desktop</translation>
    </message>
    <message>
        <source>Clipboard access</source>
        <translation>Accesso agli appunti</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>How long unpinned clips are kept.</extracomment>
        <translation>1 giorno</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n giorno</numerusform>
            <numerusform>%n giorni</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep unpinned clips for</source>
        <translation>Conserva gli elementi non fissati per</translation>
    </message>
    <message numerus="yes">
        <source>Unpinned history holds up to %n clips and %1 MiB of clip data. Pins stay until you remove them.</source>
        <extracomment>%n is the most unpinned clips kept, %1 the most data they take in MiB.</extracomment>
        <translation>
            <numerusform>La cronologia non fissata contiene fino a %n elemento e %1 MiB di dati. Gli elementi fissati restano finché non li rimuovi.</numerusform>
            <numerusform>La cronologia non fissata contiene fino a %n elementi e %1 MiB di dati. Gli elementi fissati restano finché non li rimuovi.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsExcludedAppsCard</name>
    <message>
        <source>Type an application ID, such as org.keepassxc.KeePassXC.</source>
        <translation>Digita un ID di applicazione, ad esempio org.keepassxc.KeePassXC.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain spaces.</source>
        <translation>Un ID di applicazione non può contenere spazi.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain control characters.</source>
        <translation>Un ID di applicazione non può contenere caratteri di controllo.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t be longer than 255 bytes.</source>
        <translation>Un ID di applicazione non può superare i 255 byte.</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Applicazioni escluse</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>ID applicazione</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>Scegli applicazione…</translation>
    </message>
    <message>
        <source>Copies made in these apps are not kept, nor are passwords that password managers mark as secret. Brimlet knows an app by the window you copy in, which not every desktop tells; to be sure, pause capture before copying something sensitive.</source>
        <translation>Ciò che copi in queste applicazioni non viene conservato, né le password che i gestori di password contrassegnano come segrete. Brimlet riconosce un’applicazione dalla finestra in cui copi, cosa che non tutti i desktop comunicano; per sicurezza, sospendi la registrazione prima di copiare qualcosa di riservato.</translation>
    </message>
    <message>
        <source>Brimlet can&apos;t use this ID.</source>
        <translation>Brimlet non può usare questo ID.</translation>
    </message>
    <message>
        <source>This app has no usable application ID.</source>
        <translation>Questa applicazione non ha un ID utilizzabile.</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t say how to recognise its windows, so its copies may still be kept. Pause capture while you use it.</source>
        <translation>%1 non indica come riconoscere le sue finestre, quindi ciò che vi copi potrebbe essere conservato. Sospendi la registrazione mentre lo usi.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is an application ID.</extracomment>
        <translation>Rimuovi %1</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsGeneralCard</name>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Avvia all’accesso</translation>
    </message>
    <message>
        <source>Paste after copying</source>
        <translation>Incolla dopo la copia</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be added to the desktop’s autostart.</source>
        <translation>Impossibile aggiungere Brimlet all’avvio automatico del desktop.</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be removed from the desktop’s autostart.</source>
        <translation>Impossibile rimuovere Brimlet dall’avvio automatico del desktop.</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsShortcutCard</name>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Scorciatoia da tastiera</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disattiva</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>Usa predefinita</translation>
    </message>
    <message>
        <source>Open history</source>
        <translation>Apri cronologia</translation>
    </message>
    <message>
        <source>Press a letter or number with Super or Control. Keys the desktop already uses can’t be recorded. Esc cancels.</source>
        <translation>Premi una lettera o un numero con Super o Ctrl. I tasti già usati dal desktop non possono essere registrati. Esc annulla.</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>In ascolto…</translation>
    </message>
    <message>
        <source>Disabled</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Disattivata</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Non disponibile</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>Registra…</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <extracomment>%1 is the command to bind to a key.</extracomment>
        <translation>Comando: %1</translation>
    </message>
    <message>
        <source>In the %1 configuration: %2</source>
        <extracomment>%1 is a desktop&apos;s name (sway, Hyprland), %2 a line of its configuration file.</extracomment>
        <translation>Nella configurazione di %1: %2</translation>
    </message>
    <message>
        <source>Recording: press the new shortcut</source>
        <extracomment>What a screen reader says of the keyboard shortcut while a new one is recorded.</extracomment>
        <translation>Registrazione: premi la nuova scorciatoia</translation>
    </message>
    <message>
        <source>The shortcut is %1</source>
        <extracomment>%1 is a key combination, such as Shift+Super+V.</extracomment>
        <translation>La scorciatoia è %1</translation>
    </message>
    <message>
        <source>The shortcut is disabled</source>
        <translation>La scorciatoia è disattivata</translation>
    </message>
    <message>
        <source>The shortcut is unavailable</source>
        <translation>La scorciatoia non è disponibile</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <extracomment>What a screen reader says for the Cancel button that ends recording a keyboard shortcut.</extracomment>
        <translation>Annulla la registrazione</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsWindow</name>
    <message>
        <source>Brimlet Settings</source>
        <translation>Impostazioni di Brimlet</translation>
    </message>
</context>
<context>
    <name>brimlet::ShellBridge</name>
    <message>
        <source>GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>The command in backquotes is typed as it is; &quot;Log out&quot; as the desktop&apos;s menu says it.</extracomment>
        <translation>GNOME Shell non ha caricato l’estensione di Brimlet. Termina la sessione e accedi di nuovo; se non basta, esegui `gnome-extensions enable brimlet@zembrolastine.me`, poi termina la sessione e accedi di nuovo.</translation>
    </message>
    <message>
        <source>On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is not installed. Install Brimlet&apos;s package with its extension, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <translation>Su GNOME solo un’estensione di Shell può leggere gli appunti, e l’estensione di Brimlet non è installata. Installa il pacchetto di Brimlet con la sua estensione, esegui `gnome-extensions enable brimlet@zembrolastine.me`, poi termina la sessione e accedi di nuovo.</translation>
    </message>
    <message>
        <source>The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>&quot;Extensions&quot; is the name of GNOME&apos;s application that turns extensions on and off.</extracomment>
        <translation>L’estensione di Brimlet per GNOME Shell è disattivata. Attivala in Estensioni, oppure esegui `gnome-extensions enable brimlet@zembrolastine.me`, poi termina la sessione e accedi di nuovo.</translation>
    </message>
    <message>
        <source>The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install the extension that came with this Brimlet, then log out and back in.</source>
        <translation>L’estensione di Brimlet in GNOME Shell appartiene a un’altra versione di Brimlet. Installa l’estensione fornita con questo Brimlet, poi termina la sessione e accedi di nuovo.</translation>
    </message>
    <message>
        <source>GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.</source>
        <translation>GNOME Shell non risponde sul bus di sessione, quindi Brimlet non può raggiungere la sua estensione.</translation>
    </message>
</context>
<context>
    <name>brimlet::TrayController</name>
    <message>
        <source>Open History</source>
        <translation>Apri cronologia</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Sospendi la registrazione</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Impostazioni…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Esci da Brimlet</translation>
    </message>
    <message>
        <source>Brimlet — capture paused</source>
        <translation>Brimlet — registrazione in pausa</translation>
    </message>
    <message>
        <source>Brimlet — this desktop doesn&apos;t let it read the clipboard</source>
        <translation>Brimlet — questo desktop non gli consente di leggere gli appunti</translation>
    </message>
    <message>
        <source>Brimlet</source>
        <translation>Brimlet</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Riprendi la registrazione</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>brimlet::AppDelegate</name>
    <message>
        <source>Clear unpinned history?</source>
        <translation>Effacer l’historique non épinglé ?</translation>
    </message>
    <message>
        <source>Pinned clips will stay in your history.</source>
        <translation>Les éléments épinglés resteront dans l’historique.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Clear Unpinned</source>
        <translation>Effacer les non épinglés</translation>
    </message>
</context>
<context>
    <name>brimlet::ApplicationPicker</name>
    <message>
        <source>Choose App</source>
        <translation>Choisir une application</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>Rechercher des applications</translation>
    </message>
    <message>
        <source>This app doesn&apos;t say how to recognise its windows, so Brimlet may still keep what you copy in it. Pause capture while you use it.</source>
        <translation>Cette application n’indique pas comment reconnaître ses fenêtres : Brimlet peut donc garder ce que vous y copiez. Mettez l’enregistrement en pause pendant que vous l’utilisez.</translation>
    </message>
    <message>
        <source>Exclude App</source>
        <translation>Exclure l’application</translation>
    </message>
</context>
<context>
    <name>brimlet::BrimletModel</name>
    <message>
        <source>Couldn’t read this clip from local history.</source>
        <translation>Impossible de lire cet élément dans l’historique local.</translation>
    </message>
    <message>
        <source>Couldn’t copy this clip to the clipboard.</source>
        <translation>Impossible de copier cet élément dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Brimlet started a new history. The damaged file was kept as %1.</source>
        <extracomment>%1 is the name of the damaged history file.</extracomment>
        <translation>Brimlet a commencé un nouvel historique. Le fichier endommagé a été conservé sous le nom %1.</translation>
    </message>
    <message>
        <source>Not kept: Brimlet does not keep content of the type %1</source>
        <extracomment>%1 is a type name the copying application gave its content, such as image/x-foo.</extracomment>
        <translation>Non gardé : Brimlet ne garde pas les contenus de type %1</translation>
    </message>
    <message>
        <source>Not kept: an image of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Non gardé : une image de %1 dépasse la limite de %2</translation>
    </message>
    <message>
        <source>Not kept: an image larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Non gardé : une image dépasse la limite de %1</translation>
    </message>
    <message>
        <source>Not kept: a text of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Non gardé : un texte de %1 dépasse la limite de %2</translation>
    </message>
    <message>
        <source>Not kept: a text larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Non gardé : un texte dépasse la limite de %1</translation>
    </message>
    <message>
        <source>Not kept: a file list of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Non gardé : une liste de fichiers de %1 dépasse la limite de %2</translation>
    </message>
    <message>
        <source>Not kept: a file list larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Non gardé : une liste de fichiers dépasse la limite de %1</translation>
    </message>
    <message>
        <source>Not kept: content of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Non gardé : un contenu de %1 dépasse la limite de %2</translation>
    </message>
    <message>
        <source>Not kept: content larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Non gardé : un contenu dépasse la limite de %1</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop refused it. Choose another shortcut.</source>
        <translation>%1 n’est pas disponible : le bureau l’a refusé. Choisissez un autre raccourci.</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop bound no key to it. Choose another shortcut.</source>
        <translation>%1 n’est pas disponible : le bureau ne lui a attribué aucune touche. Choisissez un autre raccourci.</translation>
    </message>
    <message>
        <source>%1 is unavailable: another shortcut of the desktop already uses it. Choose another shortcut.</source>
        <translation>%1 n’est pas disponible : un autre raccourci du bureau l’utilise déjà. Choisissez un autre raccourci.</translation>
    </message>
    <message>
        <source>%1 is unavailable. Choose another shortcut.</source>
        <translation>%1 n’est pas disponible. Choisissez un autre raccourci.</translation>
    </message>
    <message>
        <source>This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings to the command brimlet toggle.</source>
        <extracomment>&quot;brimlet toggle&quot; is a command, typed as it is.</extracomment>
        <translation>Ce bureau ne propose pas de raccourcis globaux aux applications. Associez une touche à la commande brimlet toggle dans les paramètres du bureau.</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipListModel</name>
    <message>
        <source>%1, text, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, texte, épinglé</translation>
    </message>
    <message>
        <source>%1, text</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, texte</translation>
    </message>
    <message>
        <source>%1, link, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the link.</extracomment>
        <translation>%1, lien, épinglé</translation>
    </message>
    <message>
        <source>%1, link</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the link.</extracomment>
        <translation>%1, lien</translation>
    </message>
    <message>
        <source>%1, image, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, image, épinglée</translation>
    </message>
    <message>
        <source>%1, image</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, image</translation>
    </message>
    <message>
        <source>%1, file, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, fichier, épinglé</translation>
    </message>
    <message>
        <source>%1, file</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, fichier</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipPreviewView</name>
    <message>
        <source>Text</source>
        <extracomment>The kind of a clip.</extracomment>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>De %1</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>Copié depuis %1</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 caractère</translation>
    </message>
    <message numerus="yes">
        <source>%1 characters</source>
        <translation>
            <numerusform>%1 caractère</numerusform>
            <numerusform>%1 caractères</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 ligne</translation>
    </message>
    <message numerus="yes">
        <source>%1 lines</source>
        <translation>
            <numerusform>%1 ligne</numerusform>
            <numerusform>%1 lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The size of a text clip: %1 its characters, %2 its lines.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Preview unavailable</source>
        <translation>Aperçu indisponible</translation>
    </message>
</context>
<context>
    <name>brimlet::DeniedAccess</name>
    <message>
        <source>This desktop does not let applications read the clipboard in the background. Brimlet records copies on a desktop that offers a data-control protocol, or in an X11 session.</source>
        <translation>Ce bureau ne permet pas aux applications de lire le presse-papiers en arrière-plan. Brimlet enregistre les copies sur un bureau qui propose un protocole data-control, ou dans une session X11.</translation>
    </message>
</context>
<context>
    <name>brimlet::DropPanel</name>
    <message>
        <source>Drop to Copy</source>
        <translation>Déposer pour copier</translation>
    </message>
</context>
<context>
    <name>brimlet::DropZone</name>
    <message>
        <source>Drop to copy</source>
        <translation>Déposez ici pour copier</translation>
    </message>
    <message>
        <source>Saved to history</source>
        <translation>Enregistré dans l’historique</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Said after a dropped item went to the clipboard.</extracomment>
        <translation>Copié</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryPanel</name>
    <message>
        <source>Clipboard History</source>
        <translation>Historique du presse-papiers</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryView</name>
    <message>
        <source>All clips</source>
        <translation>Tous les éléments</translation>
    </message>
    <message>
        <source>Pinned</source>
        <extracomment>A filter of the history: the pinned clips.</extracomment>
        <translation>Épinglés</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>A filter of the history: text clips.</extracomment>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Showing Pinned only: click to show all clips</source>
        <translation>Seuls les éléments épinglés sont affichés : cliquez pour tout afficher</translation>
    </message>
    <message>
        <source>Showing Text only: click to show all clips</source>
        <translation>Seul le texte est affiché : cliquez pour tout afficher</translation>
    </message>
    <message>
        <source>Showing Links only: click to show all clips</source>
        <translation>Seuls les liens sont affichés : cliquez pour tout afficher</translation>
    </message>
    <message>
        <source>Showing Images only: click to show all clips</source>
        <translation>Seules les images sont affichées : cliquez pour tout afficher</translation>
    </message>
    <message>
        <source>Showing Files only: click to show all clips</source>
        <translation>Seuls les fichiers sont affichés : cliquez pour tout afficher</translation>
    </message>
    <message>
        <source>This desktop doesn&apos;t let apps read the clipboard in the background, so Brimlet records nothing here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.</source>
        <translation>Ce bureau ne permet pas aux applications de lire le presse-papiers en arrière-plan : Brimlet n’enregistre donc rien ici. Il fonctionne dans une session X11 et sur les bureaux Wayland qui l’autorisent, comme Sway ou KDE Plasma.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1 or Brimlet&apos;s icon in the panel.</source>
        <translation>Ce que vous copiez apparaîtra ici. Rouvrez cette liste avec %1 ou l’icône de Brimlet dans le tableau de bord.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with Brimlet&apos;s icon in the panel.</source>
        <translation>Ce que vous copiez apparaîtra ici. Rouvrez cette liste avec l’icône de Brimlet dans le tableau de bord.</translation>
    </message>
    <message>
        <source>No matching clips</source>
        <translation>Aucun élément correspondant</translation>
    </message>
    <message>
        <source>No pinned clips</source>
        <translation>Aucun élément épinglé</translation>
    </message>
    <message>
        <source>No clips in this filter</source>
        <translation>Aucun élément dans ce filtre</translation>
    </message>
    <message>
        <source>Clipboard history is empty</source>
        <translation>L’historique du presse-papiers est vide</translation>
    </message>
    <message>
        <source>Search clipboard</source>
        <translation>Rechercher dans le presse-papiers</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>Filter history</source>
        <translation>Filtrer l’historique</translation>
    </message>
    <message>
        <source>History actions</source>
        <translation>Actions de l’historique</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Clear Unpinned History…</source>
        <translation>Effacer l’historique non épinglé…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Quitter Brimlet</translation>
    </message>
    <message>
        <source>Retry Storage</source>
        <translation>Réessayer l’enregistrement</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>Capture of the clipboard is paused.</extracomment>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Capture unavailable</source>
        <translation>Enregistrement indisponible</translation>
    </message>
    <message>
        <source>↑↓  Del Delete  Ctrl+P Pin</source>
        <extracomment>Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard shows them.</extracomment>
        <translation>↑↓  Suppr Effacer  Ctrl+P Épingler</translation>
    </message>
    <message>
        <source>Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 opens the clip&apos;s menu; Shift+Delete deletes while searching.</source>
        <translation>Page préc., Page suiv., Ctrl+Début et Ctrl+Fin vont plus loin ; la touche Menu ou Maj+F10 ouvre le menu de l’élément ; Maj+Suppr supprime pendant une recherche.</translation>
    </message>
    <message>
        <source>Ctrl+Y Preview</source>
        <extracomment>A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.</extracomment>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Preview selected clip (Ctrl+Y)</source>
        <translation>Aperçu de l’élément sélectionné (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Unpin</source>
        <extracomment>A clip&apos;s menu: keep the clip in the history (pin) or let it go (unpin).</extracomment>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A clip&apos;s menu: delete this clip.</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Show all clips</source>
        <translation>Afficher tous les éléments</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Reprendre l’enregistrement</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Suspendre l’enregistrement</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A button: put the selected clip on the clipboard (and paste it into the last window).</extracomment>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Paste selected clip (Return)</source>
        <translation>Coller l’élément sélectionné (Entrée)</translation>
    </message>
    <message>
        <source>Copy selected clip (Return)</source>
        <translation>Copier l’élément sélectionné (Entrée)</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.</source>
        <translation>Ce que vous copiez apparaîtra ici. Rouvrez cette liste avec %1, ou lancez « brimlet toggle ».</translation>
    </message>
    <message>
        <source>Copies you make will show up here. To open this list again, run “brimlet toggle”; your desktop&apos;s settings can bind it to a key.</source>
        <translation>Ce que vous copiez apparaîtra ici. Pour rouvrir cette liste, lancez « brimlet toggle » ; les paramètres de votre bureau permettent de l’associer à une touche.</translation>
    </message>
    <message>
        <source>Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it</source>
        <extracomment>What a screen reader says for the key hints of the history&apos;s footer.</extracomment>
        <translation>Les flèches haut et bas choisissent un élément, Suppr l’efface, Ctrl+P l’épingle</translation>
    </message>
    <message>
        <source>Preview</source>
        <extracomment>What a screen reader says for the footer&apos;s Preview button.</extracomment>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Clip actions</source>
        <extracomment>What a screen reader says for the menu of a clip in the history.</extracomment>
        <translation>Actions de l’élément</translation>
    </message>
</context>
<context>
    <name>brimlet::PasteSender</name>
    <message>
        <source>This desktop does not let applications type into other windows.</source>
        <translation>Ce bureau ne permet pas aux applications de saisir du texte dans d’autres fenêtres.</translation>
    </message>
</context>
<context>
    <name>brimlet::PortalHotKeyRegistrar</name>
    <message>
        <source>Open clipboard history</source>
        <translation>Ouvrir l’historique du presse-papiers</translation>
    </message>
</context>
<context>
    <name>brimlet::PreviewPanel</name>
    <message>
        <source>Clip Preview</source>
        <translation>Aperçu de l’élément</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsAboutCard</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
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
        <translation>Recherche une version plus récente de Brimlet.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>Couldn’t check for updates. Try again later.</source>
        <translation>Impossible de rechercher les mises à jour. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>You’re up to date.</source>
        <translation>Brimlet est à jour.</translation>
    </message>
    <message>
        <source>No website release is available.</source>
        <translation>Aucune version n’est disponible sur le site.</translation>
    </message>
    <message>
        <source>Brimlet %1 (build %2) is available.</source>
        <extracomment>%1 is a version number, %2 a build number.</extracomment>
        <translation>Brimlet %1 (build %2) est disponible.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsCaptureCard</name>
    <message>
        <source>Capture</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Capture clipboard changes</source>
        <translation>Enregistrer les changements du presse-papiers</translation>
    </message>
    <message>
        <source>Also keep selected text</source>
        <translation>Garder aussi le texte sélectionné</translation>
    </message>
    <message>
        <source>Not allowed on this desktop</source>
        <translation>Non autorisé sur ce bureau</translation>
    </message>
    <message>
        <source>Clipboard access</source>
        <translation>Accès au presse-papiers</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>How long unpinned clips are kept.</extracomment>
        <translation>1 jour</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep unpinned clips for</source>
        <translation>Garder les éléments non épinglés pendant</translation>
    </message>
    <message numerus="yes">
        <source>Unpinned history holds up to %n clips and %1 MiB of clip data. Pins stay until you remove them.</source>
        <extracomment>%n is the most unpinned clips kept, %1 the most data they take in MiB.</extracomment>
        <translation>
            <numerusform>L’historique non épinglé contient jusqu’à %n élément et %1 Mio de données. Les éléments épinglés restent jusqu’à ce que vous les retiriez.</numerusform>
            <numerusform>L’historique non épinglé contient jusqu’à %n éléments et %1 Mio de données. Les éléments épinglés restent jusqu’à ce que vous les retiriez.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsExcludedAppsCard</name>
    <message>
        <source>Type an application ID, such as org.keepassxc.KeePassXC.</source>
        <translation>Saisissez un identifiant d’application, par exemple org.keepassxc.KeePassXC.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain spaces.</source>
        <translation>Un identifiant d’application ne peut pas contenir d’espaces.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain control characters.</source>
        <translation>Un identifiant d’application ne peut pas contenir de caractères de contrôle.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t be longer than 255 bytes.</source>
        <translation>Un identifiant d’application ne peut pas dépasser 255 octets.</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Applications exclues</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>Identifiant d’application</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>Choisir une application…</translation>
    </message>
    <message>
        <source>Copies made in these apps are not kept, nor are passwords that password managers mark as secret. Brimlet knows an app by the window you copy in, which not every desktop tells; to be sure, pause capture before copying something sensitive.</source>
        <translation>Ce qui est copié dans ces applications n’est pas gardé, pas plus que les mots de passe que les gestionnaires de mots de passe marquent comme secrets. Brimlet reconnaît une application à la fenêtre où vous copiez, ce que tous les bureaux n’indiquent pas ; par précaution, mettez l’enregistrement en pause avant de copier quelque chose de sensible.</translation>
    </message>
    <message>
        <source>Brimlet can&apos;t use this ID.</source>
        <translation>Brimlet ne peut pas utiliser cet identifiant.</translation>
    </message>
    <message>
        <source>This app has no usable application ID.</source>
        <translation>Cette application n’a pas d’identifiant utilisable.</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t say how to recognise its windows, so its copies may still be kept. Pause capture while you use it.</source>
        <translation>%1 n’indique pas comment reconnaître ses fenêtres : ce que vous y copiez peut donc être gardé. Mettez l’enregistrement en pause pendant que vous l’utilisez.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is an application ID.</extracomment>
        <translation>Retirer %1</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsGeneralCard</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Paste after copying</source>
        <translation>Coller après la copie</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be added to the desktop’s autostart.</source>
        <translation>Brimlet n’a pas pu être ajouté au démarrage automatique du bureau.</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be removed from the desktop’s autostart.</source>
        <translation>Brimlet n’a pas pu être retiré du démarrage automatique du bureau.</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsShortcutCard</name>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Raccourci clavier</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>Utiliser la valeur par défaut</translation>
    </message>
    <message>
        <source>Open history</source>
        <translation>Ouvrir l’historique</translation>
    </message>
    <message>
        <source>Press a letter or number with Super or Control. Keys the desktop already uses can’t be recorded. Esc cancels.</source>
        <translation>Appuyez sur une lettre ou un chiffre avec Super ou Ctrl. Les touches déjà utilisées par le bureau ne peuvent pas être enregistrées. Échap annule.</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>En attente…</translation>
    </message>
    <message>
        <source>Disabled</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Indisponible</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>Enregistrer…</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <extracomment>%1 is the command to bind to a key.</extracomment>
        <translation>Commande : %1</translation>
    </message>
    <message>
        <source>In the %1 configuration: %2</source>
        <extracomment>%1 is a desktop&apos;s name (sway, Hyprland), %2 a line of its configuration file.</extracomment>
        <translation>Dans la configuration de %1 : %2</translation>
    </message>
    <message>
        <source>Recording: press the new shortcut</source>
        <extracomment>What a screen reader says of the keyboard shortcut while a new one is recorded.</extracomment>
        <translation>Enregistrement : appuyez sur le nouveau raccourci</translation>
    </message>
    <message>
        <source>The shortcut is %1</source>
        <extracomment>%1 is a key combination, such as Shift+Super+V.</extracomment>
        <translation>Le raccourci est %1</translation>
    </message>
    <message>
        <source>The shortcut is disabled</source>
        <translation>Le raccourci est désactivé</translation>
    </message>
    <message>
        <source>The shortcut is unavailable</source>
        <translation>Le raccourci est indisponible</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <extracomment>What a screen reader says for the Cancel button that ends recording a keyboard shortcut.</extracomment>
        <translation>Annuler l’enregistrement</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsWindow</name>
    <message>
        <source>Brimlet Settings</source>
        <translation>Paramètres de Brimlet</translation>
    </message>
</context>
<context>
    <name>brimlet::ShellBridge</name>
    <message>
        <source>GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>The command in backquotes is typed as it is; &quot;Log out&quot; as the desktop&apos;s menu says it.</extracomment>
        <translation>GNOME Shell n’a pas chargé l’extension Brimlet. Fermez la session puis rouvrez-la ; si cela ne suffit pas, lancez `gnome-extensions enable brimlet@zembrolastine.me`, puis fermez la session et rouvrez-la.</translation>
    </message>
    <message>
        <source>On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is not installed. Install Brimlet&apos;s package with its extension, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <translation>Sous GNOME, seule une extension de Shell peut lire le presse-papiers, et l’extension Brimlet n’est pas installée. Installez le paquet de Brimlet avec son extension, lancez `gnome-extensions enable brimlet@zembrolastine.me`, puis fermez la session et rouvrez-la.</translation>
    </message>
    <message>
        <source>The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>&quot;Extensions&quot; is the name of GNOME&apos;s application that turns extensions on and off.</extracomment>
        <translation>L’extension Brimlet pour GNOME Shell est désactivée. Activez-la dans Extensions, ou lancez `gnome-extensions enable brimlet@zembrolastine.me`, puis fermez la session et rouvrez-la.</translation>
    </message>
    <message>
        <source>The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install the extension that came with this Brimlet, then log out and back in.</source>
        <translation>L’extension Brimlet de GNOME Shell appartient à une autre version de Brimlet. Installez l’extension fournie avec ce Brimlet, puis fermez la session et rouvrez-la.</translation>
    </message>
    <message>
        <source>GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.</source>
        <translation>GNOME Shell ne répond pas sur le bus de session : Brimlet ne peut donc pas joindre son extension.</translation>
    </message>
</context>
<context>
    <name>brimlet::TrayController</name>
    <message>
        <source>Open History</source>
        <translation>Ouvrir l’historique</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Suspendre l’enregistrement</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Quitter Brimlet</translation>
    </message>
    <message>
        <source>Brimlet — capture paused</source>
        <translation>Brimlet — enregistrement en pause</translation>
    </message>
    <message>
        <source>Brimlet — this desktop doesn&apos;t let it read the clipboard</source>
        <translation>Brimlet — ce bureau ne lui permet pas de lire le presse-papiers</translation>
    </message>
    <message>
        <source>Brimlet</source>
        <translation>Brimlet</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Reprendre l’enregistrement</translation>
    </message>
</context>
</TS>

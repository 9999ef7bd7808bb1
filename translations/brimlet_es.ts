<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>brimlet::AppDelegate</name>
    <message>
        <source>Clear unpinned history?</source>
        <translation>¿Borrar el historial no fijado?</translation>
    </message>
    <message>
        <source>Pinned clips will stay in your history.</source>
        <translation>Los elementos fijados se quedarán en el historial.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Clear Unpinned</source>
        <translation>Borrar los no fijados</translation>
    </message>
</context>
<context>
    <name>brimlet::ApplicationPicker</name>
    <message>
        <source>Choose App</source>
        <translation>Elegir aplicación</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>Buscar aplicaciones</translation>
    </message>
    <message>
        <source>This app doesn&apos;t say how to recognise its windows, so Brimlet may still keep what you copy in it. Pause capture while you use it.</source>
        <translation>Esta aplicación no indica cómo reconocer sus ventanas, así que Brimlet podría guardar lo que copie en ella. Pause la captura mientras la use.</translation>
    </message>
    <message>
        <source>Exclude App</source>
        <translation>Excluir aplicación</translation>
    </message>
</context>
<context>
    <name>brimlet::BrimletModel</name>
    <message>
        <source>Couldn’t read this clip from local history.</source>
        <translation>No se pudo leer este elemento del historial local.</translation>
    </message>
    <message>
        <source>Couldn’t copy this clip to the clipboard.</source>
        <translation>No se pudo copiar este elemento al portapapeles.</translation>
    </message>
    <message>
        <source>Brimlet started a new history. The damaged file was kept as %1.</source>
        <extracomment>%1 is the name of the damaged history file.</extracomment>
        <translation>Brimlet ha empezado un historial nuevo. El archivo dañado se ha guardado como %1.</translation>
    </message>
    <message>
        <source>Not kept: Brimlet does not keep content of the type %1</source>
        <extracomment>%1 is a type name the copying application gave its content, such as image/x-foo.</extracomment>
        <translation>No guardado: Brimlet no guarda contenido del tipo %1</translation>
    </message>
    <message>
        <source>Not kept: an image of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>No guardado: una imagen de %1 supera el límite de %2</translation>
    </message>
    <message>
        <source>Not kept: an image larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>No guardado: una imagen supera el límite de %1</translation>
    </message>
    <message>
        <source>Not kept: a text of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>No guardado: un texto de %1 supera el límite de %2</translation>
    </message>
    <message>
        <source>Not kept: a text larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>No guardado: un texto supera el límite de %1</translation>
    </message>
    <message>
        <source>Not kept: a file list of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>No guardado: una lista de archivos de %1 supera el límite de %2</translation>
    </message>
    <message>
        <source>Not kept: a file list larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>No guardado: una lista de archivos supera el límite de %1</translation>
    </message>
    <message>
        <source>Not kept: content of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>No guardado: un contenido de %1 supera el límite de %2</translation>
    </message>
    <message>
        <source>Not kept: content larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>No guardado: un contenido supera el límite de %1</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop refused it. Choose another shortcut.</source>
        <translation>%1 no está disponible: el escritorio lo ha rechazado. Elija otro atajo.</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop bound no key to it. Choose another shortcut.</source>
        <translation>%1 no está disponible: el escritorio no le ha asignado ninguna tecla. Elija otro atajo.</translation>
    </message>
    <message>
        <source>%1 is unavailable: another shortcut of the desktop already uses it. Choose another shortcut.</source>
        <translation>%1 no está disponible: otro atajo del escritorio ya lo usa. Elija otro atajo.</translation>
    </message>
    <message>
        <source>%1 is unavailable. Choose another shortcut.</source>
        <translation>%1 no está disponible. Elija otro atajo.</translation>
    </message>
    <message>
        <source>This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings to the command brimlet toggle.</source>
        <extracomment>&quot;brimlet toggle&quot; is a command, typed as it is.</extracomment>
        <translation>Este escritorio no ofrece atajos globales a las aplicaciones. Asigne una tecla a la orden brimlet toggle en la configuración del escritorio.</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipListModel</name>
    <message>
        <source>%1, text, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, texto, fijado</translation>
    </message>
    <message>
        <source>%1, text</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, texto</translation>
    </message>
    <message>
        <source>%1, link, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the link.</extracomment>
        <translation>%1, enlace, fijado</translation>
    </message>
    <message>
        <source>%1, link</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the link.</extracomment>
        <translation>%1, enlace</translation>
    </message>
    <message>
        <source>%1, image, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, imagen, fijada</translation>
    </message>
    <message>
        <source>%1, image</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, imagen</translation>
    </message>
    <message>
        <source>%1, file, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, archivo, fijado</translation>
    </message>
    <message>
        <source>%1, file</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, archivo</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipPreviewView</name>
    <message>
        <source>Text</source>
        <extracomment>The kind of a clip.</extracomment>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Enlace</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>De %1</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>Copiado desde %1</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 carácter</translation>
    </message>
    <message numerus="yes">
        <source>%1 characters</source>
        <translation>
            <numerusform>%1 carácter</numerusform>
            <numerusform>%1 caracteres</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 línea</translation>
    </message>
    <message numerus="yes">
        <source>%1 lines</source>
        <translation>
            <numerusform>%1 línea</numerusform>
            <numerusform>%1 líneas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The size of a text clip: %1 its characters, %2 its lines.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Preview unavailable</source>
        <translation>Vista previa no disponible</translation>
    </message>
</context>
<context>
    <name>brimlet::DeniedAccess</name>
    <message>
        <source>This desktop does not let applications read the clipboard in the background. Brimlet records copies on a desktop that offers a data-control protocol, or in an X11 session.</source>
        <translation>Este escritorio no permite a las aplicaciones leer el portapapeles en segundo plano. Brimlet captura las copias en un escritorio que ofrezca un protocolo data-control, o en una sesión X11.</translation>
    </message>
</context>
<context>
    <name>brimlet::DropPanel</name>
    <message>
        <source>Drop to Copy</source>
        <translation>Soltar para copiar</translation>
    </message>
</context>
<context>
    <name>brimlet::DropZone</name>
    <message>
        <source>Drop to copy</source>
        <translation>Suelte aquí para copiar</translation>
    </message>
    <message>
        <source>Saved to history</source>
        <translation>Guardado en el historial</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Said after a dropped item went to the clipboard.</extracomment>
        <translation>Copiado</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryPanel</name>
    <message>
        <source>Clipboard History</source>
        <translation>Historial del portapapeles</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryView</name>
    <message>
        <source>All clips</source>
        <translation>Todos los elementos</translation>
    </message>
    <message>
        <source>Pinned</source>
        <extracomment>A filter of the history: the pinned clips.</extracomment>
        <translation>Fijados</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>A filter of the history: text clips.</extracomment>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Showing Pinned only: click to show all clips</source>
        <translation>Solo se muestran los fijados: pulse para mostrar todo</translation>
    </message>
    <message>
        <source>Showing Text only: click to show all clips</source>
        <translation>Solo se muestra texto: pulse para mostrar todo</translation>
    </message>
    <message>
        <source>Showing Links only: click to show all clips</source>
        <translation>Solo se muestran enlaces: pulse para mostrar todo</translation>
    </message>
    <message>
        <source>Showing Images only: click to show all clips</source>
        <translation>Solo se muestran imágenes: pulse para mostrar todo</translation>
    </message>
    <message>
        <source>Showing Files only: click to show all clips</source>
        <translation>Solo se muestran archivos: pulse para mostrar todo</translation>
    </message>
    <message>
        <source>This desktop doesn&apos;t let apps read the clipboard in the background, so Brimlet records nothing here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.</source>
        <translation>Este escritorio no permite a las aplicaciones leer el portapapeles en segundo plano, así que Brimlet no registra nada aquí. Funciona en una sesión X11 y en escritorios Wayland que lo permiten, como Sway o KDE Plasma.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1 or Brimlet&apos;s icon in the panel.</source>
        <translation>Lo que copie aparecerá aquí. Vuelva a abrir esta lista con %1 o con el icono de Brimlet en el panel.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with Brimlet&apos;s icon in the panel.</source>
        <translation>Lo que copie aparecerá aquí. Vuelva a abrir esta lista con el icono de Brimlet en el panel.</translation>
    </message>
    <message>
        <source>No matching clips</source>
        <translation>No hay elementos coincidentes</translation>
    </message>
    <message>
        <source>No pinned clips</source>
        <translation>No hay elementos fijados</translation>
    </message>
    <message>
        <source>No clips in this filter</source>
        <translation>No hay elementos en este filtro</translation>
    </message>
    <message>
        <source>Clipboard history is empty</source>
        <translation>El historial del portapapeles está vacío</translation>
    </message>
    <message>
        <source>Search clipboard</source>
        <translation>Buscar en el portapapeles</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Borrar la búsqueda</translation>
    </message>
    <message>
        <source>Filter history</source>
        <translation>Filtrar el historial</translation>
    </message>
    <message>
        <source>History actions</source>
        <translation>Acciones del historial</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>Clear Unpinned History…</source>
        <translation>Borrar el historial no fijado…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Salir de Brimlet</translation>
    </message>
    <message>
        <source>Retry Storage</source>
        <translation>Reintentar el almacenamiento</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>Capture of the clipboard is paused.</extracomment>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Capture unavailable</source>
        <translation>Captura no disponible</translation>
    </message>
    <message>
        <source>↑↓  Del Delete  Ctrl+P Pin</source>
        <extracomment>Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard shows them.</extracomment>
        <translation>↑↓  Supr Borrar  Ctrl+P Fijar</translation>
    </message>
    <message>
        <source>Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 opens the clip&apos;s menu; Shift+Delete deletes while searching.</source>
        <translation>Re Pág, Av Pág, Ctrl+Inicio y Ctrl+Fin avanzan más; la tecla Menú o Mayús+F10 abre el menú del elemento; Mayús+Supr elimina durante la búsqueda.</translation>
    </message>
    <message>
        <source>Ctrl+Y Preview</source>
        <extracomment>A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.</extracomment>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Preview selected clip (Ctrl+Y)</source>
        <translation>Vista previa del elemento seleccionado (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Unpin</source>
        <extracomment>A clip&apos;s menu: keep the clip in the history (pin) or let it go (unpin).</extracomment>
        <translation>Desfijar</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A clip&apos;s menu: delete this clip.</extracomment>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Show all clips</source>
        <translation>Mostrar todos los elementos</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Reanudar la captura</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Pausar la captura</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A button: put the selected clip on the clipboard (and paste it into the last window).</extracomment>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Paste selected clip (Return)</source>
        <translation>Pegar el elemento seleccionado (Intro)</translation>
    </message>
    <message>
        <source>Copy selected clip (Return)</source>
        <translation>Copiar el elemento seleccionado (Intro)</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.</source>
        <translation>Lo que copie aparecerá aquí. Vuelva a abrir esta lista con %1 o ejecute «brimlet toggle».</translation>
    </message>
    <message>
        <source>Copies you make will show up here. To open this list again, run “brimlet toggle”; your desktop&apos;s settings can bind it to a key.</source>
        <translation>Lo que copie aparecerá aquí. Para volver a abrir esta lista, ejecute «brimlet toggle»; la configuración de su escritorio puede asignarlo a una tecla.</translation>
    </message>
    <message>
        <source>Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it</source>
        <extracomment>What a screen reader says for the key hints of the history&apos;s footer.</extracomment>
        <translation>Las flechas arriba y abajo eligen un elemento, Supr lo borra, Ctrl+P lo fija</translation>
    </message>
    <message>
        <source>Preview</source>
        <extracomment>What a screen reader says for the footer&apos;s Preview button.</extracomment>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Clip actions</source>
        <extracomment>What a screen reader says for the menu of a clip in the history.</extracomment>
        <translation>Acciones del elemento</translation>
    </message>
</context>
<context>
    <name>brimlet::PasteSender</name>
    <message>
        <source>This desktop does not let applications type into other windows.</source>
        <translation>Este escritorio no permite a las aplicaciones escribir en otras ventanas.</translation>
    </message>
</context>
<context>
    <name>brimlet::PortalHotKeyRegistrar</name>
    <message>
        <source>Open clipboard history</source>
        <translation>Abrir el historial del portapapeles</translation>
    </message>
</context>
<context>
    <name>brimlet::PreviewPanel</name>
    <message>
        <source>Clip Preview</source>
        <translation>Vista previa del elemento</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Enlace</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsAboutCard</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Build %1</source>
        <translation>Compilación %1</translation>
    </message>
    <message>
        <source>Checks for a newer version of Brimlet.</source>
        <translation>Busca una versión más reciente de Brimlet.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>Couldn’t check for updates. Try again later.</source>
        <translation>No se pudieron buscar actualizaciones. Inténtelo más tarde.</translation>
    </message>
    <message>
        <source>You’re up to date.</source>
        <translation>Brimlet está actualizado.</translation>
    </message>
    <message>
        <source>No website release is available.</source>
        <translation>No hay ninguna versión disponible en el sitio web.</translation>
    </message>
    <message>
        <source>Brimlet %1 (build %2) is available.</source>
        <extracomment>%1 is a version number, %2 a build number.</extracomment>
        <translation>Brimlet %1 (compilación %2) está disponible.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Comprobando…</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsCaptureCard</name>
    <message>
        <source>Capture</source>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Capture clipboard changes</source>
        <translation>Capturar los cambios del portapapeles</translation>
    </message>
    <message>
        <source>Also keep selected text</source>
        <translation>Guardar también el texto seleccionado</translation>
    </message>
    <message>
        <source>Not allowed on this desktop</source>
        <translation>No permitido en este escritorio</translation>
    </message>
    <message>
        <source>Clipboard access</source>
        <translation>Acceso al portapapeles</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>How long unpinned clips are kept.</extracomment>
        <translation>1 día</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep unpinned clips for</source>
        <translation>Conservar los elementos no fijados durante</translation>
    </message>
    <message numerus="yes">
        <source>Unpinned history holds up to %n clips and %1 MiB of clip data. Pins stay until you remove them.</source>
        <extracomment>%n is the most unpinned clips kept, %1 the most data they take in MiB.</extracomment>
        <translation>
            <numerusform>El historial no fijado guarda hasta %n elemento y %1 MiB de datos. Los elementos fijados se quedan hasta que los quite.</numerusform>
            <numerusform>El historial no fijado guarda hasta %n elementos y %1 MiB de datos. Los elementos fijados se quedan hasta que los quite.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsExcludedAppsCard</name>
    <message>
        <source>Type an application ID, such as org.keepassxc.KeePassXC.</source>
        <translation>Escriba un identificador de aplicación, como org.keepassxc.KeePassXC.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain spaces.</source>
        <translation>Un identificador de aplicación no puede contener espacios.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain control characters.</source>
        <translation>Un identificador de aplicación no puede contener caracteres de control.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t be longer than 255 bytes.</source>
        <translation>Un identificador de aplicación no puede superar los 255 bytes.</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Aplicaciones excluidas</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>Identificador de aplicación</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>Elegir aplicación…</translation>
    </message>
    <message>
        <source>Copies made in these apps are not kept, nor are passwords that password managers mark as secret. Brimlet knows an app by the window you copy in, which not every desktop tells; to be sure, pause capture before copying something sensitive.</source>
        <translation>Lo que se copie en estas aplicaciones no se guarda, ni tampoco las contraseñas que los gestores de contraseñas marcan como secretas. Brimlet reconoce una aplicación por la ventana en la que copia, algo que no todos los escritorios indican; para ir sobre seguro, pause la captura antes de copiar algo delicado.</translation>
    </message>
    <message>
        <source>Brimlet can&apos;t use this ID.</source>
        <translation>Brimlet no puede usar este identificador.</translation>
    </message>
    <message>
        <source>This app has no usable application ID.</source>
        <translation>Esta aplicación no tiene un identificador utilizable.</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t say how to recognise its windows, so its copies may still be kept. Pause capture while you use it.</source>
        <translation>%1 no indica cómo reconocer sus ventanas, así que lo que copie en él podría guardarse. Pause la captura mientras lo use.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is an application ID.</extracomment>
        <translation>Quitar %1</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsGeneralCard</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Iniciar al acceder</translation>
    </message>
    <message>
        <source>Paste after copying</source>
        <translation>Pegar después de copiar</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be added to the desktop’s autostart.</source>
        <translation>No se pudo añadir Brimlet al inicio automático del escritorio.</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be removed from the desktop’s autostart.</source>
        <translation>No se pudo quitar Brimlet del inicio automático del escritorio.</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsShortcutCard</name>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Atajo de teclado</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>Usar el predeterminado</translation>
    </message>
    <message>
        <source>Open history</source>
        <translation>Abrir el historial</translation>
    </message>
    <message>
        <source>Press a letter or number with Super or Control. Keys the desktop already uses can’t be recorded. Esc cancels.</source>
        <translation>Pulse una letra o un número con Super o Control. No se pueden grabar teclas que el escritorio ya usa. Esc cancela.</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Escuchando…</translation>
    </message>
    <message>
        <source>Disabled</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>Grabar…</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <extracomment>%1 is the command to bind to a key.</extracomment>
        <translation>Orden: %1</translation>
    </message>
    <message>
        <source>In the %1 configuration: %2</source>
        <extracomment>%1 is a desktop&apos;s name (sway, Hyprland), %2 a line of its configuration file.</extracomment>
        <translation>En la configuración de %1: %2</translation>
    </message>
    <message>
        <source>Recording: press the new shortcut</source>
        <extracomment>What a screen reader says of the keyboard shortcut while a new one is recorded.</extracomment>
        <translation>Grabando: pulse el nuevo atajo</translation>
    </message>
    <message>
        <source>The shortcut is %1</source>
        <extracomment>%1 is a key combination, such as Shift+Super+V.</extracomment>
        <translation>El atajo es %1</translation>
    </message>
    <message>
        <source>The shortcut is disabled</source>
        <translation>El atajo está desactivado</translation>
    </message>
    <message>
        <source>The shortcut is unavailable</source>
        <translation>El atajo no está disponible</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <extracomment>What a screen reader says for the Cancel button that ends recording a keyboard shortcut.</extracomment>
        <translation>Cancelar la grabación</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsWindow</name>
    <message>
        <source>Brimlet Settings</source>
        <translation>Configuración de Brimlet</translation>
    </message>
</context>
<context>
    <name>brimlet::ShellBridge</name>
    <message>
        <source>GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>The command in backquotes is typed as it is; &quot;Log out&quot; as the desktop&apos;s menu says it.</extracomment>
        <translation>GNOME Shell no ha cargado la extensión de Brimlet. Cierre la sesión y vuelva a iniciarla; si eso no basta, ejecute `gnome-extensions enable brimlet@zembrolastine.me` y después cierre la sesión y vuelva a iniciarla.</translation>
    </message>
    <message>
        <source>On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is not installed. Install Brimlet&apos;s package with its extension, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <translation>En GNOME solo una extensión de Shell puede leer el portapapeles, y la extensión de Brimlet no está instalada. Instale el paquete de Brimlet con su extensión, ejecute `gnome-extensions enable brimlet@zembrolastine.me` y después cierre la sesión y vuelva a iniciarla.</translation>
    </message>
    <message>
        <source>The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>&quot;Extensions&quot; is the name of GNOME&apos;s application that turns extensions on and off.</extracomment>
        <translation>La extensión de Brimlet para GNOME Shell está desactivada. Actívela en Extensiones, o ejecute `gnome-extensions enable brimlet@zembrolastine.me` y después cierre la sesión y vuelva a iniciarla.</translation>
    </message>
    <message>
        <source>The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install the extension that came with this Brimlet, then log out and back in.</source>
        <translation>La extensión de Brimlet en GNOME Shell pertenece a otra versión de Brimlet. Instale la extensión que acompaña a este Brimlet y después cierre la sesión y vuelva a iniciarla.</translation>
    </message>
    <message>
        <source>GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.</source>
        <translation>GNOME Shell no responde en el bus de sesión, así que Brimlet no puede comunicarse con su extensión.</translation>
    </message>
</context>
<context>
    <name>brimlet::TrayController</name>
    <message>
        <source>Open History</source>
        <translation>Abrir el historial</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Pausar la captura</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Salir de Brimlet</translation>
    </message>
    <message>
        <source>Brimlet — capture paused</source>
        <translation>Brimlet — captura en pausa</translation>
    </message>
    <message>
        <source>Brimlet — this desktop doesn&apos;t let it read the clipboard</source>
        <translation>Brimlet — este escritorio no le permite leer el portapapeles</translation>
    </message>
    <message>
        <source>Brimlet</source>
        <translation>Brimlet</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Reanudar la captura</translation>
    </message>
</context>
</TS>

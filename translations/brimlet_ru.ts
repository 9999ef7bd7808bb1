<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>brimlet::AppDelegate</name>
    <message>
        <source>Clear unpinned history?</source>
        <translation>Очистить незакреплённую историю?</translation>
    </message>
    <message>
        <source>Pinned clips will stay in your history.</source>
        <translation>Закреплённые записи останутся в истории.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Clear Unpinned</source>
        <translation>Очистить незакреплённые</translation>
    </message>
</context>
<context>
    <name>brimlet::ApplicationPicker</name>
    <message>
        <source>Choose App</source>
        <translation>Выбор приложения</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>Поиск приложений</translation>
    </message>
    <message>
        <source>This app doesn&apos;t say how to recognise its windows, so Brimlet may still keep what you copy in it. Pause capture while you use it.</source>
        <translation>Это приложение не сообщает, как распознать его окна, поэтому Brimlet может сохранить то, что вы в нём копируете. Приостановите запись, пока работаете с ним.</translation>
    </message>
    <message>
        <source>Exclude App</source>
        <translation>Исключить приложение</translation>
    </message>
</context>
<context>
    <name>brimlet::BrimletModel</name>
    <message>
        <source>Couldn’t read this clip from local history.</source>
        <translation>Не удалось прочитать эту запись из локальной истории.</translation>
    </message>
    <message>
        <source>Couldn’t copy this clip to the clipboard.</source>
        <translation>Не удалось скопировать эту запись в буфер обмена.</translation>
    </message>
    <message>
        <source>Brimlet started a new history. The damaged file was kept as %1.</source>
        <extracomment>%1 is the name of the damaged history file.</extracomment>
        <translation>Brimlet начал новую историю. Повреждённый файл сохранён как %1.</translation>
    </message>
    <message>
        <source>Not kept: Brimlet does not keep content of the type %1</source>
        <extracomment>%1 is a type name the copying application gave its content, such as image/x-foo.</extracomment>
        <translation>Не сохранено: Brimlet не сохраняет содержимое типа %1</translation>
    </message>
    <message>
        <source>Not kept: an image of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Не сохранено: изображение размером %1 больше предела в %2</translation>
    </message>
    <message>
        <source>Not kept: an image larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Не сохранено: изображение больше предела в %1</translation>
    </message>
    <message>
        <source>Not kept: a text of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Не сохранено: текст размером %1 больше предела в %2</translation>
    </message>
    <message>
        <source>Not kept: a text larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Не сохранено: текст больше предела в %1</translation>
    </message>
    <message>
        <source>Not kept: a file list of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Не сохранено: список файлов размером %1 больше предела в %2</translation>
    </message>
    <message>
        <source>Not kept: a file list larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Не сохранено: список файлов больше предела в %1</translation>
    </message>
    <message>
        <source>Not kept: content of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Не сохранено: содержимое размером %1 больше предела в %2</translation>
    </message>
    <message>
        <source>Not kept: content larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Не сохранено: содержимое больше предела в %1</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop refused it. Choose another shortcut.</source>
        <translation>%1 недоступна: окружение отказало. Выберите другую комбинацию клавиш.</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop bound no key to it. Choose another shortcut.</source>
        <translation>%1 недоступна: окружение не назначило ей клавиш. Выберите другую комбинацию клавиш.</translation>
    </message>
    <message>
        <source>%1 is unavailable: another shortcut of the desktop already uses it. Choose another shortcut.</source>
        <translation>%1 недоступна: её уже использует другая комбинация клавиш окружения. Выберите другую комбинацию клавиш.</translation>
    </message>
    <message>
        <source>%1 is unavailable. Choose another shortcut.</source>
        <translation>%1 недоступна. Выберите другую комбинацию клавиш.</translation>
    </message>
    <message>
        <source>This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings to the command brimlet toggle.</source>
        <extracomment>&quot;brimlet toggle&quot; is a command, typed as it is.</extracomment>
        <translation>Это окружение не предоставляет приложениям глобальные комбинации клавиш. Назначьте клавишу команде brimlet toggle в настройках окружения.</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipListModel</name>
    <message>
        <source>%1, text, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, текст, закреплён</translation>
    </message>
    <message>
        <source>%1, text</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, текст</translation>
    </message>
    <message>
        <source>%1, link, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the link.</extracomment>
        <translation>%1, ссылка, закреплена</translation>
    </message>
    <message>
        <source>%1, link</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the link.</extracomment>
        <translation>%1, ссылка</translation>
    </message>
    <message>
        <source>%1, image, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, изображение, закреплено</translation>
    </message>
    <message>
        <source>%1, image</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, изображение</translation>
    </message>
    <message>
        <source>%1, file, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, файл, закреплён</translation>
    </message>
    <message>
        <source>%1, file</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, файл</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipPreviewView</name>
    <message>
        <source>Text</source>
        <extracomment>The kind of a clip.</extracomment>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Ссылка</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Из %1</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>Скопировано из %1</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 символ</translation>
    </message>
    <message numerus="yes">
        <source>%1 characters</source>
        <translation>
            <numerusform>%1 символ</numerusform>
            <numerusform>%1 символа</numerusform>
            <numerusform>%1 символов</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 строка</translation>
    </message>
    <message numerus="yes">
        <source>%1 lines</source>
        <translation>
            <numerusform>%1 строка</numerusform>
            <numerusform>%1 строки</numerusform>
            <numerusform>%1 строк</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The size of a text clip: %1 its characters, %2 its lines.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Preview unavailable</source>
        <translation>Предпросмотр недоступен</translation>
    </message>
</context>
<context>
    <name>brimlet::DeniedAccess</name>
    <message>
        <source>This desktop does not let applications read the clipboard in the background. Brimlet records copies on a desktop that offers a data-control protocol, or in an X11 session.</source>
        <translation>Это окружение не позволяет приложениям читать буфер обмена в фоне. Brimlet записывает копирования в окружении с протоколом data-control или в сеансе X11.</translation>
    </message>
</context>
<context>
    <name>brimlet::DropPanel</name>
    <message>
        <source>Drop to Copy</source>
        <translation>Перетащите для копирования</translation>
    </message>
</context>
<context>
    <name>brimlet::DropZone</name>
    <message>
        <source>Drop to copy</source>
        <translation>Перетащите сюда для копирования</translation>
    </message>
    <message>
        <source>Saved to history</source>
        <translation>Сохранено в истории</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Said after a dropped item went to the clipboard.</extracomment>
        <translation>Скопировано</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryPanel</name>
    <message>
        <source>Clipboard History</source>
        <translation>История буфера обмена</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryView</name>
    <message>
        <source>All clips</source>
        <translation>Все записи</translation>
    </message>
    <message>
        <source>Pinned</source>
        <extracomment>A filter of the history: the pinned clips.</extracomment>
        <translation>Закреплённые</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>A filter of the history: text clips.</extracomment>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Ссылки</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>Showing Pinned only: click to show all clips</source>
        <translation>Показаны только закреплённые: нажмите, чтобы показать все</translation>
    </message>
    <message>
        <source>Showing Text only: click to show all clips</source>
        <translation>Показан только текст: нажмите, чтобы показать все</translation>
    </message>
    <message>
        <source>Showing Links only: click to show all clips</source>
        <translation>Показаны только ссылки: нажмите, чтобы показать все</translation>
    </message>
    <message>
        <source>Showing Images only: click to show all clips</source>
        <translation>Показаны только изображения: нажмите, чтобы показать все</translation>
    </message>
    <message>
        <source>Showing Files only: click to show all clips</source>
        <translation>Показаны только файлы: нажмите, чтобы показать все</translation>
    </message>
    <message>
        <source>This desktop doesn&apos;t let apps read the clipboard in the background, so Brimlet records nothing here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.</source>
        <translation>Это окружение не позволяет приложениям читать буфер обмена в фоне, поэтому Brimlet здесь ничего не записывает. Он работает в сеансе X11 и в окружениях Wayland, которые это разрешают, например Sway или KDE Plasma.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1 or Brimlet&apos;s icon in the panel.</source>
        <translation>Здесь появится всё, что вы копируете. Снова открыть этот список можно сочетанием %1 или значком Brimlet на панели.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with Brimlet&apos;s icon in the panel.</source>
        <translation>Здесь появится всё, что вы копируете. Снова открыть этот список можно значком Brimlet на панели.</translation>
    </message>
    <message>
        <source>No matching clips</source>
        <translation>Нет подходящих записей</translation>
    </message>
    <message>
        <source>No pinned clips</source>
        <translation>Нет закреплённых записей</translation>
    </message>
    <message>
        <source>No clips in this filter</source>
        <translation>В этом фильтре нет записей</translation>
    </message>
    <message>
        <source>Clipboard history is empty</source>
        <translation>История буфера обмена пуста</translation>
    </message>
    <message>
        <source>Search clipboard</source>
        <translation>Поиск в буфере обмена</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Очистить поиск</translation>
    </message>
    <message>
        <source>Filter history</source>
        <translation>Фильтр истории</translation>
    </message>
    <message>
        <source>History actions</source>
        <translation>Действия с историей</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Параметры…</translation>
    </message>
    <message>
        <source>Clear Unpinned History…</source>
        <translation>Очистить незакреплённую историю…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Завершить Brimlet</translation>
    </message>
    <message>
        <source>Retry Storage</source>
        <translation>Повторить сохранение</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>Capture of the clipboard is paused.</extracomment>
        <translation>Приостановлено</translation>
    </message>
    <message>
        <source>Capture unavailable</source>
        <translation>Запись недоступна</translation>
    </message>
    <message>
        <source>↑↓  Del Delete  Ctrl+P Pin</source>
        <extracomment>Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard shows them.</extracomment>
        <translation>Del Убрать Ctrl+P Закрепить</translation>
    </message>
    <message>
        <source>Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 opens the clip&apos;s menu; Shift+Delete deletes while searching.</source>
        <translation>Page Up, Page Down, Ctrl+Home и Ctrl+End перемещают дальше; клавиша меню или Shift+F10 открывает меню записи; Shift+Delete удаляет во время поиска.</translation>
    </message>
    <message>
        <source>Ctrl+Y Preview</source>
        <extracomment>A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.</extracomment>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Preview selected clip (Ctrl+Y)</source>
        <translation>Просмотр выбранной записи (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Копировать в буфер обмена</translation>
    </message>
    <message>
        <source>Unpin</source>
        <extracomment>A clip&apos;s menu: keep the clip in the history (pin) or let it go (unpin).</extracomment>
        <translation>Открепить</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Закрепить</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A clip&apos;s menu: delete this clip.</extracomment>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Show all clips</source>
        <translation>Показать все записи</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Возобновить запись</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Приостановить запись</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A button: put the selected clip on the clipboard (and paste it into the last window).</extracomment>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Paste selected clip (Return)</source>
        <translation>Вставить выбранную запись (Enter)</translation>
    </message>
    <message>
        <source>Copy selected clip (Return)</source>
        <translation>Копировать выбранную запись (Enter)</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.</source>
        <translation>Здесь появится всё, что вы копируете. Снова открыть этот список можно сочетанием %1 или командой «brimlet toggle».</translation>
    </message>
    <message>
        <source>Copies you make will show up here. To open this list again, run “brimlet toggle”; your desktop&apos;s settings can bind it to a key.</source>
        <translation>Здесь появится всё, что вы копируете. Чтобы снова открыть этот список, выполните «brimlet toggle»; в параметрах окружения эту команду можно назначить клавише.</translation>
    </message>
    <message>
        <source>Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it</source>
        <extracomment>What a screen reader says for the key hints of the history&apos;s footer.</extracomment>
        <translation>Стрелки вверх и вниз выбирают запись, Del убирает её, Ctrl+P закрепляет её</translation>
    </message>
    <message>
        <source>Preview</source>
        <extracomment>What a screen reader says for the footer&apos;s Preview button.</extracomment>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Clip actions</source>
        <extracomment>What a screen reader says for the menu of a clip in the history.</extracomment>
        <translation>Действия с записью</translation>
    </message>
</context>
<context>
    <name>brimlet::PasteSender</name>
    <message>
        <source>This desktop does not let applications type into other windows.</source>
        <translation>Это окружение не позволяет приложениям вводить текст в другие окна.</translation>
    </message>
</context>
<context>
    <name>brimlet::PortalHotKeyRegistrar</name>
    <message>
        <source>Open clipboard history</source>
        <translation>Открыть историю буфера обмена</translation>
    </message>
</context>
<context>
    <name>brimlet::PreviewPanel</name>
    <message>
        <source>Clip Preview</source>
        <translation>Просмотр записи</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Ссылка</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsAboutCard</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Build %1</source>
        <translation>Сборка %1</translation>
    </message>
    <message>
        <source>Checks for a newer version of Brimlet.</source>
        <translation>Проверяет, есть ли новая версия Brimlet.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Скачать</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>Couldn’t check for updates. Try again later.</source>
        <translation>Не удалось проверить обновления. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>You’re up to date.</source>
        <translation>Установлена последняя версия.</translation>
    </message>
    <message>
        <source>No website release is available.</source>
        <translation>На сайте нет доступной версии.</translation>
    </message>
    <message>
        <source>Brimlet %1 (build %2) is available.</source>
        <extracomment>%1 is a version number, %2 a build number.</extracomment>
        <translation>Доступен Brimlet %1 (сборка %2).</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Проверка…</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Проверить обновления</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsCaptureCard</name>
    <message>
        <source>Capture</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Capture clipboard changes</source>
        <translation>Записывать изменения буфера обмена</translation>
    </message>
    <message>
        <source>Also keep selected text</source>
        <translation>Также сохранять выделенный текст</translation>
    </message>
    <message>
        <source>Not allowed on this desktop</source>
        <translation>Не разрешено в этом окружении</translation>
    </message>
    <message>
        <source>Clipboard access</source>
        <translation>Доступ к буферу обмена</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>How long unpinned clips are kept.</extracomment>
        <translation>1 день</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n день</numerusform>
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep unpinned clips for</source>
        <translation>Хранить незакреплённые записи</translation>
    </message>
    <message numerus="yes">
        <source>Unpinned history holds up to %n clips and %1 MiB of clip data. Pins stay until you remove them.</source>
        <extracomment>%n is the most unpinned clips kept, %1 the most data they take in MiB.</extracomment>
        <translation>
            <numerusform>Незакреплённая история вмещает до %n записи и %1 МиБ данных. Закреплённые записи хранятся, пока вы их не удалите.</numerusform>
            <numerusform>Незакреплённая история вмещает до %n записей и %1 МиБ данных. Закреплённые записи хранятся, пока вы их не удалите.</numerusform>
            <numerusform>Незакреплённая история вмещает до %n записей и %1 МиБ данных. Закреплённые записи хранятся, пока вы их не удалите.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsExcludedAppsCard</name>
    <message>
        <source>Type an application ID, such as org.keepassxc.KeePassXC.</source>
        <translation>Введите идентификатор приложения, например org.keepassxc.KeePassXC.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain spaces.</source>
        <translation>Идентификатор приложения не может содержать пробелы.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain control characters.</source>
        <translation>Идентификатор приложения не может содержать управляющие символы.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t be longer than 255 bytes.</source>
        <translation>Идентификатор приложения не может быть длиннее 255 байт.</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Исключённые приложения</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>Идентификатор приложения</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>Выбрать приложение…</translation>
    </message>
    <message>
        <source>Copies made in these apps are not kept, nor are passwords that password managers mark as secret. Brimlet knows an app by the window you copy in, which not every desktop tells; to be sure, pause capture before copying something sensitive.</source>
        <translation>То, что копируется в этих приложениях, не сохраняется, как и пароли, которые менеджеры паролей помечают как секретные. Brimlet узнаёт приложение по окну, в котором вы копируете, а это сообщает не каждое окружение; для надёжности приостановите запись, прежде чем копировать что-то конфиденциальное.</translation>
    </message>
    <message>
        <source>Brimlet can&apos;t use this ID.</source>
        <translation>Brimlet не может использовать этот идентификатор.</translation>
    </message>
    <message>
        <source>This app has no usable application ID.</source>
        <translation>У этого приложения нет пригодного идентификатора.</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t say how to recognise its windows, so its copies may still be kept. Pause capture while you use it.</source>
        <translation>%1 не сообщает, как распознать его окна, поэтому скопированное в нём может сохраниться. Приостановите запись, пока работаете с ним.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is an application ID.</extracomment>
        <translation>Удалить %1</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsGeneralCard</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>Paste after copying</source>
        <translation>Вставлять после копирования</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be added to the desktop’s autostart.</source>
        <translation>Не удалось добавить Brimlet в автозапуск окружения.</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be removed from the desktop’s autostart.</source>
        <translation>Не удалось убрать Brimlet из автозапуска окружения.</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsShortcutCard</name>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Комбинация клавиш</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Open history</source>
        <translation>Открыть историю</translation>
    </message>
    <message>
        <source>Press a letter or number with Super or Control. Keys the desktop already uses can’t be recorded. Esc cancels.</source>
        <translation>Нажмите букву или цифру вместе с Super или Ctrl. Клавиши, которые уже использует окружение, назначить нельзя. Esc — отмена.</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Ожидание…</translation>
    </message>
    <message>
        <source>Disabled</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>Записать…</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <extracomment>%1 is the command to bind to a key.</extracomment>
        <translation>Команда: %1</translation>
    </message>
    <message>
        <source>In the %1 configuration: %2</source>
        <extracomment>%1 is a desktop&apos;s name (sway, Hyprland), %2 a line of its configuration file.</extracomment>
        <translation>В конфигурации %1: %2</translation>
    </message>
    <message>
        <source>Recording: press the new shortcut</source>
        <extracomment>What a screen reader says of the keyboard shortcut while a new one is recorded.</extracomment>
        <translation>Запись: нажмите новую комбинацию клавиш</translation>
    </message>
    <message>
        <source>The shortcut is %1</source>
        <extracomment>%1 is a key combination, such as Shift+Super+V.</extracomment>
        <translation>Комбинация клавиш: %1</translation>
    </message>
    <message>
        <source>The shortcut is disabled</source>
        <translation>Комбинация клавиш отключена</translation>
    </message>
    <message>
        <source>The shortcut is unavailable</source>
        <translation>Комбинация клавиш недоступна</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <extracomment>What a screen reader says for the Cancel button that ends recording a keyboard shortcut.</extracomment>
        <translation>Отменить запись</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsWindow</name>
    <message>
        <source>Brimlet Settings</source>
        <translation>Параметры Brimlet</translation>
    </message>
</context>
<context>
    <name>brimlet::ShellBridge</name>
    <message>
        <source>GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>The command in backquotes is typed as it is; &quot;Log out&quot; as the desktop&apos;s menu says it.</extracomment>
        <translation>GNOME Shell не загрузил расширение Brimlet. Выйдите из системы и войдите снова; если это не поможет, выполните `gnome-extensions enable brimlet@zembrolastine.me`, затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is not installed. Install Brimlet&apos;s package with its extension, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <translation>В GNOME читать буфер обмена может только расширение Shell, а расширение Brimlet не установлено. Установите пакет Brimlet вместе с расширением, выполните `gnome-extensions enable brimlet@zembrolastine.me`, затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>&quot;Extensions&quot; is the name of GNOME&apos;s application that turns extensions on and off.</extracomment>
        <translation>Расширение Brimlet для GNOME Shell выключено. Включите его в приложении «Расширения» или выполните `gnome-extensions enable brimlet@zembrolastine.me`, затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install the extension that came with this Brimlet, then log out and back in.</source>
        <translation>Расширение Brimlet в GNOME Shell относится к другой версии Brimlet. Установите расширение, поставляемое с этой версией Brimlet, затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.</source>
        <translation>GNOME Shell не отвечает на сеансовой шине, поэтому Brimlet не может связаться со своим расширением.</translation>
    </message>
</context>
<context>
    <name>brimlet::TrayController</name>
    <message>
        <source>Open History</source>
        <translation>Открыть историю</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Приостановить запись</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Параметры…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Завершить Brimlet</translation>
    </message>
    <message>
        <source>Brimlet — capture paused</source>
        <translation>Brimlet — запись приостановлена</translation>
    </message>
    <message>
        <source>Brimlet — this desktop doesn&apos;t let it read the clipboard</source>
        <translation>Brimlet — это окружение не даёт ему читать буфер обмена</translation>
    </message>
    <message>
        <source>Brimlet</source>
        <translation>Brimlet</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Возобновить запись</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>brimlet::AppDelegate</name>
    <message>
        <source>Clear unpinned history?</source>
        <translation>Limpar o histórico não fixado?</translation>
    </message>
    <message>
        <source>Pinned clips will stay in your history.</source>
        <translation>Os itens fixados continuarão no histórico.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Clear Unpinned</source>
        <translation>Limpar não fixados</translation>
    </message>
</context>
<context>
    <name>brimlet::ApplicationPicker</name>
    <message>
        <source>Choose App</source>
        <translation>Escolher aplicativo</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>Pesquisar aplicativos</translation>
    </message>
    <message>
        <source>This app doesn&apos;t say how to recognise its windows, so Brimlet may still keep what you copy in it. Pause capture while you use it.</source>
        <translation>Este aplicativo não informa como reconhecer suas janelas, então o Brimlet ainda pode guardar o que você copiar nele. Pause a captura enquanto o usa.</translation>
    </message>
    <message>
        <source>Exclude App</source>
        <translation>Excluir aplicativo</translation>
    </message>
</context>
<context>
    <name>brimlet::BrimletModel</name>
    <message>
        <source>Couldn’t read this clip from local history.</source>
        <translation>Não foi possível ler este item do histórico local.</translation>
    </message>
    <message>
        <source>Couldn’t copy this clip to the clipboard.</source>
        <translation>Não foi possível copiar este item para a área de transferência.</translation>
    </message>
    <message>
        <source>Brimlet started a new history. The damaged file was kept as %1.</source>
        <extracomment>%1 is the name of the damaged history file.</extracomment>
        <translation>O Brimlet começou um novo histórico. O arquivo danificado foi guardado como %1.</translation>
    </message>
    <message>
        <source>Not kept: Brimlet does not keep content of the type %1</source>
        <extracomment>%1 is a type name the copying application gave its content, such as image/x-foo.</extracomment>
        <translation>Não guardado: o Brimlet não guarda conteúdo do tipo %1</translation>
    </message>
    <message>
        <source>Not kept: an image of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Não guardado: uma imagem de %1 ultrapassa o limite de %2</translation>
    </message>
    <message>
        <source>Not kept: an image larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Não guardado: uma imagem ultrapassa o limite de %1</translation>
    </message>
    <message>
        <source>Not kept: a text of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Não guardado: um texto de %1 ultrapassa o limite de %2</translation>
    </message>
    <message>
        <source>Not kept: a text larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Não guardado: um texto ultrapassa o limite de %1</translation>
    </message>
    <message>
        <source>Not kept: a file list of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Não guardado: uma lista de arquivos de %1 ultrapassa o limite de %2</translation>
    </message>
    <message>
        <source>Not kept: a file list larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Não guardado: uma lista de arquivos ultrapassa o limite de %1</translation>
    </message>
    <message>
        <source>Not kept: content of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>Não guardado: um conteúdo de %1 ultrapassa o limite de %2</translation>
    </message>
    <message>
        <source>Not kept: content larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>Não guardado: um conteúdo ultrapassa o limite de %1</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop refused it. Choose another shortcut.</source>
        <translation>%1 não está disponível: o ambiente o recusou. Escolha outro atalho.</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop bound no key to it. Choose another shortcut.</source>
        <translation>%1 não está disponível: o ambiente não lhe atribuiu nenhuma tecla. Escolha outro atalho.</translation>
    </message>
    <message>
        <source>%1 is unavailable: another shortcut of the desktop already uses it. Choose another shortcut.</source>
        <translation>%1 não está disponível: outro atalho do ambiente já o usa. Escolha outro atalho.</translation>
    </message>
    <message>
        <source>%1 is unavailable. Choose another shortcut.</source>
        <translation>%1 não está disponível. Escolha outro atalho.</translation>
    </message>
    <message>
        <source>This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings to the command brimlet toggle.</source>
        <extracomment>&quot;brimlet toggle&quot; is a command, typed as it is.</extracomment>
        <translation>Este ambiente não oferece atalhos globais aos aplicativos. Associe uma tecla ao comando brimlet toggle nas configurações do ambiente.</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipListModel</name>
    <message>
        <source>%1, text, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, texto, fixado</translation>
    </message>
    <message>
        <source>%1, text</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1, texto</translation>
    </message>
    <message>
        <source>%1, link, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the link.</extracomment>
        <translation>%1, link, fixado</translation>
    </message>
    <message>
        <source>%1, link</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the link.</extracomment>
        <translation>%1, link</translation>
    </message>
    <message>
        <source>%1, image, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, imagem, fixada</translation>
    </message>
    <message>
        <source>%1, image</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1, imagem</translation>
    </message>
    <message>
        <source>%1, file, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, arquivo, fixado</translation>
    </message>
    <message>
        <source>%1, file</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1, arquivo</translation>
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
        <translation>Link</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>De %1</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>Copiado de %1</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 caractere</translation>
    </message>
    <message numerus="yes">
        <source>%1 characters</source>
        <translation>
            <numerusform>%1 caractere</numerusform>
            <numerusform>%1 caracteres</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 linha</translation>
    </message>
    <message numerus="yes">
        <source>%1 lines</source>
        <translation>
            <numerusform>%1 linha</numerusform>
            <numerusform>%1 linhas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The size of a text clip: %1 its characters, %2 its lines.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Preview unavailable</source>
        <translation>Pré-visualização indisponível</translation>
    </message>
</context>
<context>
    <name>brimlet::DeniedAccess</name>
    <message>
        <source>This desktop does not let applications read the clipboard in the background. Brimlet records copies on a desktop that offers a data-control protocol, or in an X11 session.</source>
        <translation>Este ambiente não permite que aplicativos leiam a área de transferência em segundo plano. O Brimlet captura as cópias em um ambiente que ofereça um protocolo data-control, ou em uma sessão X11.</translation>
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
        <translation>Solte aqui para copiar</translation>
    </message>
    <message>
        <source>Saved to history</source>
        <translation>Salvo no histórico</translation>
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
        <translation>Histórico da área de transferência</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryView</name>
    <message>
        <source>All clips</source>
        <translation>Todos os itens</translation>
    </message>
    <message>
        <source>Pinned</source>
        <extracomment>A filter of the history: the pinned clips.</extracomment>
        <translation>Fixados</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>A filter of the history: text clips.</extracomment>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imagens</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
    <message>
        <source>Showing Pinned only: click to show all clips</source>
        <translation>Mostrando só os fixados: clique para mostrar todos</translation>
    </message>
    <message>
        <source>Showing Text only: click to show all clips</source>
        <translation>Mostrando só texto: clique para mostrar todos</translation>
    </message>
    <message>
        <source>Showing Links only: click to show all clips</source>
        <translation>Mostrando só links: clique para mostrar todos</translation>
    </message>
    <message>
        <source>Showing Images only: click to show all clips</source>
        <translation>Mostrando só imagens: clique para mostrar todos</translation>
    </message>
    <message>
        <source>Showing Files only: click to show all clips</source>
        <translation>Mostrando só arquivos: clique para mostrar todos</translation>
    </message>
    <message>
        <source>This desktop doesn&apos;t let apps read the clipboard in the background, so Brimlet records nothing here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.</source>
        <translation>Este ambiente não permite que aplicativos leiam a área de transferência em segundo plano, então o Brimlet não registra nada aqui. Ele funciona em uma sessão X11 e em ambientes Wayland que permitem isso, como Sway ou KDE Plasma.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1 or Brimlet&apos;s icon in the panel.</source>
        <translation>O que você copiar aparecerá aqui. Abra esta lista de novo com %1 ou pelo ícone do Brimlet no painel.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with Brimlet&apos;s icon in the panel.</source>
        <translation>O que você copiar aparecerá aqui. Abra esta lista de novo pelo ícone do Brimlet no painel.</translation>
    </message>
    <message>
        <source>No matching clips</source>
        <translation>Nenhum item correspondente</translation>
    </message>
    <message>
        <source>No pinned clips</source>
        <translation>Nenhum item fixado</translation>
    </message>
    <message>
        <source>No clips in this filter</source>
        <translation>Nenhum item neste filtro</translation>
    </message>
    <message>
        <source>Clipboard history is empty</source>
        <translation>O histórico da área de transferência está vazio</translation>
    </message>
    <message>
        <source>Search clipboard</source>
        <translation>Pesquisar na área de transferência</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Limpar pesquisa</translation>
    </message>
    <message>
        <source>Filter history</source>
        <translation>Filtrar histórico</translation>
    </message>
    <message>
        <source>History actions</source>
        <translation>Ações do histórico</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Configurações…</translation>
    </message>
    <message>
        <source>Clear Unpinned History…</source>
        <translation>Limpar histórico não fixado…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Sair do Brimlet</translation>
    </message>
    <message>
        <source>Retry Storage</source>
        <translation>Tentar armazenamento de novo</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>Capture of the clipboard is paused.</extracomment>
        <translation>Pausado</translation>
    </message>
    <message>
        <source>Capture unavailable</source>
        <translation>Captura indisponível</translation>
    </message>
    <message>
        <source>↑↓  Del Delete  Ctrl+P Pin</source>
        <extracomment>Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard shows them.</extracomment>
        <translation>↑↓  Del Excluir  Ctrl+P Fixar</translation>
    </message>
    <message>
        <source>Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 opens the clip&apos;s menu; Shift+Delete deletes while searching.</source>
        <translation>Page Up, Page Down, Ctrl+Home e Ctrl+End avançam mais; a tecla Menu ou Shift+F10 abre o menu do item; Shift+Delete exclui durante a pesquisa.</translation>
    </message>
    <message>
        <source>Ctrl+Y Preview</source>
        <extracomment>A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.</extracomment>
        <translation>Visualizar</translation>
    </message>
    <message>
        <source>Preview selected clip (Ctrl+Y)</source>
        <translation>Visualizar o item selecionado (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copiar para a área de transferência</translation>
    </message>
    <message>
        <source>Unpin</source>
        <extracomment>A clip&apos;s menu: keep the clip in the history (pin) or let it go (unpin).</extracomment>
        <translation>Desafixar</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Fixar</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A clip&apos;s menu: delete this clip.</extracomment>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Show all clips</source>
        <translation>Mostrar todos os itens</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Retomar captura</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Pausar captura</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A button: put the selected clip on the clipboard (and paste it into the last window).</extracomment>
        <translation>Colar</translation>
    </message>
    <message>
        <source>Paste selected clip (Return)</source>
        <translation>Colar o item selecionado (Enter)</translation>
    </message>
    <message>
        <source>Copy selected clip (Return)</source>
        <translation>Copiar o item selecionado (Enter)</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.</source>
        <translation>O que você copiar aparecerá aqui. Abra esta lista de novo com %1 ou execute “brimlet toggle”.</translation>
    </message>
    <message>
        <source>Copies you make will show up here. To open this list again, run “brimlet toggle”; your desktop&apos;s settings can bind it to a key.</source>
        <translation>O que você copiar aparecerá aqui. Para abrir esta lista de novo, execute “brimlet toggle”; as configurações do seu ambiente podem associá-lo a uma tecla.</translation>
    </message>
    <message>
        <source>Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it</source>
        <extracomment>What a screen reader says for the key hints of the history&apos;s footer.</extracomment>
        <translation>As setas para cima e para baixo escolhem um item, Del o exclui, Ctrl+P o fixa</translation>
    </message>
    <message>
        <source>Preview</source>
        <extracomment>What a screen reader says for the footer&apos;s Preview button.</extracomment>
        <translation>Visualizar</translation>
    </message>
    <message>
        <source>Clip actions</source>
        <extracomment>What a screen reader says for the menu of a clip in the history.</extracomment>
        <translation>Ações do item</translation>
    </message>
</context>
<context>
    <name>brimlet::PasteSender</name>
    <message>
        <source>This desktop does not let applications type into other windows.</source>
        <translation>Este ambiente não permite que aplicativos digitem em outras janelas.</translation>
    </message>
</context>
<context>
    <name>brimlet::PortalHotKeyRegistrar</name>
    <message>
        <source>Open clipboard history</source>
        <translation>Abrir o histórico da área de transferência</translation>
    </message>
</context>
<context>
    <name>brimlet::PreviewPanel</name>
    <message>
        <source>Clip Preview</source>
        <translation>Visualização do item</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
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
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Build %1</source>
        <translation>Compilação %1</translation>
    </message>
    <message>
        <source>Checks for a newer version of Brimlet.</source>
        <translation>Procura uma versão mais recente do Brimlet.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>Couldn’t check for updates. Try again later.</source>
        <translation>Não foi possível procurar atualizações. Tente mais tarde.</translation>
    </message>
    <message>
        <source>You’re up to date.</source>
        <translation>O Brimlet está atualizado.</translation>
    </message>
    <message>
        <source>No website release is available.</source>
        <translation>Nenhuma versão está disponível no site.</translation>
    </message>
    <message>
        <source>Brimlet %1 (build %2) is available.</source>
        <extracomment>%1 is a version number, %2 a build number.</extracomment>
        <translation>O Brimlet %1 (compilação %2) está disponível.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Verificando…</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Procurar atualizações</translation>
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
        <translation>Capturar mudanças da área de transferência</translation>
    </message>
    <message>
        <source>Also keep selected text</source>
        <translation>Guardar também o texto selecionado</translation>
    </message>
    <message>
        <source>Not allowed on this desktop</source>
        <translation>Não permitido neste ambiente</translation>
    </message>
    <message>
        <source>Clipboard access</source>
        <translation>Acesso à área de transferência</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>How long unpinned clips are kept.</extracomment>
        <translation>1 dia</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n dia</numerusform>
            <numerusform>%n dias</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep unpinned clips for</source>
        <translation>Manter itens não fixados por</translation>
    </message>
    <message numerus="yes">
        <source>Unpinned history holds up to %n clips and %1 MiB of clip data. Pins stay until you remove them.</source>
        <extracomment>%n is the most unpinned clips kept, %1 the most data they take in MiB.</extracomment>
        <translation>
            <numerusform>O histórico não fixado guarda até %n item e %1 MiB de dados. Os itens fixados ficam até você removê-los.</numerusform>
            <numerusform>O histórico não fixado guarda até %n itens e %1 MiB de dados. Os itens fixados ficam até você removê-los.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsExcludedAppsCard</name>
    <message>
        <source>Type an application ID, such as org.keepassxc.KeePassXC.</source>
        <translation>Digite um ID de aplicativo, como org.keepassxc.KeePassXC.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain spaces.</source>
        <translation>Um ID de aplicativo não pode conter espaços.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain control characters.</source>
        <translation>Um ID de aplicativo não pode conter caracteres de controle.</translation>
    </message>
    <message>
        <source>An application ID can&apos;t be longer than 255 bytes.</source>
        <translation>Um ID de aplicativo não pode ter mais de 255 bytes.</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Aplicativos excluídos</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>ID do aplicativo</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>Escolher aplicativo…</translation>
    </message>
    <message>
        <source>Copies made in these apps are not kept, nor are passwords that password managers mark as secret. Brimlet knows an app by the window you copy in, which not every desktop tells; to be sure, pause capture before copying something sensitive.</source>
        <translation>O que for copiado nestes aplicativos não é guardado, nem as senhas que os gerenciadores de senhas marcam como secretas. O Brimlet reconhece um aplicativo pela janela em que você copia, o que nem todo ambiente informa; por segurança, pause a captura antes de copiar algo sensível.</translation>
    </message>
    <message>
        <source>Brimlet can&apos;t use this ID.</source>
        <translation>O Brimlet não pode usar este ID.</translation>
    </message>
    <message>
        <source>This app has no usable application ID.</source>
        <translation>Este aplicativo não tem um ID utilizável.</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t say how to recognise its windows, so its copies may still be kept. Pause capture while you use it.</source>
        <translation>%1 não informa como reconhecer suas janelas, então o que você copiar nele ainda pode ser guardado. Pause a captura enquanto o usa.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is an application ID.</extracomment>
        <translation>Remover %1</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsGeneralCard</name>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Iniciar ao entrar</translation>
    </message>
    <message>
        <source>Paste after copying</source>
        <translation>Colar depois de copiar</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be added to the desktop’s autostart.</source>
        <translation>Não foi possível adicionar o Brimlet ao início automático do ambiente.</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be removed from the desktop’s autostart.</source>
        <translation>Não foi possível remover o Brimlet do início automático do ambiente.</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsShortcutCard</name>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Atalho de teclado</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desativar</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>Usar padrão</translation>
    </message>
    <message>
        <source>Open history</source>
        <translation>Abrir histórico</translation>
    </message>
    <message>
        <source>Press a letter or number with Super or Control. Keys the desktop already uses can’t be recorded. Esc cancels.</source>
        <translation>Pressione uma letra ou um número com Super ou Control. Teclas que o ambiente já usa não podem ser gravadas. Esc cancela.</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Aguardando…</translation>
    </message>
    <message>
        <source>Disabled</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Desativado</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>Indisponível</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>Gravar…</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <extracomment>%1 is the command to bind to a key.</extracomment>
        <translation>Comando: %1</translation>
    </message>
    <message>
        <source>In the %1 configuration: %2</source>
        <extracomment>%1 is a desktop&apos;s name (sway, Hyprland), %2 a line of its configuration file.</extracomment>
        <translation>Na configuração do %1: %2</translation>
    </message>
    <message>
        <source>Recording: press the new shortcut</source>
        <extracomment>What a screen reader says of the keyboard shortcut while a new one is recorded.</extracomment>
        <translation>Gravando: pressione o novo atalho</translation>
    </message>
    <message>
        <source>The shortcut is %1</source>
        <extracomment>%1 is a key combination, such as Shift+Super+V.</extracomment>
        <translation>O atalho é %1</translation>
    </message>
    <message>
        <source>The shortcut is disabled</source>
        <translation>O atalho está desativado</translation>
    </message>
    <message>
        <source>The shortcut is unavailable</source>
        <translation>O atalho está indisponível</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <extracomment>What a screen reader says for the Cancel button that ends recording a keyboard shortcut.</extracomment>
        <translation>Cancelar gravação</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsWindow</name>
    <message>
        <source>Brimlet Settings</source>
        <translation>Configurações do Brimlet</translation>
    </message>
</context>
<context>
    <name>brimlet::ShellBridge</name>
    <message>
        <source>GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>The command in backquotes is typed as it is; &quot;Log out&quot; as the desktop&apos;s menu says it.</extracomment>
        <translation>O GNOME Shell não carregou a extensão do Brimlet. Encerre a sessão e entre novamente; se isso não resolver, execute `gnome-extensions enable brimlet@zembrolastine.me` e depois encerre a sessão e entre novamente.</translation>
    </message>
    <message>
        <source>On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is not installed. Install Brimlet&apos;s package with its extension, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <translation>No GNOME, só uma extensão do Shell pode ler a área de transferência, e a extensão do Brimlet não está instalada. Instale o pacote do Brimlet com a extensão, execute `gnome-extensions enable brimlet@zembrolastine.me` e depois encerre a sessão e entre novamente.</translation>
    </message>
    <message>
        <source>The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>&quot;Extensions&quot; is the name of GNOME&apos;s application that turns extensions on and off.</extracomment>
        <translation>A extensão do Brimlet para o GNOME Shell está desativada. Ative-a em Extensões, ou execute `gnome-extensions enable brimlet@zembrolastine.me` e depois encerre a sessão e entre novamente.</translation>
    </message>
    <message>
        <source>The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install the extension that came with this Brimlet, then log out and back in.</source>
        <translation>A extensão do Brimlet no GNOME Shell pertence a outra versão do Brimlet. Instale a extensão que veio com este Brimlet e depois encerre a sessão e entre novamente.</translation>
    </message>
    <message>
        <source>GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.</source>
        <translation>O GNOME Shell não responde no barramento de sessão, então o Brimlet não consegue alcançar sua extensão.</translation>
    </message>
</context>
<context>
    <name>brimlet::TrayController</name>
    <message>
        <source>Open History</source>
        <translation>Abrir histórico</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>Pausar captura</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Configurações…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Sair do Brimlet</translation>
    </message>
    <message>
        <source>Brimlet — capture paused</source>
        <translation>Brimlet — captura pausada</translation>
    </message>
    <message>
        <source>Brimlet — this desktop doesn&apos;t let it read the clipboard</source>
        <translation>Brimlet — este ambiente não permite que ele leia a área de transferência</translation>
    </message>
    <message>
        <source>Brimlet</source>
        <translation>Brimlet</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>Retomar captura</translation>
    </message>
</context>
</TS>

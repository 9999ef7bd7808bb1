<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>brimlet::AppDelegate</name>
    <message>
        <source>Clear unpinned history?</source>
        <translation>清除未固定的历史记录？</translation>
    </message>
    <message>
        <source>Pinned clips will stay in your history.</source>
        <translation>已固定的剪贴项将保留在历史记录中。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Clear Unpinned</source>
        <translation>清除未固定项</translation>
    </message>
</context>
<context>
    <name>brimlet::ApplicationPicker</name>
    <message>
        <source>Choose App</source>
        <translation>选择应用</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>搜索应用</translation>
    </message>
    <message>
        <source>This app doesn&apos;t say how to recognise its windows, so Brimlet may still keep what you copy in it. Pause capture while you use it.</source>
        <translation>此应用未说明如何识别其窗口，因此 Brimlet 仍可能保存您在其中复制的内容。使用该应用时请暂停记录。</translation>
    </message>
    <message>
        <source>Exclude App</source>
        <translation>排除应用</translation>
    </message>
</context>
<context>
    <name>brimlet::BrimletModel</name>
    <message>
        <source>Couldn’t read this clip from local history.</source>
        <translation>无法从本地历史记录读取此剪贴项。</translation>
    </message>
    <message>
        <source>Couldn’t copy this clip to the clipboard.</source>
        <translation>无法将此剪贴项复制到剪贴板。</translation>
    </message>
    <message>
        <source>Brimlet started a new history. The damaged file was kept as %1.</source>
        <extracomment>%1 is the name of the damaged history file.</extracomment>
        <translation>Brimlet 已开始新的历史记录。损坏的文件已保留为 %1。</translation>
    </message>
    <message>
        <source>Not kept: Brimlet does not keep content of the type %1</source>
        <extracomment>%1 is a type name the copying application gave its content, such as image/x-foo.</extracomment>
        <translation>未保存：Brimlet 不保存类型为 %1 的内容</translation>
    </message>
    <message>
        <source>Not kept: an image of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>未保存：%1 的图像超过了 %2 的上限</translation>
    </message>
    <message>
        <source>Not kept: an image larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>未保存：图像超过了 %1 的上限</translation>
    </message>
    <message>
        <source>Not kept: a text of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>未保存：%1 的文本超过了 %2 的上限</translation>
    </message>
    <message>
        <source>Not kept: a text larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>未保存：文本超过了 %1 的上限</translation>
    </message>
    <message>
        <source>Not kept: a file list of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>未保存：%1 的文件列表超过了 %2 的上限</translation>
    </message>
    <message>
        <source>Not kept: a file list larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>未保存：文件列表超过了 %1 的上限</translation>
    </message>
    <message>
        <source>Not kept: content of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>未保存：%1 的内容超过了 %2 的上限</translation>
    </message>
    <message>
        <source>Not kept: content larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>未保存：内容超过了 %1 的上限</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop refused it. Choose another shortcut.</source>
        <translation>%1 不可用：桌面拒绝了它。请选择其他快捷键。</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop bound no key to it. Choose another shortcut.</source>
        <translation>%1 不可用：桌面没有为它绑定任何按键。请选择其他快捷键。</translation>
    </message>
    <message>
        <source>%1 is unavailable: another shortcut of the desktop already uses it. Choose another shortcut.</source>
        <translation>%1 不可用：桌面的其他快捷键已在使用它。请选择其他快捷键。</translation>
    </message>
    <message>
        <source>%1 is unavailable. Choose another shortcut.</source>
        <translation>%1 不可用。请选择其他快捷键。</translation>
    </message>
    <message>
        <source>This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings to the command brimlet toggle.</source>
        <extracomment>&quot;brimlet toggle&quot; is a command, typed as it is.</extracomment>
        <translation>此桌面不向应用提供全局快捷键。请在桌面设置中为命令 brimlet toggle 绑定一个按键。</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipListModel</name>
    <message>
        <source>%1, text, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1，文本，已固定</translation>
    </message>
    <message>
        <source>%1, text</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1，文本</translation>
    </message>
    <message>
        <source>%1, link, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the link.</extracomment>
        <translation>%1，链接，已固定</translation>
    </message>
    <message>
        <source>%1, link</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the link.</extracomment>
        <translation>%1，链接</translation>
    </message>
    <message>
        <source>%1, image, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1，图像，已固定</translation>
    </message>
    <message>
        <source>%1, image</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1，图像</translation>
    </message>
    <message>
        <source>%1, file, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1，文件，已固定</translation>
    </message>
    <message>
        <source>%1, file</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1，文件</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipPreviewView</name>
    <message>
        <source>Text</source>
        <extracomment>The kind of a clip.</extracomment>
        <translation>文本</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>来自 %1</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>复制自 %1</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 个字符</translation>
    </message>
    <message numerus="yes">
        <source>%1 characters</source>
        <translation>
            <numerusform>%1 个字符</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 行</translation>
    </message>
    <message numerus="yes">
        <source>%1 lines</source>
        <translation>
            <numerusform>%1 行</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The size of a text clip: %1 its characters, %2 its lines.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Preview unavailable</source>
        <translation>无法预览</translation>
    </message>
</context>
<context>
    <name>brimlet::DeniedAccess</name>
    <message>
        <source>This desktop does not let applications read the clipboard in the background. Brimlet records copies on a desktop that offers a data-control protocol, or in an X11 session.</source>
        <translation>此桌面不允许应用在后台读取剪贴板。Brimlet 可在提供 data-control 协议的桌面或 X11 会话中记录复制的内容。</translation>
    </message>
</context>
<context>
    <name>brimlet::DropPanel</name>
    <message>
        <source>Drop to Copy</source>
        <translation>拖放以复制</translation>
    </message>
</context>
<context>
    <name>brimlet::DropZone</name>
    <message>
        <source>Drop to copy</source>
        <translation>拖放到此处以复制</translation>
    </message>
    <message>
        <source>Saved to history</source>
        <translation>已保存到历史记录</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Said after a dropped item went to the clipboard.</extracomment>
        <translation>已复制</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryPanel</name>
    <message>
        <source>Clipboard History</source>
        <translation>剪贴板历史</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryView</name>
    <message>
        <source>All clips</source>
        <translation>全部剪贴项</translation>
    </message>
    <message>
        <source>Pinned</source>
        <extracomment>A filter of the history: the pinned clips.</extracomment>
        <translation>已固定</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>A filter of the history: text clips.</extracomment>
        <translation>文本</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Showing Pinned only: click to show all clips</source>
        <translation>仅显示已固定项：点击显示全部</translation>
    </message>
    <message>
        <source>Showing Text only: click to show all clips</source>
        <translation>仅显示文本：点击显示全部</translation>
    </message>
    <message>
        <source>Showing Links only: click to show all clips</source>
        <translation>仅显示链接：点击显示全部</translation>
    </message>
    <message>
        <source>Showing Images only: click to show all clips</source>
        <translation>仅显示图像：点击显示全部</translation>
    </message>
    <message>
        <source>Showing Files only: click to show all clips</source>
        <translation>仅显示文件：点击显示全部</translation>
    </message>
    <message>
        <source>This desktop doesn&apos;t let apps read the clipboard in the background, so Brimlet records nothing here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.</source>
        <translation>此桌面不允许应用在后台读取剪贴板，因此 Brimlet 在这里不会记录任何内容。它可在 X11 会话以及允许此操作的 Wayland 桌面（如 Sway 或 KDE Plasma）中使用。</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1 or Brimlet&apos;s icon in the panel.</source>
        <translation>您复制的内容会显示在这里。可使用 %1 或面板中的 Brimlet 图标再次打开此列表。</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with Brimlet&apos;s icon in the panel.</source>
        <translation>您复制的内容会显示在这里。可使用面板中的 Brimlet 图标再次打开此列表。</translation>
    </message>
    <message>
        <source>No matching clips</source>
        <translation>没有匹配的剪贴项</translation>
    </message>
    <message>
        <source>No pinned clips</source>
        <translation>没有已固定的剪贴项</translation>
    </message>
    <message>
        <source>No clips in this filter</source>
        <translation>此筛选中没有剪贴项</translation>
    </message>
    <message>
        <source>Clipboard history is empty</source>
        <translation>剪贴板历史为空</translation>
    </message>
    <message>
        <source>Search clipboard</source>
        <translation>搜索剪贴板</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>清除搜索</translation>
    </message>
    <message>
        <source>Filter history</source>
        <translation>筛选历史记录</translation>
    </message>
    <message>
        <source>History actions</source>
        <translation>历史记录操作</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Clear Unpinned History…</source>
        <translation>清除未固定的历史记录…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>退出 Brimlet</translation>
    </message>
    <message>
        <source>Retry Storage</source>
        <translation>重试存储</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>Capture of the clipboard is paused.</extracomment>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>Capture unavailable</source>
        <translation>无法记录</translation>
    </message>
    <message>
        <source>↑↓  Del Delete  Ctrl+P Pin</source>
        <extracomment>Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard shows them.</extracomment>
        <translation>↑↓  Del 删除  Ctrl+P 固定</translation>
    </message>
    <message>
        <source>Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 opens the clip&apos;s menu; Shift+Delete deletes while searching.</source>
        <translation>Page Up、Page Down、Ctrl+Home 和 Ctrl+End 可移动更远；菜单键或 Shift+F10 打开剪贴项菜单；搜索时 Shift+Delete 可删除。</translation>
    </message>
    <message>
        <source>Ctrl+Y Preview</source>
        <extracomment>A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.</extracomment>
        <translation>Ctrl+Y 预览</translation>
    </message>
    <message>
        <source>Preview selected clip (Ctrl+Y)</source>
        <translation>预览所选剪贴项 (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>复制到剪贴板</translation>
    </message>
    <message>
        <source>Unpin</source>
        <extracomment>A clip&apos;s menu: keep the clip in the history (pin) or let it go (unpin).</extracomment>
        <translation>取消固定</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A clip&apos;s menu: delete this clip.</extracomment>
        <translation>删除</translation>
    </message>
    <message>
        <source>Show all clips</source>
        <translation>显示全部剪贴项</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>继续记录</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>暂停记录</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A button: put the selected clip on the clipboard (and paste it into the last window).</extracomment>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Paste selected clip (Return)</source>
        <translation>粘贴所选剪贴项 (回车)</translation>
    </message>
    <message>
        <source>Copy selected clip (Return)</source>
        <translation>复制所选剪贴项 (回车)</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.</source>
        <translation>您复制的内容会显示在这里。可使用 %1 或运行“brimlet toggle”再次打开此列表。</translation>
    </message>
    <message>
        <source>Copies you make will show up here. To open this list again, run “brimlet toggle”; your desktop&apos;s settings can bind it to a key.</source>
        <translation>您复制的内容会显示在这里。要再次打开此列表，请运行“brimlet toggle”；可在桌面设置中将其绑定到按键。</translation>
    </message>
    <message>
        <source>Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it</source>
        <extracomment>What a screen reader says for the key hints of the history&apos;s footer.</extracomment>
        <translation>上下方向键选择剪贴项，Del 删除，Ctrl+P 固定</translation>
    </message>
    <message>
        <source>Preview</source>
        <extracomment>What a screen reader says for the footer&apos;s Preview button.</extracomment>
        <translation>预览</translation>
    </message>
    <message>
        <source>Clip actions</source>
        <extracomment>What a screen reader says for the menu of a clip in the history.</extracomment>
        <translation>剪贴项操作</translation>
    </message>
</context>
<context>
    <name>brimlet::PasteSender</name>
    <message>
        <source>This desktop does not let applications type into other windows.</source>
        <translation>此桌面不允许应用向其他窗口输入内容。</translation>
    </message>
</context>
<context>
    <name>brimlet::PortalHotKeyRegistrar</name>
    <message>
        <source>Open clipboard history</source>
        <translation>打开剪贴板历史</translation>
    </message>
</context>
<context>
    <name>brimlet::PreviewPanel</name>
    <message>
        <source>Clip Preview</source>
        <translation>剪贴项预览</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>链接</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsAboutCard</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Build %1</source>
        <translation>构建 %1</translation>
    </message>
    <message>
        <source>Checks for a newer version of Brimlet.</source>
        <translation>检查是否有更新版本的 Brimlet。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>Couldn’t check for updates. Try again later.</source>
        <translation>无法检查更新。请稍后再试。</translation>
    </message>
    <message>
        <source>You’re up to date.</source>
        <translation>已是最新版本。</translation>
    </message>
    <message>
        <source>No website release is available.</source>
        <translation>网站上没有可用的版本。</translation>
    </message>
    <message>
        <source>Brimlet %1 (build %2) is available.</source>
        <extracomment>%1 is a version number, %2 a build number.</extracomment>
        <translation>Brimlet %1（构建 %2）现已推出。</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>正在检查…</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsCaptureCard</name>
    <message>
        <source>Capture</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>Capture clipboard changes</source>
        <translation>记录剪贴板变化</translation>
    </message>
    <message>
        <source>Also keep selected text</source>
        <translation>同时保存选中的文本</translation>
    </message>
    <message>
        <source>Not allowed on this desktop</source>
        <translation>此桌面不允许</translation>
    </message>
    <message>
        <source>Clipboard access</source>
        <translation>剪贴板访问</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>How long unpinned clips are kept.</extracomment>
        <translation>1 天</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n 天</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep unpinned clips for</source>
        <translation>未固定剪贴项保留</translation>
    </message>
    <message numerus="yes">
        <source>Unpinned history holds up to %n clips and %1 MiB of clip data. Pins stay until you remove them.</source>
        <extracomment>%n is the most unpinned clips kept, %1 the most data they take in MiB.</extracomment>
        <translation>
            <numerusform>未固定的历史记录最多保存 %n 个剪贴项和 %1 MiB 数据。已固定的剪贴项会一直保留，直到您将其移除。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsExcludedAppsCard</name>
    <message>
        <source>Type an application ID, such as org.keepassxc.KeePassXC.</source>
        <translation>请输入应用 ID，例如 org.keepassxc.KeePassXC。</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain spaces.</source>
        <translation>应用 ID 不能包含空格。</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain control characters.</source>
        <translation>应用 ID 不能包含控制字符。</translation>
    </message>
    <message>
        <source>An application ID can&apos;t be longer than 255 bytes.</source>
        <translation>应用 ID 不能超过 255 字节。</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>排除的应用</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>应用 ID</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>选择应用…</translation>
    </message>
    <message>
        <source>Copies made in these apps are not kept, nor are passwords that password managers mark as secret. Brimlet knows an app by the window you copy in, which not every desktop tells; to be sure, pause capture before copying something sensitive.</source>
        <translation>在这些应用中复制的内容不会保存，密码管理器标记为机密的密码也不会保存。Brimlet 根据您复制时所在的窗口识别应用，但并非每个桌面都会提供此信息；为保险起见，复制敏感内容前请暂停记录。</translation>
    </message>
    <message>
        <source>Brimlet can&apos;t use this ID.</source>
        <translation>Brimlet 无法使用此 ID。</translation>
    </message>
    <message>
        <source>This app has no usable application ID.</source>
        <translation>此应用没有可用的应用 ID。</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t say how to recognise its windows, so its copies may still be kept. Pause capture while you use it.</source>
        <translation>%1 未说明如何识别其窗口，因此在其中复制的内容仍可能被保存。使用时请暂停记录。</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is an application ID.</extracomment>
        <translation>移除 %1</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsGeneralCard</name>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>Paste after copying</source>
        <translation>复制后粘贴</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be added to the desktop’s autostart.</source>
        <translation>无法将 Brimlet 添加到桌面自启动。</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be removed from the desktop’s autostart.</source>
        <translation>无法将 Brimlet 从桌面自启动中移除。</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsShortcutCard</name>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>使用默认值</translation>
    </message>
    <message>
        <source>Open history</source>
        <translation>打开历史记录</translation>
    </message>
    <message>
        <source>Press a letter or number with Super or Control. Keys the desktop already uses can’t be recorded. Esc cancels.</source>
        <translation>请按 Super 或 Ctrl 加一个字母或数字。桌面已使用的按键无法录制。按 Esc 取消。</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>正在等待按键…</translation>
    </message>
    <message>
        <source>Disabled</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>不可用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>录制…</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <extracomment>%1 is the command to bind to a key.</extracomment>
        <translation>命令：%1</translation>
    </message>
    <message>
        <source>In the %1 configuration: %2</source>
        <extracomment>%1 is a desktop&apos;s name (sway, Hyprland), %2 a line of its configuration file.</extracomment>
        <translation>在 %1 配置中：%2</translation>
    </message>
    <message>
        <source>Recording: press the new shortcut</source>
        <extracomment>What a screen reader says of the keyboard shortcut while a new one is recorded.</extracomment>
        <translation>正在录制：请按下新的快捷键</translation>
    </message>
    <message>
        <source>The shortcut is %1</source>
        <extracomment>%1 is a key combination, such as Shift+Super+V.</extracomment>
        <translation>快捷键为 %1</translation>
    </message>
    <message>
        <source>The shortcut is disabled</source>
        <translation>快捷键已停用</translation>
    </message>
    <message>
        <source>The shortcut is unavailable</source>
        <translation>快捷键不可用</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <extracomment>What a screen reader says for the Cancel button that ends recording a keyboard shortcut.</extracomment>
        <translation>取消录制</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsWindow</name>
    <message>
        <source>Brimlet Settings</source>
        <translation>Brimlet 设置</translation>
    </message>
</context>
<context>
    <name>brimlet::ShellBridge</name>
    <message>
        <source>GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>The command in backquotes is typed as it is; &quot;Log out&quot; as the desktop&apos;s menu says it.</extracomment>
        <translation>GNOME Shell 尚未加载 Brimlet 扩展。请注销后重新登录；如果仍然无效，请运行 `gnome-extensions enable brimlet@zembrolastine.me`，然后注销并重新登录。</translation>
    </message>
    <message>
        <source>On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is not installed. Install Brimlet&apos;s package with its extension, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <translation>在 GNOME 上只有 Shell 扩展能读取剪贴板，而 Brimlet 扩展尚未安装。请安装带有扩展的 Brimlet 软件包，运行 `gnome-extensions enable brimlet@zembrolastine.me`，然后注销并重新登录。</translation>
    </message>
    <message>
        <source>The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>&quot;Extensions&quot; is the name of GNOME&apos;s application that turns extensions on and off.</extracomment>
        <translation>GNOME Shell 的 Brimlet 扩展已关闭。请在“扩展”中启用它，或运行 `gnome-extensions enable brimlet@zembrolastine.me`，然后注销并重新登录。</translation>
    </message>
    <message>
        <source>The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install the extension that came with this Brimlet, then log out and back in.</source>
        <translation>GNOME Shell 中的 Brimlet 扩展属于另一个版本的 Brimlet。请安装随此 Brimlet 提供的扩展，然后注销并重新登录。</translation>
    </message>
    <message>
        <source>GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.</source>
        <translation>GNOME Shell 在会话总线上没有响应，因此 Brimlet 无法连接到它的扩展。</translation>
    </message>
</context>
<context>
    <name>brimlet::TrayController</name>
    <message>
        <source>Open History</source>
        <translation>打开历史记录</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>暂停记录</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>退出 Brimlet</translation>
    </message>
    <message>
        <source>Brimlet — capture paused</source>
        <translation>Brimlet — 记录已暂停</translation>
    </message>
    <message>
        <source>Brimlet — this desktop doesn&apos;t let it read the clipboard</source>
        <translation>Brimlet — 此桌面不允许其读取剪贴板</translation>
    </message>
    <message>
        <source>Brimlet</source>
        <translation>Brimlet</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>继续记录</translation>
    </message>
</context>
</TS>

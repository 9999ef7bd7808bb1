<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>brimlet::AppDelegate</name>
    <message>
        <source>Clear unpinned history?</source>
        <translation>ピン留めしていない履歴を消去しますか？</translation>
    </message>
    <message>
        <source>Pinned clips will stay in your history.</source>
        <translation>ピン留めした項目は履歴に残ります。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Clear Unpinned</source>
        <translation>ピン留め以外を消去</translation>
    </message>
</context>
<context>
    <name>brimlet::ApplicationPicker</name>
    <message>
        <source>Choose App</source>
        <translation>アプリを選択</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>アプリを検索</translation>
    </message>
    <message>
        <source>This app doesn&apos;t say how to recognise its windows, so Brimlet may still keep what you copy in it. Pause capture while you use it.</source>
        <translation>このアプリはウィンドウの識別方法を示していないため、Brimlet がこのアプリでコピーした内容を保存する場合があります。使用中は記録を一時停止してください。</translation>
    </message>
    <message>
        <source>Exclude App</source>
        <translation>アプリを除外</translation>
    </message>
</context>
<context>
    <name>brimlet::BrimletModel</name>
    <message>
        <source>Couldn’t read this clip from local history.</source>
        <translation>この項目をローカルの履歴から読み込めませんでした。</translation>
    </message>
    <message>
        <source>Couldn’t copy this clip to the clipboard.</source>
        <translation>この項目をクリップボードにコピーできませんでした。</translation>
    </message>
    <message>
        <source>Brimlet started a new history. The damaged file was kept as %1.</source>
        <extracomment>%1 is the name of the damaged history file.</extracomment>
        <translation>Brimlet は新しい履歴を開始しました。破損したファイルは %1 として残してあります。</translation>
    </message>
    <message>
        <source>Not kept: Brimlet does not keep content of the type %1</source>
        <extracomment>%1 is a type name the copying application gave its content, such as image/x-foo.</extracomment>
        <translation>保存しませんでした: Brimlet は種類が %1 の内容を保存しません</translation>
    </message>
    <message>
        <source>Not kept: an image of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>保存しませんでした: %1 の画像は上限の %2 を超えています</translation>
    </message>
    <message>
        <source>Not kept: an image larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>保存しませんでした: 画像が上限の %1 を超えています</translation>
    </message>
    <message>
        <source>Not kept: a text of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>保存しませんでした: %1 のテキストは上限の %2 を超えています</translation>
    </message>
    <message>
        <source>Not kept: a text larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>保存しませんでした: テキストが上限の %1 を超えています</translation>
    </message>
    <message>
        <source>Not kept: a file list of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>保存しませんでした: %1 のファイル一覧は上限の %2 を超えています</translation>
    </message>
    <message>
        <source>Not kept: a file list larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>保存しませんでした: ファイル一覧が上限の %1 を超えています</translation>
    </message>
    <message>
        <source>Not kept: content of %1 is larger than the %2 limit</source>
        <extracomment>%1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).</extracomment>
        <translation>保存しませんでした: %1 の内容は上限の %2 を超えています</translation>
    </message>
    <message>
        <source>Not kept: content larger than the %1 limit</source>
        <extracomment>%1 is the limit, a number with its unit (16 MiB).</extracomment>
        <translation>保存しませんでした: 内容が上限の %1 を超えています</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop refused it. Choose another shortcut.</source>
        <translation>%1 は使用できません: デスクトップが拒否しました。別のショートカットを選んでください。</translation>
    </message>
    <message>
        <source>%1 is unavailable: the desktop bound no key to it. Choose another shortcut.</source>
        <translation>%1 は使用できません: デスクトップがキーを割り当てませんでした。別のショートカットを選んでください。</translation>
    </message>
    <message>
        <source>%1 is unavailable: another shortcut of the desktop already uses it. Choose another shortcut.</source>
        <translation>%1 は使用できません: デスクトップの別のショートカットがすでに使っています。別のショートカットを選んでください。</translation>
    </message>
    <message>
        <source>%1 is unavailable. Choose another shortcut.</source>
        <translation>%1 は使用できません。別のショートカットを選んでください。</translation>
    </message>
    <message>
        <source>This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings to the command brimlet toggle.</source>
        <extracomment>&quot;brimlet toggle&quot; is a command, typed as it is.</extracomment>
        <translation>このデスクトップはアプリにグローバルショートカットを提供していません。デスクトップの設定でコマンド brimlet toggle にキーを割り当ててください。</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipListModel</name>
    <message>
        <source>%1, text, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1、テキスト、ピン留め済み</translation>
    </message>
    <message>
        <source>%1, text</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the clip&apos;s text.</extracomment>
        <translation>%1、テキスト</translation>
    </message>
    <message>
        <source>%1, link, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the link.</extracomment>
        <translation>%1、リンク、ピン留め済み</translation>
    </message>
    <message>
        <source>%1, link</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the link.</extracomment>
        <translation>%1、リンク</translation>
    </message>
    <message>
        <source>%1, image, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1、画像、ピン留め済み</translation>
    </message>
    <message>
        <source>%1, image</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the image&apos;s title.</extracomment>
        <translation>%1、画像</translation>
    </message>
    <message>
        <source>%1, file, pinned</source>
        <extracomment>What a screen reader says for a pinned row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1、ファイル、ピン留め済み</translation>
    </message>
    <message>
        <source>%1, file</source>
        <extracomment>What a screen reader says for a row of the history; %1 is the file&apos;s name.</extracomment>
        <translation>%1、ファイル</translation>
    </message>
</context>
<context>
    <name>brimlet::ClipPreviewView</name>
    <message>
        <source>Text</source>
        <extracomment>The kind of a clip.</extracomment>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>%1 から</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>%1 からコピー</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 文字</translation>
    </message>
    <message numerus="yes">
        <source>%1 characters</source>
        <translation>
            <numerusform>%1 文字</numerusform>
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
        <translation>プレビューを表示できません</translation>
    </message>
</context>
<context>
    <name>brimlet::DeniedAccess</name>
    <message>
        <source>This desktop does not let applications read the clipboard in the background. Brimlet records copies on a desktop that offers a data-control protocol, or in an X11 session.</source>
        <translation>このデスクトップでは、アプリがバックグラウンドでクリップボードを読み取ることはできません。Brimlet は data-control プロトコルを提供するデスクトップか X11 セッションでコピーを記録します。</translation>
    </message>
</context>
<context>
    <name>brimlet::DropPanel</name>
    <message>
        <source>Drop to Copy</source>
        <translation>ドロップしてコピー</translation>
    </message>
</context>
<context>
    <name>brimlet::DropZone</name>
    <message>
        <source>Drop to copy</source>
        <translation>ここにドロップしてコピー</translation>
    </message>
    <message>
        <source>Saved to history</source>
        <translation>履歴に保存しました</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Said after a dropped item went to the clipboard.</extracomment>
        <translation>コピーしました</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryPanel</name>
    <message>
        <source>Clipboard History</source>
        <translation>クリップボード履歴</translation>
    </message>
</context>
<context>
    <name>brimlet::HistoryView</name>
    <message>
        <source>All clips</source>
        <translation>すべての項目</translation>
    </message>
    <message>
        <source>Pinned</source>
        <extracomment>A filter of the history: the pinned clips.</extracomment>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>A filter of the history: text clips.</extracomment>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Showing Pinned only: click to show all clips</source>
        <translation>ピン留めのみ表示中：クリックするとすべて表示</translation>
    </message>
    <message>
        <source>Showing Text only: click to show all clips</source>
        <translation>テキストのみ表示中：クリックするとすべて表示</translation>
    </message>
    <message>
        <source>Showing Links only: click to show all clips</source>
        <translation>リンクのみ表示中：クリックするとすべて表示</translation>
    </message>
    <message>
        <source>Showing Images only: click to show all clips</source>
        <translation>画像のみ表示中：クリックするとすべて表示</translation>
    </message>
    <message>
        <source>Showing Files only: click to show all clips</source>
        <translation>ファイルのみ表示中：クリックするとすべて表示</translation>
    </message>
    <message>
        <source>This desktop doesn&apos;t let apps read the clipboard in the background, so Brimlet records nothing here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.</source>
        <translation>このデスクトップではアプリがバックグラウンドでクリップボードを読み取れないため、Brimlet はここでは何も記録しません。X11 セッションや、それを許可する Wayland デスクトップ（Sway や KDE Plasma など）で動作します。</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1 or Brimlet&apos;s icon in the panel.</source>
        <translation>コピーした内容がここに表示されます。この一覧は %1 またはパネルの Brimlet アイコンで再び開けます。</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with Brimlet&apos;s icon in the panel.</source>
        <translation>コピーした内容がここに表示されます。この一覧はパネルの Brimlet アイコンで再び開けます。</translation>
    </message>
    <message>
        <source>No matching clips</source>
        <translation>一致する項目はありません</translation>
    </message>
    <message>
        <source>No pinned clips</source>
        <translation>ピン留めした項目はありません</translation>
    </message>
    <message>
        <source>No clips in this filter</source>
        <translation>このフィルターに該当する項目はありません</translation>
    </message>
    <message>
        <source>Clipboard history is empty</source>
        <translation>クリップボード履歴は空です</translation>
    </message>
    <message>
        <source>Search clipboard</source>
        <translation>クリップボードを検索</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>検索をクリア</translation>
    </message>
    <message>
        <source>Filter history</source>
        <translation>履歴を絞り込む</translation>
    </message>
    <message>
        <source>History actions</source>
        <translation>履歴の操作</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Clear Unpinned History…</source>
        <translation>ピン留めしていない履歴を消去…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Brimlet を終了</translation>
    </message>
    <message>
        <source>Retry Storage</source>
        <translation>保存を再試行</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>Capture of the clipboard is paused.</extracomment>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Capture unavailable</source>
        <translation>記録できません</translation>
    </message>
    <message>
        <source>↑↓  Del Delete  Ctrl+P Pin</source>
        <extracomment>Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard shows them.</extracomment>
        <translation>↑↓  Del 削除  Ctrl+P ピン留め</translation>
    </message>
    <message>
        <source>Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 opens the clip&apos;s menu; Shift+Delete deletes while searching.</source>
        <translation>Page Up、Page Down、Ctrl+Home、Ctrl+End で大きく移動します。メニューキーか Shift+F10 で項目のメニューを開き、検索中は Shift+Delete で削除します。</translation>
    </message>
    <message>
        <source>Ctrl+Y Preview</source>
        <extracomment>A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.</extracomment>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Preview selected clip (Ctrl+Y)</source>
        <translation>選択した項目をプレビュー (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>クリップボードにコピー</translation>
    </message>
    <message>
        <source>Unpin</source>
        <extracomment>A clip&apos;s menu: keep the clip in the history (pin) or let it go (unpin).</extracomment>
        <translation>ピン留めを外す</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A clip&apos;s menu: delete this clip.</extracomment>
        <translation>削除</translation>
    </message>
    <message>
        <source>Show all clips</source>
        <translation>すべての項目を表示</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>記録を再開</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>記録を一時停止</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A button: put the selected clip on the clipboard (and paste it into the last window).</extracomment>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Paste selected clip (Return)</source>
        <translation>選択した項目を貼り付け (Enter)</translation>
    </message>
    <message>
        <source>Copy selected clip (Return)</source>
        <translation>選択した項目をコピー (Enter)</translation>
    </message>
    <message>
        <source>Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.</source>
        <translation>コピーした内容がここに表示されます。この一覧は %1 か「brimlet toggle」の実行で再び開けます。</translation>
    </message>
    <message>
        <source>Copies you make will show up here. To open this list again, run “brimlet toggle”; your desktop&apos;s settings can bind it to a key.</source>
        <translation>コピーした内容がここに表示されます。この一覧を再び開くには「brimlet toggle」を実行してください。デスクトップの設定でキーに割り当てられます。</translation>
    </message>
    <message>
        <source>Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it</source>
        <extracomment>What a screen reader says for the key hints of the history&apos;s footer.</extracomment>
        <translation>上下の矢印キーで項目を選択、Del で削除、Ctrl+P でピン留め</translation>
    </message>
    <message>
        <source>Preview</source>
        <extracomment>What a screen reader says for the footer&apos;s Preview button.</extracomment>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Clip actions</source>
        <extracomment>What a screen reader says for the menu of a clip in the history.</extracomment>
        <translation>項目の操作</translation>
    </message>
</context>
<context>
    <name>brimlet::PasteSender</name>
    <message>
        <source>This desktop does not let applications type into other windows.</source>
        <translation>このデスクトップでは、アプリがほかのウィンドウに入力することはできません。</translation>
    </message>
</context>
<context>
    <name>brimlet::PortalHotKeyRegistrar</name>
    <message>
        <source>Open clipboard history</source>
        <translation>クリップボード履歴を開く</translation>
    </message>
</context>
<context>
    <name>brimlet::PreviewPanel</name>
    <message>
        <source>Clip Preview</source>
        <translation>項目のプレビュー</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>リンク</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsAboutCard</name>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Build %1</source>
        <translation>ビルド %1</translation>
    </message>
    <message>
        <source>Checks for a newer version of Brimlet.</source>
        <translation>Brimlet の新しいバージョンを確認します。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message>
        <source>Couldn’t check for updates. Try again later.</source>
        <translation>アップデートを確認できませんでした。後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>You’re up to date.</source>
        <translation>最新の状態です。</translation>
    </message>
    <message>
        <source>No website release is available.</source>
        <translation>Web サイトで入手できるリリースはありません。</translation>
    </message>
    <message>
        <source>Brimlet %1 (build %2) is available.</source>
        <extracomment>%1 is a version number, %2 a build number.</extracomment>
        <translation>Brimlet %1（ビルド %2）が利用できます。</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsCaptureCard</name>
    <message>
        <source>Capture</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>Capture clipboard changes</source>
        <translation>クリップボードの変更を記録</translation>
    </message>
    <message>
        <source>Also keep selected text</source>
        <translation>選択したテキストも保存</translation>
    </message>
    <message>
        <source>Not allowed on this desktop</source>
        <translation>このデスクトップでは許可されていません</translation>
    </message>
    <message>
        <source>Clipboard access</source>
        <translation>クリップボードへのアクセス</translation>
    </message>
    <message>
        <source>1 day</source>
        <extracomment>How long unpinned clips are kept.</extracomment>
        <translation>1 日</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n 日</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep unpinned clips for</source>
        <translation>ピン留めしていない項目の保存期間</translation>
    </message>
    <message numerus="yes">
        <source>Unpinned history holds up to %n clips and %1 MiB of clip data. Pins stay until you remove them.</source>
        <extracomment>%n is the most unpinned clips kept, %1 the most data they take in MiB.</extracomment>
        <translation>
            <numerusform>ピン留めしていない履歴には最大 %n 項目、%1 MiB のデータを保存します。ピン留めした項目は削除するまで残ります。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsExcludedAppsCard</name>
    <message>
        <source>Type an application ID, such as org.keepassxc.KeePassXC.</source>
        <translation>アプリケーション ID を入力してください（例: org.keepassxc.KeePassXC）。</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain spaces.</source>
        <translation>アプリケーション ID に空白は使えません。</translation>
    </message>
    <message>
        <source>An application ID can&apos;t contain control characters.</source>
        <translation>アプリケーション ID に制御文字は使えません。</translation>
    </message>
    <message>
        <source>An application ID can&apos;t be longer than 255 bytes.</source>
        <translation>アプリケーション ID は 255 バイト以下にしてください。</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>除外するアプリ</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>アプリケーション ID</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>アプリを選択…</translation>
    </message>
    <message>
        <source>Copies made in these apps are not kept, nor are passwords that password managers mark as secret. Brimlet knows an app by the window you copy in, which not every desktop tells; to be sure, pause capture before copying something sensitive.</source>
        <translation>これらのアプリでコピーした内容は保存されません。パスワードマネージャーが秘密として示したパスワードも保存されません。Brimlet はコピーしたウィンドウでアプリを識別しますが、すべてのデスクトップがそれを伝えるわけではありません。確実を期すには、機密情報をコピーする前に記録を一時停止してください。</translation>
    </message>
    <message>
        <source>Brimlet can&apos;t use this ID.</source>
        <translation>Brimlet はこの ID を使用できません。</translation>
    </message>
    <message>
        <source>This app has no usable application ID.</source>
        <translation>このアプリには使用できるアプリケーション ID がありません。</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t say how to recognise its windows, so its copies may still be kept. Pause capture while you use it.</source>
        <translation>%1 はウィンドウの識別方法を示していないため、コピーした内容が保存される場合があります。使用中は記録を一時停止してください。</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is an application ID.</extracomment>
        <translation>%1 を削除</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsGeneralCard</name>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Paste after copying</source>
        <translation>コピー後に貼り付け</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be added to the desktop’s autostart.</source>
        <translation>Brimlet をデスクトップの自動起動に追加できませんでした。</translation>
    </message>
    <message>
        <source>Brimlet couldn’t be removed from the desktop’s autostart.</source>
        <translation>Brimlet をデスクトップの自動起動から削除できませんでした。</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsShortcutCard</name>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>無効にする</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>デフォルトに戻す</translation>
    </message>
    <message>
        <source>Open history</source>
        <translation>履歴を開く</translation>
    </message>
    <message>
        <source>Press a letter or number with Super or Control. Keys the desktop already uses can’t be recorded. Esc cancels.</source>
        <translation>Super か Ctrl と一緒に文字キーか数字キーを押してください。デスクトップが使用中のキーは登録できません。Esc でキャンセルします。</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>キー入力を待っています…</translation>
    </message>
    <message>
        <source>Disabled</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>無効</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <extracomment>The state of the keyboard shortcut.</extracomment>
        <translation>利用できません</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>登録…</translation>
    </message>
    <message>
        <source>Command: %1</source>
        <extracomment>%1 is the command to bind to a key.</extracomment>
        <translation>コマンド: %1</translation>
    </message>
    <message>
        <source>In the %1 configuration: %2</source>
        <extracomment>%1 is a desktop&apos;s name (sway, Hyprland), %2 a line of its configuration file.</extracomment>
        <translation>%1 の設定ファイル: %2</translation>
    </message>
    <message>
        <source>Recording: press the new shortcut</source>
        <extracomment>What a screen reader says of the keyboard shortcut while a new one is recorded.</extracomment>
        <translation>登録中: 新しいショートカットを押してください</translation>
    </message>
    <message>
        <source>The shortcut is %1</source>
        <extracomment>%1 is a key combination, such as Shift+Super+V.</extracomment>
        <translation>ショートカットは %1 です</translation>
    </message>
    <message>
        <source>The shortcut is disabled</source>
        <translation>ショートカットは無効です</translation>
    </message>
    <message>
        <source>The shortcut is unavailable</source>
        <translation>ショートカットは利用できません</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <extracomment>What a screen reader says for the Cancel button that ends recording a keyboard shortcut.</extracomment>
        <translation>登録をキャンセル</translation>
    </message>
</context>
<context>
    <name>brimlet::SettingsWindow</name>
    <message>
        <source>Brimlet Settings</source>
        <translation>Brimlet の設定</translation>
    </message>
</context>
<context>
    <name>brimlet::ShellBridge</name>
    <message>
        <source>GNOME Shell has not loaded the Brimlet extension. Log out and back in; if that does not help, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>The command in backquotes is typed as it is; &quot;Log out&quot; as the desktop&apos;s menu says it.</extracomment>
        <translation>GNOME Shell は Brimlet の拡張機能を読み込んでいません。ログアウトしてから再度ログインしてください。それでも解決しない場合は `gnome-extensions enable brimlet@zembrolastine.me` を実行し、ログアウトしてから再度ログインしてください。</translation>
    </message>
    <message>
        <source>On GNOME only a Shell extension can read the clipboard, and the Brimlet extension is not installed. Install Brimlet&apos;s package with its extension, run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <translation>GNOME ではクリップボードを読み取れるのは Shell の拡張機能だけですが、Brimlet の拡張機能がインストールされていません。拡張機能を含む Brimlet のパッケージをインストールし、`gnome-extensions enable brimlet@zembrolastine.me` を実行してから、ログアウトして再度ログインしてください。</translation>
    </message>
    <message>
        <source>The Brimlet extension for GNOME Shell is turned off. Enable it in Extensions, or run `gnome-extensions enable brimlet@zembrolastine.me`, then log out and back in.</source>
        <extracomment>&quot;Extensions&quot; is the name of GNOME&apos;s application that turns extensions on and off.</extracomment>
        <translation>GNOME Shell の Brimlet 拡張機能はオフになっています。「拡張機能」で有効にするか、`gnome-extensions enable brimlet@zembrolastine.me` を実行してから、ログアウトして再度ログインしてください。</translation>
    </message>
    <message>
        <source>The Brimlet extension in GNOME Shell belongs to another version of Brimlet. Install the extension that came with this Brimlet, then log out and back in.</source>
        <translation>GNOME Shell の Brimlet 拡張機能は別のバージョンの Brimlet のものです。この Brimlet に付属する拡張機能をインストールしてから、ログアウトして再度ログインしてください。</translation>
    </message>
    <message>
        <source>GNOME Shell does not answer on the session bus, so Brimlet cannot reach its extension.</source>
        <translation>GNOME Shell がセッションバスで応答しないため、Brimlet は拡張機能に接続できません。</translation>
    </message>
</context>
<context>
    <name>brimlet::TrayController</name>
    <message>
        <source>Open History</source>
        <translation>履歴を開く</translation>
    </message>
    <message>
        <source>Pause Capture</source>
        <translation>記録を一時停止</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit Brimlet</source>
        <translation>Brimlet を終了</translation>
    </message>
    <message>
        <source>Brimlet — capture paused</source>
        <translation>Brimlet — 記録を一時停止中</translation>
    </message>
    <message>
        <source>Brimlet — this desktop doesn&apos;t let it read the clipboard</source>
        <translation>Brimlet — このデスクトップではクリップボードを読み取れません</translation>
    </message>
    <message>
        <source>Brimlet</source>
        <translation>Brimlet</translation>
    </message>
    <message>
        <source>Resume Capture</source>
        <translation>記録を再開</translation>
    </message>
</context>
</TS>

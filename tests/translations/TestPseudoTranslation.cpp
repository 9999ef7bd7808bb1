// SPDX-License-Identifier: MIT
#include "app/DelegateHarness.h"
#include "app/DropPanel.h"
#include "app/DropZone.h"
#include "app/HistoryPanel.h"
#include "app/PanelSheet.h"
#include "app/PreviewController.h"
#include "app/PreviewPanel.h"
#include "app/SettingsWindow.h"
#include "app/TrayController.h"
#include "clip/Payloads.h"
#include "desktop/DesktopEntries.h"
#include "support/PlainPng.h"
#include "translations/CutTexts.h"
#include "ui/ApplicationPicker.h"
#include "ui/ClipPreviewView.h"
#include "ui/HistoryView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>

using namespace brimlet;

namespace {

// Puts the application into one window state per data row over a fresh harness, then reads back
// the texts its widgets and menus hold and looks for letters outside the marks of the pseudo
// translation. checkWidgets and checkMenu gather the texts and pass them to checkText, which
// records a failure in m_unmarked and goes on, so one run names all unmarked texts of a state. The
// test slot asserts at its end that this list is empty, and cleanup empties it for the next row.
// Room is judged apart from that, by cutTexts. The translator must be installed before the first
// window is built.
const QChar openMark(0x27E6);
const QChar closeMark(0x27E7);

// What is left of a text once every marked run is taken out, markup dropped.
QString unmarkedPart(const QString& text)
{
    // Tag and attribute names are letters too, so rich text left as markup would count as
    // untranslated; only what the document would display is examined.
    QString plain = text;
    if (Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        plain = document.toPlainText();
    }
    QString left;
    // Marks nest when one translated text is inserted into another, so depth is counted instead of
    // a flag kept: "⟦Delete ⟦Pins⟧ now⟧ x" leaves " x", where a flag would have left "now" as
    // well. A closing mark without an opening one leaves the depth at 0, so the text after it
    // still counts.
    int depth = 0;
    for (const QChar c : plain) {
        if (c == openMark)
            ++depth;
        else if (c == closeMark)
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            left += c;
    }
    return left;
}

} // namespace

// Every window a person sees, in every state that shows other texts, laid out in a pseudo
// translation that marks each translated text and makes it 40% longer: a text that never
// went through the translation shows unmarked, and a layout that fits only the English cuts
// the padding.
class TestPseudoTranslation final : public QObject {
    Q_OBJECT

public:
    // Each enumerator becomes a data row by itself, but its state is built in the switch of the
    // test. One without a case there would leave roots and menus empty, and its row would pass
    // with nothing examined.
    enum class Surface {
        emptyPanel,
        listedPanel,
        searchWithoutMatch,
        pausedPanel,
        deniedPanel,
        noticePanel,
        clearSheet,
        textPreview,
        imagePreview,
        dropPanel,
        trayMenu,
        settings,
        settingsShortcutRefused,
        settingsRecording,
        settingsCaptureDenied,
        settingsExclusions,
        applicationPicker,
    };
    Q_ENUM(Surface)

private slots:
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(BRIMLET_PSEUDO_TRANSLATION)));
        // Installing keeps a pointer and takes no ownership, so the translator is a member that
        // lives as long as the test object.
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
    }

    void everyTextIsTranslatedAndWhole_data()
    {
        QTest::addColumn<Surface>("surface");
        const QMetaEnum surfaces = QMetaEnum::fromType<Surface>();
        // Rows carry the enumerator's name, so one state can be run alone, for example
        // everyTextIsTranslatedAndWhole:trayMenu.
        for (int i = 0; i < surfaces.keyCount(); ++i)
            QTest::newRow(surfaces.key(i)) << Surface(surfaces.value(i));
    }

    void everyTextIsTranslatedAndWhole()
    {
        QFETCH(Surface, surface);
        // Declared before the delegate built from it, and so destroyed after it.
        HistoryHarness harness;
        const HistoryShortcut shortcut = HistoryShortcut::defaultShortcut();
        if (surface == Surface::settingsShortcutRefused) {
            // The factory has to be set before makeDelegate receives the harness. It captures the
            // shortcut by value because the harness that holds the factory is declared earlier and
            // outlives that local.
            harness.makeRegistrar = [shortcut]() -> std::unique_ptr<HotKeyRegistrar> {
                auto registrar = std::make_unique<FakeHotKeyRegistrar>();
                registrar->refuse(shortcut.keyCode, shortcut.modifiers);
                return registrar;
            };
        }
        // The image is added last on purpose: the preview states below count on it being the first
        // clip of the model and a text being the last.
        if (surface != Surface::emptyPanel) {
            harness.addTexts(3);
            harness.addPayload(*imagePayload(pngBytes(40, 30, Qt::darkCyan), QStringLiteral("public.png")));
        }
        auto delegate = makeDelegate(harness);
        BrimletModel& model = delegate->model();
        // User data, shown as it is: the clips' titles, the key, what the user typed.
        QStringList exempt{QStringLiteral("clip 1"), QStringLiteral("clip 2"), QStringLiteral("clip 3"),
                           shortcut.displayText(), QStringLiteral("zzzz")};
        // And what Brimlet read from them: their detail, the time they were copied.
        for (const Clip& clip : model.clips())
            exempt << clip.title << clip.detail << ClipPreviewView::timeText(clip.capturedAt, QLocale());

        // Held outside the switch because roots keeps a bare pointer to the picker, which must
        // still be there when the checks after the switch run.
        std::unique_ptr<ApplicationPicker> picker;
        // Windows in roots are checked for unmarked texts and for cut ones; what is in menus is
        // checked for unmarked texts only.
        QList<const QWidget*> roots;
        QList<const QMenu*> menus;
        // A failing QVERIFY returns from the lambda alone: the row is marked as failed and the
        // panel stays out of roots, but the calling case carries on.
        const auto openPanel = [&] {
            delegate->showHistory(false, QPoint(200, 200));
            QVERIFY(QTest::qWaitForWindowExposed(delegate->historyPanel()));
            roots << delegate->historyPanel();
        };
        switch (surface) {
        case Surface::emptyPanel:
        case Surface::listedPanel:
            openPanel();
            break;
        case Surface::searchWithoutMatch:
            openPanel();
            QTest::keyClicks(delegate->historyView()->findChild<QLineEdit*>(QStringLiteral("history-search")),
                             QStringLiteral("zzzz"));
            // Both conditions are needed. Right after typing, the search may not have begun, and
            // searching() alone would be false while the full list still shows.
            QTRY_VERIFY(!model.searching() && model.clips().isEmpty());
            break;
        case Surface::pausedPanel:
            model.togglePause();
            openPanel();
            break;
        case Surface::deniedPanel:
            harness.board.setAccess(ClipboardAccess::denied);
            // Changing the fake board does not by itself tell the model, so the model is made to
            // read the access again before the panel opens.
            model.refreshPasteboardAccess();
            openPanel();
            break;
        case Surface::noticePanel:
            // 1'572'864 is 1.5 × 1024 × 1024, so the text takes 1.5 MiB in UTF-8 at one byte a
            // letter. The check after the poll makes sure the state really has a notice to show.
            harness.board.copy({TestItem::plainText(QString(1'572'864, QLatin1Char('a')))});
            delegate->poll();
            QVERIFY(model.notice());
            openPanel();
            break;
        case Surface::clearSheet: {
            openPanel();
            // Signals are public in Qt, so the request is raised directly, without looking for the
            // control that sends it.
            emit delegate->historyView()->confirmClearRequested();
            // The sheet is a descendant of the history panel, which is already in roots, so its
            // texts are reached from there.
            auto* sheet = delegate->historyPanel()->findChild<PanelSheet*>();
            QVERIFY(sheet);
            QTRY_VERIFY(sheet->isVisible());
            break;
        }
        case Surface::textPreview:
        case Surface::imagePreview: {
            openPanel();
            const bool image = surface == Surface::imagePreview;
            const Clip clip = image ? model.clips().first() : model.clips().last();
            // Guards the order of the clips: should the model list them otherwise, the row fails
            // here and does not preview the wrong kind.
            QCOMPARE(clip.kind == ClipKind::image, image);
            delegate->previewController()->showPreview(clip, std::nullopt);
            PreviewPanel* preview = delegate->previewController()->panel();
            // The preview fills after the call returns, so its content is waited for, and for an
            // image its pixmap as well, before the widgets are read.
            QTRY_VERIFY(preview->isVisible() && preview->content());
            if (image)
                QTRY_VERIFY(!preview->content()->findChild<QLabel*>(QStringLiteral("image"))->pixmap().isNull());
            // The preview is a window of its own, checked in addition to the history panel that
            // openPanel added.
            roots << preview;
            break;
        }
        case Surface::dropPanel:
            delegate->dragStarted();
            QVERIFY(delegate->dropPanel());
            QTRY_VERIFY(delegate->dropPanel()->isVisible());
            roots << delegate->dropPanel();
            // The zone draws its states' texts itself, centred.
            for (const auto feedback :
                 {DropZone::Feedback::ready, DropZone::Feedback::saved, DropZone::Feedback::copied}) {
                // cutTexts sees only labels and buttons, so painted texts are measured here: each
                // must fit the zone's width less the padding at both sides.
                const DropZone& zone = delegate->dropPanel()->zone();
                checkText(DropZone::feedbackText(feedback), QStringLiteral("drop zone"), exempt);
                QVERIFY2(zone.feedbackWidth(feedback) <= zone.width() - 2 * DropZone::padding,
                         qPrintable(DropZone::feedbackText(feedback)));
            }
            break;
        case Surface::trayMenu:
            model.togglePause();
            // Refreshed by hand so that the menu reflects the pause just made.
            delegate->tray()->refreshStatusMenu();
            menus << delegate->tray()->statusMenu();
            // Nothing has been checked in this row yet, so this holds only if the list was emptied
            // after the row before.
            QVERIFY(m_unmarked.isEmpty());
            // The tool tip belongs to the tray icon, which is no widget, so checkWidgets would not
            // meet it.
            checkText(delegate->tray()->statusItem()->toolTip(), QStringLiteral("tray tool tip"), exempt);
            break;
        case Surface::applicationPicker: {
            // One installed application, which does not say how its windows are known: started
            // through a launcher, with a desktop file id that names nothing.
            QVERIFY(QDir(harness.dir.path()).mkpath(QStringLiteral("applications")));
            QFile entry(harness.dir.filePath(QStringLiteral("applications/editor.desktop")));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=sh -c editor\n");
            // Closing writes out what QFile still buffers, before DesktopEntries gets the
            // directory.
            entry.close();
            exempt << QStringLiteral("Editor") << QStringLiteral("editor.desktop");
            picker = std::make_unique<ApplicationPicker>(DesktopEntries({harness.dir.path()}));
            picker->show();
            QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
            picker->filter(QStringLiteral("Editor"));
            // Makes sure the note is on screen, so that its text is among those checked.
            QVERIFY(picker->unrecognisableNoteShown());
            roots << picker.get();
            break;
        }
        // This state falls through the two below it: the excluded application is added, access is
        // denied, and then the settings open, so one window shows the texts of all of them.
        case Surface::settingsExclusions:
            QVERIFY(model.addExcludedApp(QStringLiteral("org.example.editor")));
            exempt << QStringLiteral("org.example.editor");
            [[fallthrough]];
        case Surface::settingsCaptureDenied:
            harness.board.setAccess(ClipboardAccess::denied);
            model.refreshPasteboardAccess();
            [[fallthrough]];
        case Surface::settings:
        case Surface::settingsShortcutRefused:
        case Surface::settingsRecording:
            delegate->showSettings();
            QVERIFY(delegate->settingsWindow());
            QVERIFY(QTest::qWaitForWindowExposed(delegate->settingsWindow()));
            // Recording begins only once the window is exposed, so the texts it changes are those
            // of a settings window already laid out.
            if (surface == Surface::settingsRecording)
                model.setRecordingShortcut(true);
            if (surface == Surface::settingsExclusions) {
                // An ID the field refuses, with its reason.
                auto* field = delegate->settingsWindow()->findChild<QLineEdit*>(QStringLiteral("applicationIdField"));
                QTest::keyClicks(field, QStringLiteral("two words"));
                exempt << QStringLiteral("two words");
                delegate->settingsWindow()->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
                QVERIFY(delegate->settingsWindow()->findChild<QLabel*>(QStringLiteral("exclusionIssue"))->isVisible());
            }
            roots << delegate->settingsWindow();
            break;
        }

        for (const QWidget* root : std::as_const(roots)) {
            checkWidgets(*root, exempt);
            // Laid out once the last change of state has been: the settings follow their content's height.
            QTRY_VERIFY2(cutTexts(*root).isEmpty(),
                         qPrintable(QStringLiteral("cut: ") + cutTexts(*root).join(QStringLiteral(" | "))));
            // A button's menu is a popup that is hidden until opened, so the visibility filter of
            // checkWidgets passes it by; it is collected here for checkMenu.
            for (const QToolButton* button : root->findChildren<QToolButton*>()) {
                if (button->isVisibleTo(root) && button->menu())
                    menus << button->menu();
            }
        }
        // Runs after the loop over roots, which may still add menus.
        for (const QMenu* menu : std::as_const(menus))
            checkMenu(*menu, exempt);
        QVERIFY2(m_unmarked.isEmpty(),
                 qPrintable(QStringLiteral("unmarked: ") + m_unmarked.join(QStringLiteral(" | "))));
        delegate->quit();
    }

    // Runs after a failed row too, so its leftovers are not blamed on the next one.
    void cleanup() { m_unmarked.clear(); }

private:
    // A text fails when anything with a letter is left outside its marked runs, but for the
    // exempt user data.
    void checkText(const QString& text, const QString& where, const QStringList& exempt)
    {
        // User data is removed wherever it occurs, not only where it is the whole text: "⟦Copied⟧
        // clip 1" leaves " clip 1" and then a single space, which passes.
        QString left = unmarkedPart(text);
        for (const QString& data : exempt)
            left.remove(data);
        // Matches a letter of any script; digits, punctuation and symbols may stay unmarked.
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        if (left.contains(letter))
            m_unmarked.append(QStringLiteral("%1: %2").arg(where, text));
    }

    void checkWidgets(const QWidget& root, const QStringList& exempt)
    {
        // findChildren returns descendants only, so the root is put in by hand; otherwise its own
        // title and tool tip would go unchecked.
        QList<const QWidget*> widgets{&root};
        for (const QWidget* child : root.findChildren<QWidget*>()) {
            // Asks whether the child would show if root did, which leaves out hidden pages and
            // notes that are not part of this state.
            if (child->isVisibleTo(&root))
                widgets << child;
        }
        for (const QWidget* widget : std::as_const(widgets)) {
            const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                                : widget->objectName();
            if (widget->isWindow())
                checkText(widget->windowTitle(), name + QStringLiteral(" title"), exempt);
            checkText(widget->toolTip(), name + QStringLiteral(" tool tip"), exempt);
            // What a screen reader says of it is read to the person too.
            checkText(widget->accessibleName(), name + QStringLiteral(" accessible name"), exempt);
            checkText(widget->accessibleDescription(), name + QStringLiteral(" accessible description"), exempt);
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                checkText(label->text(), name, exempt);
            else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                // A dialog's standard buttons speak Qt's own translation, installed with ours.
                const auto* box = qobject_cast<const QDialogButtonBox*>(button->parentWidget());
                // A button added to the box with its own text reports NoButton and is checked like
                // others. The const_cast is needed only because standardButton takes a non-const
                // pointer; the button is not changed.
                if (!box || box->standardButton(const_cast<QAbstractButton*>(button)) == QDialogButtonBox::NoButton)
                    checkText(button->text(), name, exempt);
            } else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
                checkText(field->placeholderText(), name + QStringLiteral(" placeholder"), exempt);
            else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
                // Goes through all entries, since those not selected appear once the list opens.
                for (int i = 0; i < combo->count(); ++i)
                    checkText(combo->itemText(i), name, exempt);
            }
            if (const auto* list = qobject_cast<const QAbstractItemView*>(widget); list && list->model()) {
                // Rows draw their titles; what a screen reader says of them is text too.
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    const QModelIndex index = list->model()->index(row, 0);
                    // A model without this role gives an invalid value, which turns into an empty
                    // text and passes.
                    checkText(index.data(Qt::AccessibleTextRole).toString(), name + QStringLiteral(" row"), exempt);
                    checkText(index.data(Qt::AccessibleDescriptionRole).toString(), name + QStringLiteral(" row"),
                              exempt);
                }
            }
            for (const QAction* action : widget->actions()) {
                if (action->isVisible())
                    checkText(action->text(), name + QStringLiteral(" action"), exempt);
            }
        }
    }

    void checkMenu(const QMenu& menu, const QStringList& exempt)
    {
        for (const QAction* action : menu.actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            checkText(action->text(), QStringLiteral("menu"), exempt);
            // Without a tool tip of its own an action returns one made from its text, so an equal
            // one is left out to avoid reporting the same text twice.
            checkText(action->toolTip() == action->text() ? QString() : action->toolTip(),
                      QStringLiteral("menu tool tip"), exempt);
            // Submenus are followed to any depth.
            if (action->menu())
                checkMenu(*action->menu(), exempt);
        }
    }

    QTranslator m_translator;
    // Shared by the checks of one row: checkText appends to it, the test slot reads it and cleanup
    // empties it.
    QStringList m_unmarked;
};

QTEST_MAIN(TestPseudoTranslation)
#include "TestPseudoTranslation.moc"

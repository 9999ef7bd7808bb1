// SPDX-License-Identifier: MIT
#include "app/SettingsWindow.h"
#include "app/Translations.h"
#include "translations/CutTexts.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"
#include "ui/SettingsViewHarness.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QTranslator>

using namespace brimlet;

// The history panel and every settings card laid out in each translation: neither needs more
// than its width, and no visible label or button shows less than its whole text, whether cut
// at its side or, for a label that wraps, at its bottom.
class TestTranslatedLayout final : public QObject {
    Q_OBJECT

private slots:
    // Clearing before as well as after gives the first row, too, a start without translations.
    void init() { removeInstalled(); }
    void cleanup() { removeInstalled(); }

    void nothingIsCut_data()
    {
        QTest::addColumn<QString>("language");
        // These are the codes handed to installTranslations, and they name the rows as well.
        for (const char* language : {"de", "fr", "es", "it", "pt_BR", "ru", "zh_CN", "ja"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void nothingIsCut()
    {
        QFETCH(QString, language);
        // The call returns the language it installed. Comparing it keeps a missing translation
        // from passing as English, whose texts might well fit.
        QCOMPARE(installTranslations(*qApp, {language}, {QStringLiteral(BRIMLET_BUILT_TRANSLATIONS)}), language);

        HistoryHarness history;
        BrimletModel& model = history.started();
        // Clips are added so that the panel is laid out with rows and not in its empty state.
        history.addTexts(2);
        HistoryView panel(model);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // A layout that needs more room than the panel's width would widen it or cut its end.
        QVERIFY(panel.minimumSizeHint().width() <= HistoryView::viewWidth);
        // Kept in a variable so that the failure message lists the very texts the check found.
        const QStringList panelCut = cutTexts(panel);
        QVERIFY2(panelCut.isEmpty(), qPrintable(panelCut.join(QStringLiteral(" | "))));

        SettingsViewHarness settings;
        settings.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings.view.get()));
        // A minimum above the window's width means that some card cannot shrink far enough for
        // this language; the message gives the width it asks for.
        QVERIFY2(settings.view->minimumSizeHint().width() <= SettingsWindow::settingsWidth,
                 qPrintable(QString::number(settings.view->minimumSizeHint().width())));
        // The cards scroll only up and down: a column wider than its viewport is cut at the right.
        const auto* scroll = settings.view->findChild<QScrollArea*>();
        // Stops here when the view has no scroll area or the area no content, as both are
        // dereferenced next.
        QVERIFY(scroll && scroll->widget());
        // Measured against the viewport, not the scroll area, since a frame or scroll bar takes
        // its share of the width.
        QVERIFY2(scroll->widget()->minimumSizeHint().width() <= scroll->viewport()->width(),
                 qPrintable(QStringLiteral("%1 of %2 px")
                                .arg(scroll->widget()->minimumSizeHint().width())
                                .arg(scroll->viewport()->width())));
        const QStringList settingsCut = cutTexts(*settings.view);
        QVERIFY2(settingsCut.isEmpty(), qPrintable(settingsCut.join(QStringLiteral(" | "))));
    }

    // The caption states the history bounds from their constants, reading as it always did.
    void statesTheHistoryBounds_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        // The empty language installs nothing, so this row reads the source texts.
        QTest::newRow("en") << ""
                            << "Unpinned history holds up to 500 clips and 128 MiB of clip data. Pins stay until "
                               "you remove them.";
        QTest::newRow("de") << "de"
                            << "Der nicht angeheftete Verlauf fasst bis zu 500 Einträge und 128 MiB an Daten. "
                               "Angeheftete Einträge bleiben, bis Sie sie entfernen.";
        // The unit is translated along with the sentence: Mio here, МиБ in Russian.
        QTest::newRow("fr") << "fr"
                            << "L’historique non épinglé contient jusqu’à 500 éléments et 128 Mio de données. "
                               "Les éléments épinglés restent jusqu’à ce que vous les retiriez.";
        QTest::newRow("es") << "es"
                            << "El historial no fijado guarda hasta 500 elementos y 128 MiB de datos. Los "
                               "elementos fijados se quedan hasta que los quite.";
        QTest::newRow("it") << "it"
                            << "La cronologia non fissata contiene fino a 500 elementi e 128 MiB di dati. Gli "
                               "elementi fissati restano finché non li rimuovi.";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "O histórico não fixado guarda até 500 itens e 128 MiB de dados. Os itens "
                                  "fixados ficam até você removê-los.";
        QTest::newRow("ru") << "ru"
                            << "Незакреплённая история вмещает до 500 записей и 128 МиБ данных. Закреплённые "
                               "записи хранятся, пока вы их не удалите.";
        // Adjacent literals join without anything between them, so the space after MiB has to stay
        // inside the first one.
        QTest::newRow("zh_CN") << "zh_CN"
                               << "未固定的历史记录最多保存 500 个剪贴项和 128 MiB "
                                  "数据。已固定的剪贴项会一直保留，直到您将其移除。";
        QTest::newRow("ja") << "ja"
                            << "ピン留めしていない履歴には最大 500 項目、128 MiB "
                               "のデータを保存します。ピン留めした項目は削除するまで残ります。";
    }

    void statesTheHistoryBounds()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        if (!language.isEmpty())
            QCOMPARE(installTranslations(*qApp, {language}, {QStringLiteral(BRIMLET_BUILT_TRANSLATIONS)}), language);
        // Built after the translation is installed, so that the view's texts are made in that
        // language.
        SettingsViewHarness settings;
        // The whole caption is compared, so a change to either bound fails all nine rows until
        // their numbers are changed as well.
        QCOMPARE(settings.text(QStringLiteral("historyBoundsCaption")), caption);
    }

private:
    static void removeInstalled()
    {
        // Finds only translators that are children of the application, so it depends on
        // installTranslations giving them that parent. findChildren returns a list of its own,
        // which deleting the children does not disturb.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

// Widgets need a QApplication, which this macro creates when Qt Widgets is in use. The moc output
// is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestTranslatedLayout)
#include "TestTranslatedLayout.moc"

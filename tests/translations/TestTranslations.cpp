// SPDX-License-Identifier: MIT
#include "app/Translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace brimlet;

// The translations the build made: which one a session's languages pick, that they carry
// every language's plural forms, and that Qt's own standard buttons come with them.
class TestTranslations final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before, and cleanup after, each test function and each data row. Installed
    // translators belong to the whole application, so one left from the German row would still
    // answer in the English row, where the text must stay as written.
    void init() { removeInstalled(); }
    void cleanup() { removeInstalled(); }

    void picksFirstTranslatedLanguage_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("emptyHistory");

        const QString english = QStringLiteral("Clipboard history is empty");
        QTest::newRow("German") << QStringList{"de-DE", "de"} << "de"
                                << "Der Verlauf der Zwischenablage ist leer";
        // The texts in the source are English, so en-US ends the choice with nothing installed;
        // the "de" behind it must not win.
        QTest::newRow("English first") << QStringList{"en-US", "de"} << "" << english;
        QTest::newRow("untranslated, then French") << QStringList{"nl-NL", "fr-FR"} << "fr"
                                                   << "L’historique du presse-papiers est vide";
        // The region stays where the translation is for that region: pt-BR gives pt_BR, while
        // de-DE above gives plain de.
        QTest::newRow("Brazilian Portuguese") << QStringList{"pt-BR"} << "pt_BR"
                                              << "O histórico da área de transferência está vazio";
        QTest::newRow("Simplified Chinese") << QStringList{"zh-CN"} << "zh_CN"
                                            << "剪贴板历史为空";
        QTest::newRow("Japanese") << QStringList{"ja-JP"} << "ja"
                                  << "クリップボード履歴は空です";
        QTest::newRow("none translated") << QStringList{"nl-NL", "sv"} << "" << english;
        QTest::newRow("C locale") << QStringList{"C"} << "" << english;
    }

    void picksFirstTranslatedLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, installed);
        QFETCH(QString, emptyHistory);
        QCOMPARE(install(languages), installed);
        // The lookup key is the context plus the exact English text. If either differs from the
        // one in the view, translate returns the English text and the translated rows fail.
        QCOMPARE(QCoreApplication::translate("brimlet::HistoryView", "Clipboard history is empty"), emptyHistory);
    }

    void pluralFormsFollowEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");

        // Russian chooses the form by the last digits: 2 takes one form, 7 and 90 another, and 21
        // takes the form of 1.
        QTest::newRow("ru 2") << "ru" << 2 << "2 дня";
        QTest::newRow("ru 7") << "ru" << 7 << "7 дней";
        QTest::newRow("ru 21") << "ru" << 21 << "21 день";
        QTest::newRow("ru 90") << "ru" << 90 << "90 дней";
        // French uses the singular for 0, unlike English.
        QTest::newRow("fr 0") << "fr" << 0 << "0 jour";
        QTest::newRow("fr 30") << "fr" << 30 << "30 jours";
        QTest::newRow("de 7") << "de" << 7 << "7 Tage";
        QTest::newRow("ja 30") << "ja" << 30 << "30 日";
    }

    void pluralFormsFollowEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, days);
        QFETCH(QString, text);
        QCOMPARE(install({language}), language);
        // The count does two things here: it picks the plural form and replaces %n in the text.
        QCOMPARE(QCoreApplication::translate("brimlet::SettingsCaptureCard", "%n days", nullptr, days), text);
    }

    void qtStandardButtonsAreTranslatedToo()
    {
        QCOMPARE(install({QStringLiteral("de")}), QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }

private:
    QString install(const QStringList& languages)
    {
        return installTranslations(*qApp, languages, {QStringLiteral(BRIMLET_BUILT_TRANSLATIONS)});
    }

    static void removeInstalled()
    {
        // findChildren returns a list of its own, so deleting the application's children inside
        // the loop does not disturb the iteration.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QTEST_MAIN(TestTranslations)
#include "TestTranslations.moc"

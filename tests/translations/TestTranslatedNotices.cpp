// SPDX-License-Identifier: MIT
#include "app/DelegateHarness.h"
#include "app/RequestHandler.h"
#include "app/Translations.h"
#include "capture/PasteboardTypes.h"
#include "cli/RequestChannel.h"
#include "support/PlainPng.h"
#include "ui/HistoryView.h"
#include "ui/SettingsShortcutCard.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTranslator>

using namespace brimlet;

// What the model and the desktop layers tell reaches the panel and the settings in the
// user's language, sizes in the user's way, while the running copy's status report, which
// the command line prints, keeps them in English.
class TestTranslatedNotices final : public QObject {
    Q_OBJECT

public:
    // The first two are caused by what is copied and show in the panel's notice; the other two
    // come from the shortcut registrar and show on the settings card.
    enum class Event { imageTooLarge, typeNotKept, shortcutRefused, noShortcutService };
    Q_ENUM(Event)

private slots:
    void init()
    {
        removeInstalled();
        // The language of the texts and the format of numbers are separate settings: the
        // translation gives the German words, the default locale the comma in 16,1.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(installTranslations(*qApp, {QStringLiteral("de")}, {QStringLiteral(BRIMLET_BUILT_TRANSLATIONS)}),
                 QStringLiteral("de"));
    }

    void cleanup()
    {
        removeInstalled();
        // The default locale is global to the process, so it is put back to a fixed one that does
        // not depend on the machine.
        QLocale::setDefault(QLocale::c());
    }

    void shownTranslatedReportedInEnglish_data()
    {
        QTest::addColumn<Event>("event");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reportField");
        QTest::addColumn<QString>("reported");

        // The report's sentence is English, yet its size is still written with the comma of the
        // German default locale.
        QTest::newRow("image over its limit")
            << Event::imageTooLarge << "Nicht behalten: Ein Bild mit 16,1 MiB überschreitet die Grenze von 16 MiB"
            << "notKept"
            << "an image of 16,1 MiB is larger than the 16 MiB limit";
        // The type identifier is data and stays the same in both languages.
        QTest::newRow("type not kept") << Event::typeNotKept
                                       << "Nicht behalten: Brimlet behält keine Inhalte vom Typ com.example.drawing"
                                       << "notKept"
                                       << "Brimlet does not keep content of the type com.example.drawing";
        QTest::newRow("shortcut refused")
            << Event::shortcutRefused << "Shift+Super+V ist nicht verfügbar. Wählen Sie ein anderes Tastenkürzel."
            << "hotKey"
            << "Shift+Super+V is unavailable. Choose another shortcut.";
        QTest::newRow("no shortcuts on this desktop")
            << Event::noShortcutService
            << "Diese Arbeitsumgebung bietet Anwendungen keine globalen Tastenkürzel an. Weisen Sie in den "
               "Einstellungen der Arbeitsumgebung dem Befehl brimlet toggle eine Taste zu."
            << "hotKey"
            << "This desktop does not offer global shortcuts to applications. Bind a key in the desktop’s settings "
               "to the command brimlet toggle.";
    }

    void shownTranslatedReportedInEnglish()
    {
        QFETCH(Event, event);
        QFETCH(QString, shown);
        QFETCH(QString, reportField);
        QFETCH(QString, reported);

        HistoryHarness harness;
        // The desktop refuses the default shortcut from the start, as it stays configured.
        const HistoryShortcut shortcut = HistoryShortcut::defaultShortcut();
        // Set before makeDelegate is given the harness. The captures are by value because the
        // harness is declared before the shortcut and so outlives it.
        harness.makeRegistrar = [event, shortcut]() -> std::unique_ptr<HotKeyRegistrar> {
            auto registrar = std::make_unique<FakeHotKeyRegistrar>();
            if (event == Event::shortcutRefused)
                registrar->refuse(shortcut.keyCode, shortcut.modifiers);
            // Called for each event, with false for all but noShortcutService.
            registrar->setServiceMissing(event == Event::noShortcutService);
            return registrar;
        };
        auto delegate = makeDelegate(harness);
        BrimletModel& model = delegate->model();
        QString label;
        if (event == Event::imageTooLarge) {
            // A small picture, then bytes its readers ignore, to 16.1 MiB.
            QByteArray image = pngBytes(4, 4, Qt::red);
            // 16.1 × 1'048'576 is 16'882'073.6, rounded up to whole bytes. The size of the picture
            // is subtracted so that picture and padding together come to exactly that.
            image.append(QByteArray(16'882'074 - image.size(), '\0'));
            harness.board.copy({TestItem().bytes(QStringLiteral("public.png"), image)});
        } else if (event == Event::typeNotKept) {
            harness.board.copy({TestItem().bytes(QStringLiteral("com.example.drawing"), "lines and curves")});
        }

        // The field of the report also tells where the person sees the message: notKept in the
        // panel's notice, hotKey on the shortcut card.
        if (reportField == QLatin1String("notKept")) {
            // The poll has to come first: it takes up what was put on the board, and the notice
            // looked for below results from it.
            delegate->poll();
            delegate->showHistory(false, QPoint(100, 100));
            const auto* notice = delegate->historyView()->findChild<QLabel*>(QStringLiteral("status-notice"));
            QVERIFY(notice && notice->isVisibleTo(delegate->historyView()));
            label = notice->text();
        } else {
            SettingsShortcutCard card(model);
            const auto* issue = card.findChild<QLabel*>(QStringLiteral("shortcutIssue"));
            // The card itself is not shown. isVisibleTo asks only whether the label would appear
            // along with the card, so no window is needed.
            QVERIFY(issue && issue->isVisibleTo(&card));
            label = issue->text();
        }
        QCOMPARE(label, shown);

        QJsonObject reply;
        // The reply is read right after the call, so the answer has to arrive before answerRequest
        // returns; the callback may then capture the local by reference.
        answerRequest(*delegate, Frame{Frame::Kind::message, channel::request(QStringLiteral("status")), {}},
                      [&reply](const Frame& answered) { reply = answered.header; });
        // The default of -1 keeps a reply without a status from being read as 0.
        QCOMPARE(reply.value(QStringLiteral("status")).toInt(-1), 0);
        // A missing field or reason comes out as an empty string and fails the comparison without
        // a lookup of its own.
        QCOMPARE(reply.value(reportField).toObject().value(QStringLiteral("reason")).toString(), reported);
        delegate->quit();
    }

private:
    static void removeInstalled()
    {
        // Reaches only translators that are children of the application. The list is a copy, so
        // deleting them while going through it is no problem.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QTEST_MAIN(TestTranslatedNotices)
#include "TestTranslatedNotices.moc"

// SPDX-License-Identifier: MIT
#include "app/SettingsWindow.h"
#include "app/Translations.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"
#include "ui/SettingsViewHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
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
    void init() { removeInstalled(); }
    void cleanup() { removeInstalled(); }

    void nothingIsCut_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"de", "fr", "es", "it", "pt_BR", "ru", "zh_CN", "ja"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void nothingIsCut()
    {
        QFETCH(QString, language);
        QCOMPARE(installTranslations(*qApp, {language}, {QStringLiteral(BRIMLET_BUILT_TRANSLATIONS)}), language);

        HistoryHarness history;
        BrimletModel& model = history.started();
        history.addTexts(2);
        HistoryView panel(model);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // A layout that needs more room than the panel's width would widen it or cut its end.
        QVERIFY(panel.minimumSizeHint().width() <= HistoryView::viewWidth);
        const QStringList panelCut = cutTexts(panel);
        QVERIFY2(panelCut.isEmpty(), qPrintable(panelCut.join(QStringLiteral(" | "))));

        SettingsViewHarness settings;
        settings.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings.view.get()));
        QVERIFY2(settings.view->minimumSizeHint().width() <= SettingsWindow::settingsWidth,
                 qPrintable(QString::number(settings.view->minimumSizeHint().width())));
        // The cards scroll only up and down: a column wider than its viewport is cut at the right.
        const auto* scroll = settings.view->findChild<QScrollArea*>();
        QVERIFY(scroll && scroll->widget());
        QVERIFY2(scroll->widget()->minimumSizeHint().width() <= scroll->viewport()->width(),
                 qPrintable(QStringLiteral("%1 of %2 px")
                                .arg(scroll->widget()->minimumSizeHint().width())
                                .arg(scroll->viewport()->width())));
        const QStringList settingsCut = cutTexts(*settings.view);
        QVERIFY2(settingsCut.isEmpty(), qPrintable(settingsCut.join(QStringLiteral(" | "))));
    }

private:
    // The texts of the visible labels and buttons under root that do not fit their widget.
    static QStringList cutTexts(const QWidget& root)
    {
        QStringList cut;
        for (const QLabel* label : root.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&root) || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const QRect room = label->contentsRect();
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                : label->sizeHint().width() <= label->width();
            if (!fits || room.isEmpty())
                cut.append(
                    QStringLiteral("%1 (%2 of %3 px)")
                        .arg(label->text())
                        .arg(label->width())
                        .arg(label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().width()));
        }
        for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(&root) && !button->text().isEmpty() && button->sizeHint().width() > button->width())
                cut.append(QStringLiteral("%1 (%2 of %3 px)")
                               .arg(button->text())
                               .arg(button->width())
                               .arg(button->sizeHint().width()));
        }
        return cut;
    }

    static void removeInstalled()
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QTEST_MAIN(TestTranslatedLayout)
#include "TestTranslatedLayout.moc"

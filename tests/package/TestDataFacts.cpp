// SPDX-License-Identifier: MIT
#include "AppId.h"
#include "clip/ClipLimits.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace brimlet;

// The files that must stay literal state the facts the build holds once: the GNOME Shell
// extension names the bus, paths and interfaces after the app id as ShellBridge does, and
// the manual page gives the limits of ClipLimits and the runtime files RequestChannel makes.
class TestDataFacts final : public QObject {
    Q_OBJECT

private slots:
    void extensionNamesFollowTheAppId_data()
    {
        QTest::addColumn<QString>("stated");
        const QString id = QStringLiteral(BRIMLET_APP_ID);
        const QString path = u'/' + QString(id).replace(u'.', u'/');
        QTest::newRow("bus name") << QStringLiteral("const BRIMLET_NAME = '%1';").arg(id);
        QTest::newRow("bridge path") << QStringLiteral("const BRIDGE_PATH = '%1/ShellBridge';").arg(path);
        QTest::newRow("Brimlet path") << QStringLiteral("const BRIMLET_PATH = '%1/Brimlet';").arg(path);
        QTest::newRow("shell path") << QStringLiteral("const SHELL_PATH = '%1/Shell';").arg(path);
        QTest::newRow("bridge interface") << QStringLiteral("<interface name=\"%1.ShellBridge1\">").arg(id);
        QTest::newRow("shell interface") << QStringLiteral("<interface name=\"%1.Shell1\">").arg(id);
        QTest::newRow("Brimlet interface") << QStringLiteral("<interface name=\"%1.Brimlet1\">").arg(id);
    }

    void extensionNamesFollowTheAppId()
    {
        QFETCH(QString, stated);
        QVERIFY2(read("data/gnome-shell/bridge.js").contains(stated), qPrintable(stated));
    }

    // A name left behind from an earlier id: the id's domain followed by anything but the id's
    // last label (in dotted or path form) anywhere in the extension.
    void extensionNamesNoOtherId()
    {
        const QString id = QStringLiteral(BRIMLET_APP_ID);
        const qsizetype lastDot = id.lastIndexOf(u'.');
        QVERIFY(lastDot > 0);
        const QString domain = id.first(lastDot);
        const QString name = id.sliced(lastDot + 1);
        const QString bridge = read("data/gnome-shell/bridge.js");
        for (const QString& form : {domain, u'/' + QString(domain).replace(u'.', u'/')}) {
            const QChar separator = form.startsWith(u'/') ? u'/' : u'.';
            const QRegularExpression stale(QRegularExpression::escape(form) + QStringLiteral("(?!") +
                                           QRegularExpression::escape(separator + name) + QStringLiteral("\\b)"));
            const QRegularExpressionMatch match = stale.match(bridge);
            QVERIFY2(!match.hasMatch(), qPrintable(bridge.mid(match.capturedStart(), 60)));
        }
    }

    void manualPageStatesTheFacts_data()
    {
        QTest::addColumn<QString>("stated");
        const auto mebibytes = [](qint64 bytes) { return QString::number(bytes / ClipLimits::mebibyte); };
        QTest::newRow("content limits") << QStringLiteral("(text up to %1 MiB, images up to %2 MiB;")
                                               .arg(mebibytes(ClipLimits::maxTextBytes),
                                                    mebibytes(ClipLimits::maxContentBytes));
        QTest::newRow("socket") << QStringLiteral("$XDG_RUNTIME_DIR/" BRIMLET_APP_ID ".socket");
        QTest::newRow("lock") << QStringLiteral("$XDG_RUNTIME_DIR/" BRIMLET_APP_ID ".lock");
    }

    void manualPageStatesTheFacts()
    {
        QFETCH(QString, stated);
        // The page breaks its lines anywhere: compare with every line end a space.
        const QString page = read("data/man/brimlet.1").replace(u'\n', u' ');
        QVERIFY2(page.contains(stated), qPrintable(stated));
    }

private:
    static QString read(const char* path)
    {
        QFile file(QStringLiteral(BRIMLET_SOURCE_DIR "/") + QLatin1String(path));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read a data file of the source tree");
        return QString::fromUtf8(file.readAll());
    }
};

QTEST_APPLESS_MAIN(TestDataFacts)
#include "TestDataFacts.moc"

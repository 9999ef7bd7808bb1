// SPDX-License-Identifier: MIT
// The model over the session's X11 board on a private X server, on a real store, with real
// clipboard owners: copies made while the sqlite3 shell holds an exclusive lock in a process
// of its own, and copies not kept for their size or type.
#include "EnglishText.h"
#include "capture/PasteboardCapture.h"
#include "model/BrimletModel.h"
#include "platform/PlatformSession.h"
#include "store/HistoryStore.h"
#include "support/Peers.h"
#include "support/registrar/FakeHotKeyRegistrar.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace brimlet;

namespace {

constexpr int waitMs = 5000;

QStringList titles(const QList<Clip>& clips)
{
    QStringList result;
    for (const Clip& clip : clips)
        result.append(clip.title);
    return result;
}

// Makes the copies on a thread of its own, so they come at their own pace whatever the
// model's thread does: each one a new owner of CLIPBOARD, the next one once the board has
// fetched it and the interval has passed. The owners serve until the copier goes, like the
// programs a user copies from.
class Copier final {
public:
    Copier(QStringList texts, std::chrono::milliseconds interval)
        : m_thread([this, texts = std::move(texts), interval] { run(texts, interval); })
    {
    }
    ~Copier()
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        m_thread.join();
    }
    Copier(const Copier&) = delete;
    Copier& operator=(const Copier&) = delete;

    bool done() const { return m_done.load(); }
    // Copies the board fetched in time; the others were not made.
    int fetched() const { return m_fetched.load(); }

private:
    void run(const QStringList& texts, std::chrono::milliseconds interval)
    {
        Peers owners; // made, used and killed on this thread
        auto next = std::chrono::steady_clock::now();
        for (const QString& text : texts) {
            std::this_thread::sleep_until(next); // the user's pace, not a wait for anything
            next += interval;
            QProcess* owner = owners.start(CLIPBOARD_PEER, {QStringLiteral("UTF8_STRING=") + text});
            QByteArray output;
            const QDeadlineTimer deadline(waitMs);
            while (!output.contains("request UTF8_STRING") && !deadline.hasExpired() &&
                   owner->state() != QProcess::NotRunning) {
                owner->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
                output += owner->readAll();
            }
            if (!output.contains("request UTF8_STRING"))
                break;
            ++m_fetched;
        }
        m_done = true;
        std::unique_lock lock(m_mutex);
        m_release.wait(lock, [this] { return m_released; });
    }

    std::atomic<int> m_fetched{0};
    std::atomic<bool> m_done{false};
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
    std::thread m_thread; // last: starts once the rest is made
};

} // namespace

class TestModelOnX11 final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sizes are told the locale's way.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    void init()
    {
        QVERIFY(m_dir.isValid());
        m_storePath = m_dir.filePath(QStringLiteral("History-%1.sqlite3").arg(++m_run));
        m_session = createPlatformSession(probeSession());
        auto capture = std::make_unique<PasteboardCapture>(m_session->board(), m_session->desktop());
        m_model = std::make_unique<BrimletModel>(
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("Brimlet.conf")), QSettings::IniFormat),
            std::move(capture), [path = m_storePath] { return HistoryStore::open(path); },
            std::make_unique<FakeHotKeyRegistrar>(), Clock());
        m_model->start();
        QVERIFY(!m_model->storageUnavailable());
        connect(m_session.get(), &PlatformSession::boardChanged, m_model.get(),
                [this] { m_model->tick(m_session->desktop().frontmostApplication()); });
    }

    void cleanup()
    {
        m_peers.clear();
        m_model.reset();
        m_session.reset();
    }

    // While the lock is held the copies wait in memory, every one of them listed; once it
    // is let go they are stored, in the order they were made.
    void everyCopyDuringTheLockIsStored()
    {
        QProcess* holder = m_peers.launch(QStringLiteral("sqlite3"), {m_storePath});
        QVERIFY(holder->waitForStarted());
        holder->write(".bail on\n.timeout 5000\nBEGIN EXCLUSIVE;\nSELECT 'held';\n");
        QByteArray held;
        QVERIFY(readUntil(holder, held, "held", waitMs));

        QStringList made;
        for (int i = 1; i <= 20; ++i)
            made.append(QStringLiteral("copied during the lock %1").arg(i));
        QStringList newestFirst(made.crbegin(), made.crend());
        {
            Copier copier(made, std::chrono::milliseconds(200));
            QVERIFY(QTest::qWaitFor([&] { return copier.done(); }, 60 * 1000));
            QCOMPARE(copier.fetched(), made.size());
            // The last copy reaches the model's thread after its owner answered.
            QTRY_COMPARE_WITH_TIMEOUT(titles(m_model->clips()), newestFirst, waitMs);
        }
        QCOMPARE(m_model->pendingClipCount(), made.size());

        holder->write("COMMIT;\n.quit\n");
        holder->closeWriteChannel();
        QVERIFY(holder->waitForFinished(waitMs));
        // A copy after the lock is stored at once, and the waiting ones before it.
        QProcess* after = m_peers.start(CLIPBOARD_PEER, {QStringLiteral("UTF8_STRING=copied after the lock")});
        QByteArray output;
        QVERIFY(readUntil(after, output, "request UTF8_STRING", waitMs));
        newestFirst.prepend(QStringLiteral("copied after the lock"));
        QTRY_COMPARE_WITH_TIMEOUT(storedTitles(), newestFirst, 3 * waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_model->storageUnavailable(), false, waitMs);
        QCOMPARE(m_model->pendingClipCount(), 0);
        QCOMPARE(titles(m_model->clips()), newestFirst);
    }

    void notKeptCopiesAreTold_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // A small picture, then bytes its readers ignore, to 16.1 MiB.
        QByteArray image = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");
        image.append(QByteArray(16'882'074 - image.size(), '\0'));
        QTest::newRow("image over 16 MiB") << "xclip" << QStringList{"-selection", "clipboard", "-t", "image/png"}
                                           << image << "an image of 16.1 MiB is larger than the 16 MiB limit";
        QTest::newRow("text over 1 MiB") << "xclip" << QStringList{"-selection", "clipboard"}
                                         << QByteArray(1'572'864, 'a')
                                         << "a text of 1.5 MiB is larger than the 1 MiB limit";
        QTest::newRow("a type not kept") << CLIPBOARD_PEER
                                         << QStringList{"application/x-example-drawing=lines and curves"}
                                         << QByteArray()
                                         << "Brimlet does not keep content of the type application/x-example-drawing";
    }

    // Told in the notice and kept for the status; the limits stay, and the next copy is kept.
    void notKeptCopiesAreTold()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        if (!content.isEmpty()) {
            const QString path = m_dir.filePath(QStringLiteral("content"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
            file.close();
            arguments << QStringLiteral("-i") << path;
        }
        m_peers.start(program, arguments);
        const QString notice = QStringLiteral("Not kept: ") + reason;
        QTRY_COMPARE_WITH_TIMEOUT(englishOf(m_model->notice()), std::optional<QString>(notice), 2 * waitMs);
        QVERIFY(m_model->lastNotKept());
        QCOMPARE(m_model->lastNotKept()->reason, reason);
        QVERIFY(m_model->clips().isEmpty());

        m_peers.start(CLIPBOARD_PEER, {QStringLiteral("UTF8_STRING=copied next")});
        QTRY_COMPARE_WITH_TIMEOUT(titles(m_model->clips()), QStringList{QStringLiteral("copied next")}, waitMs);
        QCOMPARE(storedTitles(), QStringList{QStringLiteral("copied next")});
    }

private:
    // What the file holds now, read over a connection of the test's own.
    QStringList storedTitles() const
    {
        auto store = HistoryStore::openReadOnly(m_storePath);
        if (!store)
            return {QStringLiteral("<unavailable>")};
        auto listed = store.value()->list();
        return listed ? titles(listed.value()) : QStringList{QStringLiteral("<unavailable>")};
    }

    QTemporaryDir m_dir;
    int m_run = 0;
    QString m_storePath;
    std::unique_ptr<PlatformSession> m_session;
    std::unique_ptr<BrimletModel> m_model;
    Peers m_peers;
};

QTEST_GUILESS_MAIN(TestModelOnX11)
#include "TestModelOnX11.moc"

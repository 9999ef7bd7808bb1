// SPDX-License-Identifier: MIT
#pragma once

#include "capture/MimeDataBoard.h"
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardTypes.h"
#include "clip/ClipLimits.h"
#include "clip/ImageProbe.h"
#include "clip/Payloads.h"
#include "model/BrimletModel.h"
#include "store/HistoryStore.h"
#include "support/PlainPng.h"
#include "support/board/TestBoard.h"
#include "support/registrar/FakeHotKeyRegistrar.h"
#include "support/store/RawSql.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace brimlet {

// Everything a model under test stands on: the test board, a store file and a preference
// file in a temporary folder, the fake registrar and a clock the test moves by hand. A
// second connection to the same database lets a test add rows behind the model's back or
// make its statements fail.
class ModelHarness final {
public:
    ModelHarness()
    {
        now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        QDir(dir.path()).mkpath(QStringLiteral("data"));
    }

    // The database sits in a folder of its own, so a test can take the folder away.
    QString storeFolder() const { return dir.filePath(QStringLiteral("data")); }
    QString storePath() const { return storeFolder() + QStringLiteral("/History.sqlite3"); }
    QString preferencesPath() const { return dir.filePath(QStringLiteral("Brimlet.conf")); }

    // A preference store over the test's own file, for seeding and checking stored values.
    std::unique_ptr<QSettings> preferences() const
    {
        return std::make_unique<QSettings>(preferencesPath(), QSettings::IniFormat);
    }

    // A new model over the harness (the previous one, if any, is destroyed first).
    BrimletModel& makeModel()
    {
        model.reset();
        auto registrarOwned = std::make_unique<FakeHotKeyRegistrar>();
        registrar = registrarOwned.get();
        auto capture = std::make_unique<PasteboardCapture>(board, running);
        model = std::make_unique<BrimletModel>(
            preferences(), std::move(capture),
            [this]() -> Result<std::unique_ptr<HistoryStore>> {
                ++openCalls;
                if (failOpen)
                    return Failure::unavailable;
                return HistoryStore::open(inMemory ? QStringLiteral(":memory:") : storePath());
            },
            std::move(registrarOwned), [this] { return now; });
        return *model;
    }

    // A model that has started on a working store.
    BrimletModel& startedModel()
    {
        // Qt loads its image plugins under locks of its own, which ThreadSanitizer cannot see:
        // loaded here first, the test's own image encoding never loads them beside the
        // model's pool thread.
        loadImageReaders();
        BrimletModel& started = makeModel();
        started.start();
        return started;
    }

    // A connection of the test's own to the model's database.
    HistoryStore& side()
    {
        if (!sideStore) {
            auto opened = HistoryStore::open(storePath());
            if (!opened)
                qFatal("cannot open the test database");
            sideStore = std::move(opened.value());
        }
        return *sideStore;
    }

    // Forgets the test's connection, so the next side() opens whatever file is at the path.
    void closeSide() { sideStore.reset(); }

    // Makes every statement on the clips table fail until repairStore.
    void breakStore() { exec("ALTER TABLE clips RENAME TO clips_away"); }
    void repairStore() { exec("ALTER TABLE clips_away RENAME TO clips"); }
    // Makes inserts fail while everything else keeps working.
    void refuseInserts()
    {
        exec("CREATE TRIGGER refuse_inserts BEFORE INSERT ON clips BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    void exec(const char* sql)
    {
        if (!RawSql::execute(side(), sql))
            qFatal("test statement failed");
    }

    // Stores a payload directly, captured at `at`.
    void store(const ClipPayload& payload, const QDateTime& at)
    {
        if (!side().insert({payload}, at, 90, ClipLimits::maxUnpinnedCount, ClipLimits::maxUnpinnedBytes))
            qFatal("test insert failed");
    }
    int storedCount()
    {
        auto listed = side().list();
        return listed ? int(listed.value().size()) : -1;
    }

    // The user copies text in another application; the next tick sees it.
    void copyText(const QString& text) { board.copy({TestItem::plainText(text)}); }
    void copyImage(const QByteArray& png) { board.copy({TestItem().bytes(QStringLiteral("public.png"), png)}); }

    // Moves the clock.
    void advance(qint64 seconds) { now = now.addSecs(seconds); }

    QTemporaryDir dir;
    TestBoard board;
    TestRunningApplications running;
    FakeHotKeyRegistrar* registrar = nullptr;
    QDateTime now;
    bool failOpen = false;
    bool inMemory = false; // the model's store is a private in-memory database, which the side cannot see
    int openCalls = 0;
    std::unique_ptr<BrimletModel> model;
    std::unique_ptr<HistoryStore> sideStore;
};

inline ClipPayload textClip(const QString& text)
{
    return *textPayload(text, ClipKind::text);
}

} // namespace brimlet

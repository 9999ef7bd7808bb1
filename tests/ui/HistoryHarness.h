// SPDX-License-Identifier: MIT
#pragma once

#include "capture/PasteboardCapture.h"
#include "clip/ClipLimits.h"
#include "clip/Payloads.h"
#include "model/BrimletModel.h"
#include "store/HistoryStore.h"
#include "support/PlainPng.h"
#include "support/board/TestBoard.h"
#include "support/registrar/FakeHotKeyRegistrar.h"
#include "support/store/RawSql.h"

#include <QDateTime>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace brimlet {

// A model for the history views and the shell: the test board, a history file and a
// preference file in a temporary folder, the fake hot-key service and a fixed clock. Clips
// are added through a second connection to the database, then the model reloads.
class HistoryHarness final {
public:
    HistoryHarness()
        : now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)
    {
    }

    QString storePath() const { return dir.filePath(QStringLiteral("History.sqlite3")); }

    // Builds a model (not started) for the caller to own.
    std::unique_ptr<BrimletModel> makeModel()
    {
        std::unique_ptr<HotKeyRegistrar> registrarOwned;
        if (makeRegistrar) {
            registrarOwned = makeRegistrar();
            registrar = nullptr;
        } else {
            auto fake = std::make_unique<FakeHotKeyRegistrar>();
            registrar = fake.get();
            registrarOwned = std::move(fake);
        }
        auto settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("Brimlet.conf")), QSettings::IniFormat);
        return std::make_unique<BrimletModel>(
            std::move(settings), std::make_unique<PasteboardCapture>(board, running),
            [this]() -> Result<std::unique_ptr<HistoryStore>> { return HistoryStore::open(storePath()); },
            std::move(registrarOwned), [this] { return now; });
    }

    // A started model kept by the harness and reloaded when clips are added.
    BrimletModel& started()
    {
        model = makeModel();
        model->start();
        attached = model.get();
        return *model;
    }

    HistoryStore& side()
    {
        if (!sideStore) {
            auto opened = HistoryStore::open(storePath());
            if (!opened) {
                qFatal("cannot open the test database");
            }
            sideStore = std::move(opened.value());
        }
        return *sideStore;
    }

    // Stores text clips "clip 1" … "clip n", the last one newest, then reloads the model.
    void addTexts(int count, const QString& prefix = QStringLiteral("clip"))
    {
        for (int i = 1; i <= count; ++i) {
            addPayload(*textPayload(QStringLiteral("%1 %2").arg(prefix).arg(i), ClipKind::text));
        }
    }

    void addPayload(const ClipPayload& payload)
    {
        now = now.addSecs(1);
        if (!side().insert({payload}, now, 90, ClipLimits::maxUnpinnedCount, ClipLimits::maxUnpinnedBytes)) {
            qFatal("test insert failed");
        }
        if (attached) {
            attached->reload();
        }
    }

    void exec(const char* sql)
    {
        if (!RawSql::execute(side(), sql)) {
            qFatal("test statement failed");
        }
    }

    static QByteArray pngBytes(int width, int height) { return brimlet::pngBytes(width, height, Qt::darkCyan); }

    QTemporaryDir dir;
    TestBoard board;
    TestRunningApplications running;
    FakeHotKeyRegistrar* registrar = nullptr; // null when makeRegistrar builds the service
    // Builds a real hot-key service instead of the fake one.
    std::function<std::unique_ptr<HotKeyRegistrar>()> makeRegistrar;
    QDateTime now;
    std::unique_ptr<BrimletModel> model;
    BrimletModel* attached = nullptr; // reloaded after each added clip
    std::unique_ptr<HistoryStore> sideStore;
};

} // namespace brimlet

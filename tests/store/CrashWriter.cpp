// SPDX-License-Identifier: MIT
// Child process of the crash-safety test: inserts clips into the database given as the first
// argument, one transaction each, and reports every committed clip's title on stdout until
// it is killed.
#include "store/HistoryStore.h"

#include <QDateTime>

#include <cstdio>

using namespace brimlet;

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    auto store = HistoryStore::open(QString::fromLocal8Bit(argv[1]));
    if (!store)
        return 1;
    const QString run = QString::fromLocal8Bit(argv[2]);
    for (int n = 0;; ++n) {
        const QString title = QStringLiteral("clip %1-%2").arg(run).arg(n);
        // Sizes from a few bytes to several pages, so commits span many pages of the journal.
        QByteArray data = title.toUtf8();
        data.append(QByteArray((n % 7) * 9000, static_cast<char>('a' + n % 26)));
        const ClipPayload payload{ClipKind::text, QStringLiteral("public.utf8-plain-text"), data, title, QString(),
                                  std::nullopt};
        const Result<void> result = (*store)->transaction(
            [&] { return (*store)->insert({payload}, QDateTime::currentDateTimeUtc(), 30, 1000000, qint64(1) << 40); });
        if (!result)
            return 1;
        std::printf("%s\n", qPrintable(title));
        std::fflush(stdout);
    }
}

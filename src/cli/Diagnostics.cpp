// SPDX-License-Identifier: MIT
#include "cli/Diagnostics.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace brimlet {

namespace {

// Routes the process's Qt log messages, either dropping them all or letting only the brimlet
// categories through to standard error. setUpDiagnostics chooses the handler and records the
// choice in an atomic flag that diagnosticsEnabled reads back.
std::atomic<bool> enabledFlag{false};

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void writeOwnCategories(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // The category may be null, and the eight compared characters include the dot, so a category
    // such as "brimletx" is refused.
    if (!context.category || std::strncmp(context.category, "brimlet.", 8) != 0) {
        return;
    }
    // The whole line is built first and written by one fwrite, so messages from two threads do not
    // mix within a line.
    const QByteArray line = QByteArray(context.category) + ": " + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

} // namespace

bool diagnosticsRequestedByEnvironment()
{
    return qgetenv("BRIMLET_DEBUG") == "1";
}

void setUpDiagnostics(bool enabled)
{
    enabledFlag = enabled;
    if (enabled) {
        QLoggingCategory::setFilterRules(QStringLiteral("brimlet.*.debug=true"));
        qInstallMessageHandler(writeOwnCategories);
    } else {
        qInstallMessageHandler(dropMessage);
    }
}

bool diagnosticsEnabled()
{
    return enabledFlag;
}

} // namespace brimlet

// SPDX-License-Identifier: MIT
// What the command line asks of the running copy beyond the panel's own actions.
#include "model/BrimletModel.h"
#include "model/ModelLog.h"
#include "store/HistoryStore.h"

namespace brimlet {

bool BrimletModel::storePayloads(const QList<ClipPayload>& payloads)
{
    if (!m_store || payloads.isEmpty())
        return false;
    const bool stored = finishStorage(insertInTransaction(payloads, m_clock()));
    qCDebug(modelLog) << "stored" << payloads.size() << "payloads from the command line:" << stored;
    return stored;
}

} // namespace brimlet

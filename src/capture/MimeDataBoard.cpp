// SPDX-License-Identifier: MIT
#include "capture/MimeDataBoard.h"

#include <QMimeData>

namespace brimlet {

MimeDataBoard::MimeDataBoard(const QMimeData& mimeData, ClipboardAccess access)
    : m_access(access)
{
    Q_UNUSED(mimeData);
}

} // namespace brimlet

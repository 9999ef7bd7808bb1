// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Frame.h"

#include <QJsonObject>
#include <QString>

namespace brimlet {

class BrimletModel;

// The running copy's answers to the requests that act on the model and read its store,
// as the panel and the tray menu act. The shell answers the rest (the panel, the tray).
// Main thread.
namespace answers {

// A reply frame with this header.
Frame reply(QJsonObject header);
// A reply with a non-zero status and its one-line reason.
Frame failed(int status, const QString& error);
// The reply to a request that was carried out.
Frame done();

// The storage part of the status reply: state, clips, pinned and bytes, and the reason and
// SQLite code while storage is unavailable.
QJsonObject storage(const BrimletModel& model);
// "clear": deletes every unpinned clip.
Frame clear(BrimletModel& model);
// "add": stores the request's content as a drop would and answers with the rows' ids.
Frame add(BrimletModel& model, const Frame& request);
// "copy", "delete", "pin" and "unpin" on the clip the request names.
Frame actOnClip(BrimletModel& model, const QString& name, const QJsonObject& header);

} // namespace answers

} // namespace brimlet

// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Selection.h"
#include "capture/SnapshotBoard.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace brimlet {

class DataControlEngine;

// One of the seat's Wayland selections as a board, through a data-control protocol: the
// clipboard, or the primary selection for the selection history. An engine thread with its
// own Wayland connection follows selection changes and publishes immutable snapshots;
// every call here reads the latest snapshot and never waits on another program. Writing
// publishes the written item at once and leaves setting a source of ours, which serves it
// from memory, to the engine. Wayland names no owner, so the source is known only where
// the offer names it. Without a compositor, or once it is lost, the board is `denied`.
class WaylandClipboard final : public SnapshotBoard {
public:
    explicit WaylandClipboard(QObject* parent = nullptr);
    // A board of the primary selection starts unwatched: nothing is read from its owners
    // until setWatched(true).
    explicit WaylandClipboard(Selection selection, QObject* parent = nullptr);
    ~WaylandClipboard() override;

    // Connects to WAYLAND_DISPLAY and binds ext-data-control-v1, else the wlr protocol;
    // false when neither can be had (or, for the primary selection, when the binding has
    // no primary selection).
    bool start();
    // "ext-data-control-v1" or "wlr-data-control-unstable-v1" once started, else empty.
    QString protocolName() const;

private:
    BoardEngine& engine() const override;

    std::unique_ptr<DataControlEngine> m_engine;
};

// The data-control protocol the compositor of WAYLAND_DISPLAY offers ("ext-data-control-v1"
// preferred, else "wlr-data-control-unstable-v1"), asked on a short-lived connection; none
// without a compositor or without either protocol.
std::optional<QString> waylandDataControlProtocol();

} // namespace brimlet

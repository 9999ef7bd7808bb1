// SPDX-License-Identifier: MIT
#pragma once

#include "app/AppDelegate.h"
#include "model/BrimletModel.h"
#include "ui/HistoryHarness.h"

#include <QPoint>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace brimlet {

// A launched delegate over the harness's model, without a tray icon, the pointer at a fixed
// point; the harness must outlive it. changesSignalled as the session would tell it (unset:
// the poll timer runs); windows the window system's answers (unset: a silent one), which
// must outlive it too.
inline std::unique_ptr<AppDelegate> makeDelegate(HistoryHarness& harness, QPoint pointer = QPoint(100, 100),
                                                 std::function<bool()> changesSignalled = {},
                                                 const WindowSystem* windows = nullptr)
{
    AppEnvironment environment;
    environment.makeModel = [&harness] { return harness.makeModel(); };
    environment.pointer = [pointer] { return pointer; };
    environment.useTray = false;
    environment.changesSignalled = std::move(changesSignalled);
    environment.windows = windows;
    auto delegate = std::make_unique<AppDelegate>(std::move(environment));
    if (delegate->launch() != AppDelegate::Launch::running) {
        qFatal("launch failed");
    }
    harness.attached = &delegate->model();
    return delegate;
}

} // namespace brimlet

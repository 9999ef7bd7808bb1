// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Frame.h"

namespace brimlet {

class AppDelegate;
class SingleInstance;

// The running copy's side of the command line: answers each framed request from
// SingleInstance by acting on the delegate and its model as the panel and the tray menu
// do, so the open panel follows at once and this copy stays the only writer. Main thread.
Frame answerRequest(AppDelegate& delegate, const Frame& request);

// Makes the instance hand its requests to answerRequest for the delegate (held weakly).
void installRequestHandler(AppDelegate& delegate, SingleInstance& instance);

} // namespace brimlet

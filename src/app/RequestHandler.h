// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Frame.h"

#include <functional>

namespace brimlet {

class AppDelegate;
class SingleInstance;

// The running copy's side of the command line: answers each framed request from
// SingleInstance by acting on the delegate and its model as the panel and the tray menu
// do, so the open panel follows at once and this copy stays the only writer. The answer
// goes to answer once the request's work has reported (a copy once the clipboard holds the
// clip, a paste once it was typed), at once for the rest; nothing here waits, so requests
// overlap. Main thread.
void answerRequest(AppDelegate& delegate, const Frame& request, std::function<void(const Frame&)> answer);

// Makes the instance hand its requests to answerRequest for the delegate (held weakly).
void installRequestHandler(AppDelegate& delegate, SingleInstance& instance);

// Answers every request still waiting for its work with "Brimlet is quitting", before the
// model goes; the shutdown calls it.
void answerPendingRequests(SingleInstance& instance);

} // namespace brimlet

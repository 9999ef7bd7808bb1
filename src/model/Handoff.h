// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
#endif

namespace brimlet {

// Hands work to another thread through send (a QThreadPool::start, a queued
// QMetaObject::invokeMethod), which runs it there. Qt orders everything this thread did before
// the handoff before the work runs, through locks of its own that ThreadSanitizer cannot see
// (Qt is not built with it). Under ThreadSanitizer this says so: what happened before is
// released to the work, and the copies Qt's code makes of it while handing it over are not
// taken for writes the other thread races with. Elsewhere it is just send(work).
template <typename Send, typename Work> void handOver(Send&& send, Work work)
{
#if defined(__SANITIZE_THREAD__)
    auto token = std::make_shared<char>(0);
    auto received = [token, work = std::move(work)]() mutable {
        __tsan_acquire(token.get());
        work();
    };
    __tsan_release(token.get());
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    std::forward<Send>(send)(std::move(received));
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#else
    std::forward<Send>(send)(std::move(work));
#endif
}

} // namespace brimlet

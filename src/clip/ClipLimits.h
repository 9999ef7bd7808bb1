// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The sizes Brimlet keeps clips within, one home for each: the capture reads no more, the
// store refuses more, the command line and the request channel carry no more, and the
// settings and the manual page state them from here.
namespace brimlet::ClipLimits {

inline constexpr qint64 mebibyte = 1024 * 1024;

// The largest content of one clip (an image's bytes), and so of one stored row.
inline constexpr qint64 maxContentBytes = 16 * mebibyte;
// The largest text (UTF-8) and the longest file path one clip holds.
inline constexpr qint64 maxTextBytes = 1 * mebibyte;
inline constexpr qint64 maxPathBytes = 1 * mebibyte;

// What unpinned history holds at most: pruning drops the oldest beyond either bound.
inline constexpr qint64 maxUnpinnedCount = 500;
inline constexpr qint64 maxUnpinnedBytes = 128 * mebibyte;

} // namespace brimlet::ClipLimits

// SPDX-License-Identifier: MIT
#pragma once

#include "capture/MimeMapping.h"

namespace brimlet {

// X11 selection targets are MIME types, plus the X11-only names the one mapping knows
// (UTF8_STRING); the X11 board speaks of targets.
using ServedTarget = OfferedType;
namespace TargetMapping = MimeMapping;

} // namespace brimlet

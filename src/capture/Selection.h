// SPDX-License-Identifier: MIT
#pragma once

namespace brimlet {

// Which of the desktop's selections a board follows: the clipboard that copying sets, or
// the primary selection that selecting text sets and a middle click pastes.
enum class Selection { clipboard, primary };

} // namespace brimlet

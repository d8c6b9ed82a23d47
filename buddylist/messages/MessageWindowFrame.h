#pragma once
// What the instant-message windows do alike with their own frames: they open unsizable, with
// the program's icon, and follow the frame's always-on-top setting.

#include <cstdint>

namespace win {
class CWnd;
}

// Greys Size and Maximize in the window's system menu; the icon resource becomes its big and
// small icon.
void PrepareMessageWindowFrame(win::CWnd& window, uint16_t icon);
// Top-most or not, without moving, sizing or activating; nothing without a window.
void SetMessageWindowTopMost(win::CWnd& window, bool topMost);

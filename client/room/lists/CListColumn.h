#pragma once
// One column of the multi-column list's header. rect is in header coordinates before horizontal
// scrolling; the text rectangle is rect less margin on the left and the right.

#include "platform/framework/CRect.h"

#include <string>

class CListHeaderWnd;

struct CListColumn
{
    static constexpr int kPressed = 0, kRaised = 1;

    CListHeaderWnd* owner = nullptr;
    int id = 0;
    std::string title; // with two blanks after it
    int width = 0;     // of the title in the header font, plus 3
    win::CRect rect;
    int margin = 0; // two blanks in the header font
    int state = kRaised;

    win::CRect TextRect() const { return win::CRect(rect.left + margin, rect.top, rect.right - margin, rect.bottom); }
};

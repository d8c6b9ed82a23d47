#pragma once
// The font of the room view's self-drawn lists: Arial of 8 points taken against 68 rather than
// 72 points to the inch (so a little larger than 8 points), normal weight, variable pitch.

#include "platform/gdi/WinGdi.h"
#include "platform/framework/CWnd.h"

#include <string>

// The font height (negative: a character height) at that many vertical pixels per inch.
int ListFontHeight(int pixelsPerInch);
// A new list font for the device context's vertical pixels per inch; the caller deletes it.
win::HFONT CreateListFont(win::HDC dc);
// The metrics of the font in the window's device context.
win::TEXTMETRIC ListFontMetrics(win::HWND hwnd, win::HFONT font);
// Width of the text followed by four blanks in the font, as the lists measure their rows.
int MeasureListText(win::HWND hwnd, win::HFONT font, const std::string& text);
// The placeholder control's rectangle in its parent's client coordinates; the placeholder is
// destroyed. The fallback when the parent has no such control.
win::CRect TakePlaceholderRect(win::CWnd* parent, int placeholderId, const win::CRect& fallback);

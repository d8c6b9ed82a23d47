#pragma once
// Where a member's window opens and how a nickname is cut to fit its static; the identity viewer
// and its More Info window share both.

#include "platform/base/WinTypes.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// The window's top-left corner at the centre of the anchor, moved left by its width or up by its
// height where it would pass the desktop's right or bottom edge. When that leaves x negative, or
// the chat window is minimised, the window is centred on the desktop instead.
win::POINT MemberWindowOrigin(const win::RECT& anchor, win::SIZE window, win::SIZE desktop,
                              bool chatMinimised);

// The text when it fits the width; else its longest prefix (whole characters) narrower than the
// width less that of "..", followed by "..". The cut stops at nothing: a static narrower than ".."
// shows "..".
std::string FitWithEllipsis(std::string text, int width, const std::function<int(std::string_view)>& measure);

namespace win {
class CWnd;
}

// Arial 8 point, bold and normal, for a member window's labels and values.
struct MemberWindowFonts
{
    MemberWindowFonts() = default;
    MemberWindowFonts(const MemberWindowFonts&) = delete;
    MemberWindowFonts& operator=(const MemberWindowFonts&) = delete;
    ~MemberWindowFonts();
    void Create(win::HWND window);

    win::HFONT bold = nullptr;
    win::HFONT normal = nullptr;
};

// The texts into their controls in the font.
void ShowTexts(win::CWnd& window, std::initializer_list<std::pair<int, const std::string*>> texts,
               win::HFONT font);

// What the viewer and More Info do on opening: the title, the window moved to its place beside
// the anchor, the fonts made and the shown name cut into its static.
void ArrangeMemberWindow(win::CWnd& window, const std::string& title, const win::RECT& anchor,
                         MemberWindowFonts& fonts, int nicknameStatic, const std::string& shownName);

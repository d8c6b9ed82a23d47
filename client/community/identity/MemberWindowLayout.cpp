/*
 * Places a member's window near its anchor, creates its fonts and cuts the nickname to the width
 * of its label. The arithmetic and the cutting take sizes and a measuring function as arguments,
 * while ArrangeMemberWindow supplies the real ones from the screen and the label.
 */
#include "client/community/identity/MemberWindowLayout.h"

#include "platform/framework/CWnd.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

win::POINT MemberWindowOrigin(const win::RECT& anchor, win::SIZE window, win::SIZE desktop,
                              bool chatMinimised)
{
    // With the anchor's centre at (950, 150), a 300 x 200 window and a 1024 x 768 desktop, 1250
    // passes the right edge, so x becomes 650 while y stays 150.
    win::POINT origin{(anchor.left + anchor.right) / 2, (anchor.top + anchor.bottom) / 2};
    if (origin.x + window.cx > desktop.cx)
        origin.x -= window.cx;
    if (origin.y + window.cy > desktop.cy)
        origin.y -= window.cy;
    if (origin.x < 0 || chatMinimised)
        origin = {(desktop.cx - window.cx) / 2, (desktop.cy - window.cy) / 2};
    return origin;
}

namespace {

// Drops the last character, with every continuation byte of a multibyte one.
void DropLastCharacter(std::string& text)
{
    // In UTF-8 a continuation byte has the top bits 10: for C3 A9 the loop drops A9 and the last
    // step drops the lead byte C3.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

} // namespace

std::string FitWithEllipsis(std::string text, int width, const std::function<int(std::string_view)>& measure)
{
    static constexpr std::string_view kDots = "..";
    if (measure(text) <= width)
        return text;
    // At 8 pixels a character, "Running" (56) in a width of 50 leaves room for 34: 48 and 40 are
    // too wide, 32 fits, giving "Runn..". With no room at all the loop ends on the empty text.
    const int room = width - measure(kDots);
    do
        DropLastCharacter(text);
    while (!text.empty() && measure(text) >= room);
    return text + std::string(kDots);
}

// WM_SETFONT does not give a control ownership of its font, so this object deletes the fonts and
// has to live as long as the controls draw with them.
MemberWindowFonts::~MemberWindowFonts()
{
    if (bold)
        win::DeleteObject(bold);
    if (normal)
        win::DeleteObject(normal);
}

void MemberWindowFonts::Create(win::HWND window)
{
    const win::HDC dc = win::GetDC(window);
    // A negative height asks for the character height without internal leading; at 96 dots per
    // inch, 8 * 96 / 72 gives -10 in whole numbers.
    const int height = -(8 * win::GetDeviceCaps(dc, win::LOGPIXELSY) / 72);
    win::ReleaseDC(window, dc);
    for (auto [font, weight] : {std::pair{&bold, 700}, std::pair{&normal, 400}})
        *font = win::CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0,
                                win::VARIABLE_PITCH | win::FF_SWISS, "Arial");
}

void ArrangeMemberWindow(win::CWnd& window, const std::string& title, const win::RECT& anchor,
                         MemberWindowFonts& fonts, int nicknameStatic, const std::string& shownName)
{
    window.SetWindowText(title.c_str());
    win::RECT own{};
    win::GetWindowRect(window.m_hWnd, &own);
    const win::HWND owner = win::GetParent(window.m_hWnd);
    const win::POINT origin =
        MemberWindowOrigin(anchor, {own.right - own.left, own.bottom - own.top},
                           {win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN)},
                           owner && win::IsIconic(owner));
    win::SetWindowPos(window.m_hWnd, nullptr, origin.x, origin.y, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    fonts.Create(window.m_hWnd);

    const win::HWND label = win::GetDlgItem(window.m_hWnd, nicknameStatic);
    if (!label)
        return;
    win::RECT client{};
    win::GetClientRect(label, &client);
    const win::HDC dc = win::GetDC(window.m_hWnd);
    // Measured in the font the label draws with (its own, else the controls' default): the system
    // font is wider and cut short names that fit ("Runn..").
    const auto labelFont = win::HFONT(win::SendMessage(label, win::WM_GETFONT, 0, 0));
    const win::HGDIOBJ old =
        win::SelectObject(dc, labelFont ? win::HGDIOBJ(labelFont) : win::GetStockObject(win::DEFAULT_GUI_FONT));
    const std::string shown =
        FitWithEllipsis(shownName, client.right - client.left, [dc](std::string_view text) {
            win::SIZE size{};
            win::GetTextExtentPoint32(dc, text.data(), int(text.size()), &size);
            return int(size.cx);
        });
    // The label's font must leave the device context before the context is released.
    win::SelectObject(dc, old);
    win::ReleaseDC(window.m_hWnd, dc);
    win::SetWindowText(label, shown.c_str());
}

void ShowTexts(win::CWnd& window, std::initializer_list<std::pair<int, const std::string*>> texts,
               win::HFONT font)
{
    for (const auto& [id, text] : texts) {
        window.SetDlgItemText(id, text->c_str());
        window.SendDlgItemMessage(id, win::WM_SETFONT, win::WPARAM(font), 0);
    }
}

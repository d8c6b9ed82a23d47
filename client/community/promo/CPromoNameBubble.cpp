/*
 * Shows a short text in a pop-up in two steps, sizing first and showing later. ShowText hides the
 * window and sets its text, which makes the WM_SETTEXT handler measure the lines and resize the
 * window; the timer then leads to MoveAndShow, which can rely on the final width for centring.
 * Measuring and painting use one shared font and must agree on the borders. Create has to succeed
 * first, as ShowText does nothing without a window.
 */
#include "client/community/promo/CPromoNameBubble.h"

#include "platform/base/MulDiv.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"

#include <algorithm>
#include <string_view>

namespace {

// The redraw styles repaint the whole bubble when its size changes; CS_SAVEBITS lets Windows
// restore what it covered when it hides.
constexpr win::UINT kBubbleClassStyle =
    win::CS_VREDRAW | win::CS_HREDRAW | win::CS_SAVEBITS | win::CS_BYTEALIGNCLIENT;
constexpr uint32_t kBubbleColorIndex = 1;
constexpr int kFontPoints = 10;

// Shared by every bubble and kept for the process.
win::LPCSTR g_className = nullptr;
win::HFONT g_bubbleFont = nullptr;

win::LPCSTR RegisterBubbleClass()
{
    // A null or empty name counts as not registered, so a later Create tries again. A registered
    // class owns its brush, which is why the brush is not deleted here.
    if (!g_className || !*g_className)
        g_className = win::AfxRegisterWndClass(kBubbleClassStyle, nullptr,
                                               win::CreateSolidBrush(::GetColor(kBubbleColorIndex)), nullptr);
    return g_className;
}

// A cell height of 10 points on the screen, Swiss family, stroke clipping; no face name.
void MakeBubbleFont()
{
    if (g_bubbleFont)
        return;
    win::HDC screen = win::GetDC(nullptr);
    win::LOGFONT font{};
    // A positive height means the cell height, a negative one the character height. At 96 dots per
    // inch this is 10 * 96 / 72, rounded to 13.
    font.lfHeight = win::MulDiv(kFontPoints, win::GetDeviceCaps(screen, win::LOGPIXELSY), 72);
    win::ReleaseDC(nullptr, screen);
    font.lfCharSet = win::ANSI_CHARSET;
    font.lfClipPrecision = win::CLIP_STROKE_PRECIS | win::CLIP_LH_ANGLES;
    font.lfPitchAndFamily = win::DEFAULT_PITCH | win::FF_SWISS;
    g_bubbleFont = win::CreateFontIndirect(&font);
}

} // namespace

const win::MessageMap* CPromoNameBubble::GetMessageMap() const
{
    static const win::MessageMap map(win::CWnd::GetMessageMap(),
                                     {
                                         win::MapMessage(win::WM_SETTEXT, &CPromoNameBubble::OnSetText),
                                     });
    return &map;
}

CPromoNameBubble::CPromoNameBubble(win::CWnd* owner) : m_owner(owner) {}

CPromoNameBubble::~CPromoNameBubble()
{
    if (m_hWnd) {
        created = FALSE;
        DestroyWindow();
    }
}

bool CPromoNameBubble::Create()
{
    const win::LPCSTR className = RegisterBubbleClass();
    MakeBubbleFont();
    if (!className || !*className)
        return false;
    const win::HWND owner = m_owner ? m_owner->m_hWnd : nullptr;
    // The window starts hidden and without a size; the first text gives it one.
    if (!CreateEx(win::WS_EX_TOOLWINDOW, className, "", win::WS_POPUP | win::WS_BORDER, 0, 0, 0, 0, owner,
                  nullptr))
        return false;
    created = TRUE;
    return true;
}

void CPromoNameBubble::ShowText(int x, int y, const std::string& text)
{
    if (!m_hWnd)
        return;
    // The earlier wait ends first, so its timer cannot show the bubble for the text being
    // replaced.
    KillTimer(kShowTimer);
    ShowWindow(win::SW_HIDE);
    UpdateWindow();
    // This sends WM_SETTEXT, so OnSetText has already resized the bubble when the call returns.
    SetWindowText(text.c_str());
    if (text.empty())
        return;
    m_pendingX = x;
    m_pendingY = y;
    // If no timer can be had, the bubble shows at once rather than not at all.
    if (!SetTimer(kShowTimer, kShowDelay))
        MoveAndShow();
}

void CPromoNameBubble::MoveAndShow()
{
    int x = m_pendingX;
    // For x = -300 and a width of 80 the left edge becomes 300 - 40 = 260; otherwise x is the left
    // edge itself.
    if (x < 0) {
        win::CRect window;
        GetWindowRect(&window);
        x = -x - window.Width() / 2;
    }
    // The size stays as OnSetText left it, and neither this call nor SW_SHOWNA takes the
    // activation from the user's window.
    win::SetWindowPos(m_hWnd, win::HWND_TOP, x, m_pendingY, 0, 0, win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    ShowWindow(win::SW_SHOWNA);
}

void CPromoNameBubble::OnTimer(win::UINT_PTR id)
{
    if (id != kShowTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // A window timer repeats until it is killed; left running, it would move and show the bubble
    // every 100 ms.
    KillTimer(kShowTimer);
    MoveAndShow();
}

void CPromoNameBubble::OnActivateApp(win::BOOL active, win::DWORD threadId)
{
    CWnd::OnActivateApp(active, threadId);
    win::ReleaseCapture();
    // A text still waiting would otherwise show after the change that hid it.
    KillTimer(kShowTimer);
    ShowWindow(win::SW_HIDE);
}

void CPromoNameBubble::OnDestroy()
{
    // Reached also when Windows destroys the bubble along with its owner, so the flag does not
    // depend on the destructor.
    created = FALSE;
    CWnd::OnDestroy();
}

win::LRESULT CPromoNameBubble::OnSetText(win::WPARAM, win::LPARAM lParam)
{
    // A null text is measured as an empty one, which leaves only the borders.
    const std::string_view text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    win::HDC dc = win::GetDC(m_hWnd);
    const win::HGDIOBJ old = win::SelectObject(dc, g_bubbleFont);
    int widest = 0, height = 0;
    // A line ends at each '\n'; a '\n' at the very end starts no further line.
    for (std::string_view rest = text; !rest.empty();) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        win::SIZE size{};
        win::GetTextExtentPoint32(dc, line.data(), int(line.size()), &size);
        widest = std::max(widest, int(size.cx));
        height += size.cy;
    }
    win::SelectObject(dc, old);
    win::ReleaseDC(m_hWnd, dc);
    win::CRect window;
    GetWindowRect(&window);
    // The horizontal border width for both sides, as the bubble has always measured.
    const int border = 6 * win::GetSystemMetrics(win::SM_CXBORDER);
    MoveWindow(window.left, window.top, widest + border, height + border, TRUE);
    // The default handling stores the text, which OnPaint later reads back with GetWindowText.
    return Default();
}

void CPromoNameBubble::OnPaint()
{
    win::CPaintDC dc(this);
    AppPaletteScope palette(dc.m_hDC);
    win::CRect inside;
    GetClientRect(&inside);
    // Two border widths inside each edge make four across; with the window's own border on both
    // sides that is the six OnSetText adds.
    const int border = 2 * win::GetSystemMetrics(win::SM_CXBORDER);
    inside.DeflateRect(border, border);
    const win::HGDIOBJ old = win::SelectObject(dc.m_hDC, g_bubbleFont);
    dc.SetBkMode(win::TRANSPARENT);
    dc.SetTextColor(win::RGB(0, 0, 0));
    // DT_NOPREFIX draws an ampersand as it stands, rather than underlining the next character.
    dc.DrawText(GetWindowText(), &inside, win::DT_WORDBREAK | win::DT_NOPREFIX);
    win::SelectObject(dc.m_hDC, old);
}

/*
 * Runs a pop-up grid of emoticons, from reading the set to typing a code into an edit control.
 * Create must succeed before LoadSettings, and LoadSettings before Show, since each checks the
 * flag the earlier one sets. Show computes the grid, and EntryAt maps mouse points back onto it to
 * give the hovered and pressed indexes into the entry list. Those indexes are reset whenever the
 * list is replaced. Hide keeps the window, the entries and the pressed index for later use.
 */
#include "client/room/gestures/CEmoticonPalette.h"

#include "platform/controls/Controls.h"
#include "widgets/EmoticonSet.h"
#include "widgets/PicturePixels.h"

#include <cmath>

namespace {

// The strip of the code under the pointer, at the bottom of the window.
constexpr int kCodeStripHeight = 19;

} // namespace

CEmoticonPalette::CEmoticonPalette() : m_transparentColor(win::RGB(0, 255, 0)) {}

CEmoticonPalette::~CEmoticonPalette()
{
    m_entries.clear();
    if (m_font)
        win::DeleteObject(m_font);
    if (m_created && m_hWnd)
        DestroyWindow();
}

int CEmoticonPalette::Create()
{
    if (m_created)
        return 1;
    const char* cls = win::AfxRegisterWndClass(win::CS_HREDRAW | win::CS_VREDRAW,
                                               win::LoadCursor(nullptr, win::IDC_ARROW), nullptr);
    // Without a caption bar the title is never shown.
    if (!CreateEx(win::WS_EX_TOOLWINDOW, cls, "Emoticons", win::WS_POPUP | win::WS_BORDER, 0, 0, 0, 0,
                  nullptr, nullptr))
        return 0;
    m_font = win::CreateFont(15, 0, 0, 0, win::FW_DONTCARE, 0, 0, 0, win::DEFAULT_CHARSET, 0, 0, 0,
                             win::FF_SWISS, nullptr);
    m_created = true;
    return 1;
}

int CEmoticonPalette::LoadSettings(const std::string& settingsPath)
{
    if (!m_created || settingsPath.empty())
        return 0;
    // Cleared before reading, so every early return below leaves a palette that Show refuses. The
    // indexes go with the entries they pointed into.
    m_loaded = false;
    m_entries.clear();
    m_hovered = m_pressed = -1;
    EmoticonSet set;
    switch (LoadEmoticonSet(settingsPath, EmoticonSetRules::Palette(), set)) {
    case EmoticonSetError::None:
        break;
    case EmoticonSetError::NoIconBitmap:
        m_stripPath.clear();
        return 0;
    case EmoticonSetError::BadIconSize:
        m_iconSize = 0;
        return 0;
    default:
        return 0;
    }
    // Each picture is cut from the strip once; the strip itself is not kept.
    const PicturePixels strip(*set.strip);
    for (CEmoticonEntry& entry : set.entries) {
        const win::POINT cell = EmoticonCell(entry.pictureNumber, set.iconSize, strip.Width());
        entry.picture = strip.Cut(cell.x, cell.y, set.iconSize);
        entry.picture->SetTransparentColor(set.transparent, set.transparentColor);
    }
    m_entries = std::move(set.entries);
    m_stripPath = set.stripPath;
    m_iconSize = set.iconSize;
    m_transparent = set.transparent;
    if (set.transparent)
        m_transparentColor = set.transparentColor;
    m_settingsPath = settingsPath;
    m_loaded = true;
    return 1;
}

void CEmoticonPalette::LayOut()
{
    const int n = int(m_entries.size());
    // The grid is near square: 10 entries give 3 columns and, rounding up, 4 rows. An empty set
    // gives 0 columns, which must not reach the division.
    m_columns = int(std::sqrt(double(n)));
    m_rows = m_columns ? (n + m_columns - 1) / m_columns : 0;
    m_gridRect = {5, 5, m_columns * m_iconSize + 5, m_rows * m_iconSize + 5};
}

int CEmoticonPalette::Show(win::HWND anchor, win::HWND target)
{
    if (target)
        m_target = target;
    if (anchor)
        m_anchor = anchor;
    if (!m_anchor || !win::IsWindow(m_anchor) || !m_loaded || !m_created)
        return 0;
    m_pressed = -1;
    LayOut();
    const int border = win::GetSystemMetrics(win::SM_CXBORDER);
    // 10 is the 5-pixel margin on both sides; the height's 30 adds 20 for the code strip and its
    // line. Ten 20-pixel icons with a border of 1 need 72 x 112.
    const int width = m_columns * m_iconSize + 2 * border + 10;
    const int height = m_rows * m_iconSize + 2 * border + 30;
    win::RECT a;
    win::GetWindowRect(m_anchor, &a);
    SetWindowPos(nullptr, a.right - width, a.top - height, width, height,
                 win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    Invalidate(TRUE);
    ShowWindow(win::SW_SHOW);
    // With the capture, a release outside the window still arrives here and hides the palette.
    SetCapture();
    return 1;
}

void CEmoticonPalette::SetWindows(win::HWND anchor, win::HWND target)
{
    m_anchor = anchor;
    m_target = target;
}

int CEmoticonPalette::GetPressedCode(std::string& out) const
{
    if (m_pressed < 0)
        return 0;
    out = m_entries[size_t(m_pressed)].code;
    return 1;
}

void CEmoticonPalette::Hide()
{
    if (GetCapture() == this)
        win::ReleaseCapture();
    if (m_hWnd)
        ShowWindow(win::SW_HIDE);
}

int CEmoticonPalette::EntryAt(win::POINT p) const
{
    const win::RECT& g = m_gridRect;
    if (m_iconSize <= 0 || p.x < g.left || p.x >= g.right || p.y < g.top || p.y >= g.bottom)
        return -1;
    // With 3 columns of 20-pixel icons, point (30, 50) gives row 45 / 20 = 2 and column 25 / 20 =
    // 1, so index 7. Unfilled cells of the last row lie past the entries and give -1.
    const int index = m_columns * ((p.y - 5) / m_iconSize) + (p.x - 5) / m_iconSize;
    return index < int(m_entries.size()) ? index : -1;
}

void CEmoticonPalette::TypeCode(const std::string& code)
{
    // The code takes the place of the target's selection; the edit control reports the change
    // to its page.
    win::DWORD start = 0, end = 0;
    win::SendMessage(m_target, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                     reinterpret_cast<win::LPARAM>(&end));
    const int length = win::GetWindowTextLength(m_target);
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(win::GetWindowText(m_target, text.data(), length + 1)));
    // The selection is clamped to the text actually read, so substr cannot throw. Replacing 1..3
    // of "hello" with ":)" gives "h:)lo".
    const size_t from = std::min<size_t>(start, text.size()),
                 to = std::min<size_t>(std::max(start, end), text.size());
    const std::string replaced = text.substr(0, from) + code + text.substr(to);
    win::SetWindowText(m_target, replaced.c_str());
}

void CEmoticonPalette::OnMouseMove(win::UINT, win::CPoint point)
{
    const int hovered = EntryAt(point);
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    win::RECT client;
    GetClientRect(&client);
    // Only the code strip depends on the hovered entry, so the pictures are not invalidated.
    const win::RECT strip{0, client.bottom - kCodeStripHeight, client.right, client.bottom};
    InvalidateRect(&strip, FALSE);
}

void CEmoticonPalette::OnLButtonDown(win::UINT, win::CPoint point)
{
    // The focus brings Escape and F5 to OnKeyDown.
    SetFocus();
    // Stays set after the release, so GetPressedCode works until the next press, Show or reload.
    m_pressed = EntryAt(point);
    if (m_pressed < 0)
        return;
    const std::string& code = m_entries[size_t(m_pressed)].code;
    if (!code.empty() && m_target && win::IsWindow(m_target))
        TypeCode(code);
}

void CEmoticonPalette::OnLButtonUp(win::UINT, win::CPoint)
{
    Hide();
}

void CEmoticonPalette::OnKeyDown(win::UINT nChar, win::UINT, win::UINT)
{
    if (nChar == win::VK_ESCAPE) {
        Hide();
    } else if (nChar == win::VK_F5) {
        Hide();
        // A copy, because LoadSettings takes a reference and writes m_settingsPath itself.
        const std::string path = m_settingsPath;
        LoadSettings(path);
        // Null windows keep the anchor and target; after a failed reload Show refuses and the
        // palette stays hidden.
        Show(nullptr, nullptr);
    }
}

void CEmoticonPalette::OnClose()
{
    Hide();
}

void CEmoticonPalette::OnActivateApp(win::BOOL, win::DWORD)
{
    // The activation flag is ignored: gaining and losing activation both hide the palette.
    Hide();
}

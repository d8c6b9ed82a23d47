/*
 * Runs the address bar: it shows the current address, keeps a list of chosen ones and hands
 * addresses to its site to open. Typed or picked text goes through GoToLocation to the site, while
 * SetLocation takes addresses from outside. m_chosen links the two ends: it is set when the member
 * picks a new address, and ShowLocation uses it to decide whether the address joins the list.
 * OnInitDialog measures the label first, because Layout and OnPaint both depend on its width.
 */
#include "client/browser/spy/CLocationBar.h"

#include "client/browser/spy/ILocationBarSite.h"
#include "platform/controls/ListControls.h"
#include "platform/gdi/WinGdi.h"

using namespace win;

CLocationBar::CLocationBar(ILocationBarSite& site) : m_site(site) {}

const MessageMap* CLocationBar::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(),
                                {MapCommand(kGoTo, &CLocationBar::OnGoTo),
                                 MapControl(CBN_SELCHANGE, kAddressBox, &CLocationBar::OnSelectionChange)});
    return &map;
}

BOOL CLocationBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The label's width, at least its text's, fixes where the address box starts.
    HWND label = ::win::GetDlgItem(m_hWnd, kLabel);
    RECT r{};
    ::win::GetWindowRect(label, &r);
    // The rectangle is in screen coordinates, so only its differences are used.
    m_labelWidth = r.right - r.left;
    HDC dc = ::win::GetDC(label);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE text{};
    const std::string caption = GetDlgItemText(kLabel);
    GetTextExtentPoint32(dc, caption.c_str(), int(caption.size()), &text);
    SelectObject(dc, old);
    ::win::ReleaseDC(label, dc);
    // A label 50 wide with a text of 60 is widened to 60, and Layout then starts the address box
    // at 65.
    if (m_labelWidth < text.cx) {
        m_labelWidth = text.cx;
        ::win::SetWindowPos(label, nullptr, 0, 0, m_labelWidth, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    ::win::ShowWindow(label, SW_HIDE);
    return TRUE;
}

void CLocationBar::Layout(int statusWidth, int statusHeight, int frameWidth)
{
    m_statusHeight = statusHeight;
    // The bar is as wide as the whole frame but starts at statusWidth, so its right end lies
    // outside the frame; the box width below allows for that. With a picture 100 wide, a label of
    // 60 and a frame of 600, the box starts at 65 and is 435 wide, ending at 500 in the bar, which
    // is 600 in the frame.
    MoveWindow(statusWidth, 0, frameWidth, statusHeight);
    // The box's height includes its drop-down list.
    ::win::MoveWindow(::win::GetDlgItem(m_hWnd, kAddressBox), m_labelWidth + 5, 2,
                      frameWidth - m_labelWidth - statusWidth - 5, 5 * statusHeight - 2, TRUE);
}

void CLocationBar::ShowLocation(const std::string& address)
{
    m_location = address;
    SetDlgItemText(kAddressBox, m_location.c_str());
    // Addresses the member did not choose are shown without being listed.
    if (m_chosen && !IsInList())
        AddToList();
}

bool CLocationBar::IsInList()
{
    auto listed = [&](const std::string& text) {
        return SendDlgItemMessage(kAddressBox, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str())) != CB_ERR;
    };
    // An address ending in a slash also counts as listed without it: "a/b/" matches a listed
    // "a/b". The reverse is not tried.
    return listed(m_location) ||
           (m_location.ends_with('/') && listed(m_location.substr(0, m_location.size() - 1)));
}

void CLocationBar::AddToList()
{
    // Cleared so that the next address shown is not listed unless it is chosen too.
    m_chosen = false;
    SendDlgItemMessage(kAddressBox, CB_INSERTSTRING, 0, LPARAM(m_location.c_str()));
    SendDlgItemMessage(kAddressBox, CB_SETCURSEL, 0);
}

void CLocationBar::GoToLocation(bool readControls)
{
    if (readControls)
        m_location = GetDlgItemText(kAddressBox);
    if (m_location.empty())
        return;
    m_site.ClearAwayFromPage();
    m_site.SetPageMoveFlag();
    m_location.erase(0, m_location.find_first_not_of(' '));
    m_site.OpenUrl(m_location);
}

void CLocationBar::SetLocation(const std::string& address, bool chosen)
{
    // The address is already the current one, so it is not opened again; only the box's text is
    // restored, as the member may have typed over it.
    if (address == m_location) {
        // Back to the page shown from a private room: the member returns to its place.
        if (m_site.IsAwayFromPage()) {
            m_site.ClearAwayFromPage();
            m_site.NavigatePlace(m_location);
        }
        SetDlgItemText(kAddressBox, m_location.c_str());
        return;
    }
    m_site.SetPageMoveFlag();
    // Must be set before ShowLocation, which reads it.
    m_chosen = chosen;
    ShowLocation(address);
    GoToLocation(false);
}

void CLocationBar::SetBusy(bool on)
{
    m_site.AnimateBanner(on);
}

void CLocationBar::OnGoTo()
{
    // The address is not listed yet; that waits until ShowLocation is called with the address
    // reached.
    m_chosen = true;
    GoToLocation(true);
}

void CLocationBar::OnSelectionChange()
{
    const LRESULT selected = SendDlgItemMessage(kAddressBox, CB_GETCURSEL);
    // The edit field still holds the old text during this notification. Selecting the item again
    // puts its text there, so that GoToLocation reads the new address.
    SendDlgItemMessage(kAddressBox, CB_SETCURSEL, WPARAM(selected));
    GoToLocation(true);
}

void CLocationBar::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::win::BeginPaint(m_hWnd, &ps);
    HFONT font = CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const char* label = "Location:";
    // White text with a black shadow: the black one first, the white one up and left of it.
    RECT shadow{3, 0, m_labelWidth + 2, m_statusHeight};
    SetTextColor(dc, RGB(0, 0, 0));
    DrawText(dc, label, -1, &shadow, DT_SINGLELINE | DT_VCENTER);
    RECT text{2, -1, m_labelWidth + 1, m_statusHeight - 1};
    SetTextColor(dc, RGB(255, 255, 255));
    DrawText(dc, label, -1, &text, DT_SINGLELINE | DT_VCENTER);
    // The font must be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    ::win::EndPaint(m_hWnd, &ps);
}

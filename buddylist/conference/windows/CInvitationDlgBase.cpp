/*
 * Keeps each invitation dialog in the palette window list from constructor to destructor and
 * supplies the drawing its derived dialogs share. Painting runs in layers: OnEraseBkgnd lays the
 * bitmap, then a derived OnPaint adds the grey panel and the texts. Positions come from template
 * controls through ControlRect, so moving a control in the template moves what is painted there.
 */
#include "buddylist/conference/windows/CInvitationDlgBase.h"

#include "buddylist/frame/PaletteWindowList.h"
#include "platform/framework/CDC.h"
#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/WinGdi.h"

namespace {

void CreateArial(win::CFont& font, int weight)
{
    font.CreateFont(15, 0, 0, 0, weight, FALSE, FALSE, FALSE, win::ANSI_CHARSET, win::OUT_DEFAULT_PRECIS,
                    win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY, win::VARIABLE_PITCH | win::FF_SWISS,
                    "Arial");
}

} // namespace

CInvitationDlgBase::CInvitationDlgBase(win::UINT templateId) : win::CDialog(templateId)
{
    AddPaletteWindow(this);
    CreateArial(m_normalFont, win::FW_NORMAL);
    CreateArial(m_boldFont, win::FW_BOLD);
    m_background.LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(unsigned(kBackground)));
}

CInvitationDlgBase::~CInvitationDlgBase()
{
    RemovePaletteWindow(this);
}

win::BOOL CInvitationDlgBase::OnEraseBkgnd(win::CDC* pDC)
{
    // Without a loaded bitmap the dialog still gets its default background. TRUE below tells
    // Windows that the erasing is done.
    if (m_background.IsEmpty() || !pDC)
        return win::CDialog::OnEraseBkgnd(pDC);
    win::RECT client;
    GetClientRect(&client);
    m_background.Draw(pDC->m_hDC, client);
    return TRUE;
}

win::BOOL CInvitationDlgBase::OnQueryNewPalette()
{
    return win::BOOL(RealizePaletteAndRepaint(*this, false));
}

void CInvitationDlgBase::OnPaletteChanged(win::CWnd* pFocusWnd)
{
    if (pFocusWnd)
        RealizePaletteAndRepaint(*this, true);
}

win::HBRUSH CInvitationDlgBase::OnCtlColor(win::CDC* pDC, win::CWnd* pWnd, win::UINT nCtlColor)
{
    // The button kind is a number in the low style bits, not a flag of its own, so it is masked
    // out and compared whole.
    if (nCtlColor == win::CTLCOLOR_BTN && pWnd &&
        (win::GetWindowLongPtr(pWnd->m_hWnd, win::GWL_STYLE) & win::BS_TYPEMASK) == win::BS_GROUPBOX)
        return static_cast<win::HBRUSH>(win::GetStockObject(win::NULL_BRUSH));
    return win::CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

win::RECT CInvitationDlgBase::ControlRect(int id) const
{
    // Starts zeroed: for a missing control the panel fill covers nothing and text lands at the
    // client origin.
    win::RECT r{};
    if (win::CWnd* control = GetDlgItem(id)) {
        control->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    return r;
}

void CInvitationDlgBase::FillGreyPanel(win::CDC& dc) const
{
    const win::RECT panel = ControlRect(kGreyPanel);
    dc.FillSolidRect(&panel, kGrey);
}

void CInvitationDlgBase::DrawAtStatic(win::CDC& dc, int id, const std::string& text, win::CFont& font) const
{
    const win::RECT at = ControlRect(id);
    // The old font goes back in before returning, because the DC must not keep a font that belongs
    // to the dialog.
    win::CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(win::TRANSPARENT);
    dc.SetTextColor(win::RGB(0, 0, 0));
    dc.TextOut(at.left, at.top, std::string_view(text));
    dc.SelectObject(old);
}

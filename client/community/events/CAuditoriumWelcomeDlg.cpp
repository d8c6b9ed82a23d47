/*
 * Shows an event's welcome text in a single modeless dialog, with a picture that may arrive after
 * the window is up. OnInitDialog settles the layout once, from whether a picture is expected. From
 * then on SetEvent stores the picture and forces a repaint. OnPaint chooses from the shared
 * m_picture and m_pictureExpected between picture, placeholder and nothing, while OnEraseBkgnd
 * puts the curtain behind them.
 */
#include "client/community/events/CAuditoriumWelcomeDlg.h"

#include "client/community/dialogs/ShowUnasked.h"
#include "client/community/events/DialogControls.h"
#include "client/community/events/IWelcomeDlgSite.h"
#include "client/community/events/WelcomeText.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/room/drawing/StretchThroughMemory.h"
#include "client/room/files/CPictureAttr.h"
#include "picture/PictureResources.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "widgets/AppPaletteScope.h"

bool CAuditoriumWelcomeDlg::Make(IWelcomeDlgSite& site, const std::string& text, bool pictureExpected)
{
    return MakeWindow(new CAuditoriumWelcomeDlg(site, text, pictureExpected));
}

CAuditoriumWelcomeDlg::CAuditoriumWelcomeDlg(IWelcomeDlgSite& site, const std::string& text, bool pictureExpected)
    : m_site(site), m_text(ShownWelcomeText(text)), m_pictureExpected(pictureExpected)
{
}

// Defined here because the header only forward-declares CPictureAttr, and the unique_ptr needs the
// complete type to delete it.
CAuditoriumWelcomeDlg::~CAuditoriumWelcomeDlg() = default;

const win::MessageMap* CAuditoriumWelcomeDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapCommand(kDownloadTranscript, &CAuditoriumWelcomeDlg::OnDownloadTranscript),
        });
    return &map;
}

win::BOOL CAuditoriumWelcomeDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    m_background.LoadDibResource(PictureResources().CurrentModule(), win::ResourceId(kBackground));
    CentreOnDesktop(m_hWnd);
    // The box keeps the template's top left corner but is forced to 100 by 100 pixels. OnPaint and
    // SetEvent read the rectangle back from the control, so this move places the picture too.
    win::RECT box = events::ControlRect(m_hWnd, kPicture);
    box.right = box.left + kPictureSize;
    box.bottom = box.top + kPictureSize;
    events::MoveControl(m_hWnd, kPicture, box);
    win::ShowWindow(events::GetControl(m_hWnd, kDownloadTranscript), win::SW_HIDE);
    if (!m_picture && !m_pictureExpected) {
        win::RECT client{};
        GetClientRect(&client);
        win::RECT text = events::ControlRect(m_hWnd, kText);
        // The text's right margin is mirrored on the left. With a client width of 400 and text
        // from 120 to 390, the margin is 10 and the text then runs from 10 to 390.
        const int margin = client.right - text.right;
        text.left = margin;
        text.right = client.right - margin;
        events::MoveControl(m_hWnd, kText, text);
    }
    SetDlgItemText(kText, m_text.c_str());
    ShowUnasked(m_hWnd);
    // The focus stays with what the member was typing into.
    return FALSE;
}

void CAuditoriumWelcomeDlg::SetEvent(std::unique_ptr<CPictureAttr> picture)
{
    m_picture = std::move(picture);
    m_pictureExpected = false;
    const win::RECT box = events::ControlRect(m_hWnd, kPicture);
    // Erasing as well as repainting brings the curtain back under the box, so no part of the X
    // stays visible around or instead of the picture.
    InvalidateRect(&box, TRUE);
    UpdateWindow();
}

void CAuditoriumWelcomeDlg::OnPaint()
{
    // Constructed even when nothing is drawn: BeginPaint validates the update region, without
    // which Windows would keep sending WM_PAINT.
    win::CPaintDC dc(this);
    const win::RECT box = events::ControlRect(m_hWnd, kPicture);
    if (m_picture && m_picture->GetPicture())
        m_picture->GetPicture()->DrawWithFrame(dc.m_hDC, box, /*frame=*/true, win::RGB(0, 0, 0), 1,
                                               /*bevel=*/false);
    else if (m_pictureExpected)
        DrawPlaceholder(dc.m_hDC, box);
}

win::BOOL CAuditoriumWelcomeDlg::OnEraseBkgnd(win::CDC* dc)
{
    win::RECT client{};
    GetClientRect(&client);
    AppPaletteScope palette(dc->m_hDC);
    if (!DrawStretchedThroughMemory(m_background, dc->m_hDC, client))
        return SingleModelessDialog::OnEraseBkgnd(dc);
    return TRUE;
}

void CAuditoriumWelcomeDlg::DrawPlaceholder(win::HDC dc, const win::RECT& box) const
{
    // Stock pens and brushes are not deleted, but the DC's earlier objects must be put back. With
    // the box at (20, 30), the X runs from (28, 38) to (112, 122) and from (112, 38) to (28, 122).
    const win::HGDIOBJ oldPen = win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
    const win::HGDIOBJ oldBrush = win::SelectObject(dc, win::GetStockObject(win::WHITE_BRUSH));
    win::Rectangle(dc, box.left, box.top, box.right, box.bottom);
    win::MoveToEx(dc, box.left + kCrossInset, box.top + kCrossInset, nullptr);
    win::LineTo(dc, box.right - kCrossInset, box.bottom - kCrossInset);
    win::MoveToEx(dc, box.right - kCrossInset, box.top + kCrossInset, nullptr);
    win::LineTo(dc, box.left + kCrossInset, box.bottom - kCrossInset);
    win::SelectObject(dc, oldBrush);
    win::SelectObject(dc, oldPen);
}

void CAuditoriumWelcomeDlg::OnDownloadTranscript()
{
    m_site.DownloadTranscript();
}

void CAuditoriumWelcomeDlg::OnCancel()
{
    DestroyWindow(); // deletes this
}

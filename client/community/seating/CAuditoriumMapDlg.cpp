// The seat map's start, its requests to the server and its life: the rows' details it asks for
// and receives, Choose, Locate and Cancel, and the answers to its own requests.

#include "client/community/seating/CAuditoriumMapDlg.h"

#include "client/community/seating/CAuditoriumLayout.h"
#include "client/community/seating/CRowsPanel.h"
#include "client/community/seating/CSectionChart.h"
#include "client/community/seating/IAuditoriumMapSite.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "client/room/chatwnd/IStatusPicture.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/Dialogs.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/Resources.h"

namespace {

constexpr win::POINT kChartOrigin{3, 11}, kPanelOrigin{193, 11};

struct ButtonPlace
{
    int id;
    int x, y, width, height;
};
constexpr ButtonPlace kButtons[] = {
    {CAuditoriumMapDlg::kChoose, 200, 283, 130, 23},
    {CAuditoriumMapDlg::kLocate, 346, 283, 103, 23},
    {win::IDCANCEL, 465, 283, 88, 23},
};

} // namespace

CAuditoriumMapDlg* GetAuditoriumMapDlg()
{
    return CAuditoriumMapDlg::Open();
}

bool CAuditoriumMapDlg::Make(IAuditoriumMapSite& site, CAuditoriumLayout& layout, SeatLookSource looks)
{
    return MakeWindow(new CAuditoriumMapDlg(site, layout, std::move(looks)));
}

// The panel's name lookup keeps a reference to the site, and the map keeps one to the layout too,
// so both must outlive the map.
CAuditoriumMapDlg::CAuditoriumMapDlg(IAuditoriumMapSite& site, CAuditoriumLayout& layout, SeatLookSource looks)
    : m_site(site), m_layout(layout), m_chart(std::make_unique<CSectionChart>(kChartOrigin)),
      m_panel(std::make_unique<CRowsPanel>(
          kPanelOrigin, [&site](const ZxElementData& member) { return site.GetUserInfoName(member); },
          std::move(looks)))
{
    m_site.AddWindow(this);
}

CAuditoriumMapDlg::~CAuditoriumMapDlg()
{
    m_site.RemoveWindow(this);
    if (m_captured && m_hWnd && win::GetCapture() == m_hWnd)
        win::ReleaseCapture();
}

void CAuditoriumMapDlg::PostNcDestroy()
{
    // The tip belongs to the chat window: it must not outlive the map that showed it.
    if (m_tipShown)
        m_site.HideTip(true);
    // The object deletes itself once its window is gone, so the base call comes last and no member
    // may be used after it.
    SingleModelessDialog::PostNcDestroy();
}

win::BOOL CAuditoriumMapDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    CentreOnDesktop(m_hWnd);
    m_arrowCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    m_waitCursor = win::LoadCursor(nullptr, win::IDC_WAIT);
    m_sectionCursor = win::LoadCursor(win::GetCurrentResourceModule(), win::MAKEINTRESOURCE(kSectionCursor));
    m_tipShown = m_captured = false;
    for (const ButtonPlace& b : kButtons)
        if (win::HWND button = win::GetDlgItem(m_hWnd, b.id))
            win::MoveWindow(button, b.x, b.y, b.width, b.height, TRUE);
    EnableChoose(false);
    SetChooseCaption(true);
    m_chart->SetCurrent(-1);
    // The request state is reset before Reload, which may send requests and set the count and the
    // busy flag again.
    m_requestSent = m_busy = false;
    m_outstanding = 0;
    MarkOpen();
    Reload();
    ShowWindow(win::SW_SHOW);
    return TRUE;
}

void CAuditoriumMapDlg::Reload()
{
    m_layout.Load(m_site.Place());
    int mySection, myRow, mySeat;
    m_layout.GetMyPosition(mySection, myRow, mySeat);
    m_chart->SetInUseCount(m_layout.GetSectionCount());
    m_chart->SetCurrent(mySection);
    if (IsMySection())
        m_panel->SetMySeat(myRow, mySeat);
    // The arrow is set before ShowSection, whose requests may replace it with the wait cursor.
    ShowCursor(m_arrowCursor);
    // A panel that already has rows keeps its section. Otherwise the map opens on the member's own
    // section, or on the first one when the member has no seat.
    if (m_panel->GetRows())
        return;
    ShowSection(mySection != -1 ? mySection : 0);
}

// Shows the section's rows in the panel and asks for their occupants.
void CAuditoriumMapDlg::ShowSection(int section)
{
    m_chart->SetSelected(section);
    int count, firstRow, seats;
    const auto& rows = m_layout.GetSection(section, count, firstRow, seats);
    // The panel must have its rows before RequestRows, which reads them back from the panel to
    // know what to ask for.
    m_panel->SetSection(section, count, rows, firstRow, seats);
    RequestRows();
    EnableChoose(false);
    // Enter follows the default button through OnOK, so from here it runs Locate rather than
    // Choose.
    SetDefaultButton(kLocate);
    if (IsMySection()) {
        int mySection, myRow, mySeat;
        m_layout.GetMyPosition(mySection, myRow, mySeat);
        m_panel->SetMySeat(myRow, mySeat);
    }
}

bool CAuditoriumMapDlg::IsMySection() const
{
    int mySection, myRow, mySeat;
    m_layout.GetMyPosition(mySection, myRow, mySeat);
    // Without the test for -1, an unseated member would match a panel whose section is also -1.
    return mySection != -1 && m_panel->GetSection() == mySection;
}

// Works in two passes over the member's position: the old one marks the row whose details may have
// changed, then the position is located again and passed to the chart and the panel.
void CAuditoriumMapDlg::RequestRows()
{
    int mySection, myRow, mySeat;
    m_layout.GetMyPosition(mySection, myRow, mySeat);
    CSectionRows* rows = m_panel->GetRows();
    // This uses the position from before LocateMyself overwrites it; afterwards the row the member
    // has left could no longer be found this way.
    if (rows && IsMySection() && myRow >= 0 && myRow < static_cast<int>(rows->rows.size()))
        rows->rows[myRow]->MarkStale();
    m_layout.LocateMyself(m_site.Place());
    m_layout.GetMyPosition(mySection, myRow, mySeat);
    m_chart->SetCurrent(mySection);
    if (IsMySection())
        m_panel->SetMySeat(myRow, mySeat);
    Invalidate();
    ZxClnPlc* place = m_site.Place();
    if (rows && place) {
        for (const auto& row : rows->rows) {
            place->requestType21(kRowDetailKind, row->GetRow().id, kRowDetailWithSelf, kRowDetailValue,
                                 kRowDetailLast);
            // The count adds to requests still unanswered: switching to a section of 8 rows while
            // 3 answers are pending makes it 11, and the wait ends only after all of them.
            ++m_outstanding;
        }
    }
    // With nothing asked no answer can end the wait, so the map is not made to wait.
    if (m_outstanding > 0) {
        ShowCursor(m_waitCursor);
        m_busy = true;
    }
}

// Filling a row and counting the answer are separate. An answer for a row that is no longer shown
// fills nothing but still lowers the count, because its request raised it; skipping it would keep
// the map busy.
void CAuditoriumMapDlg::OnRowInfo(const ZxElementData& description)
{
    int section = -1, row = -1;
    CSectionRows* rows = m_panel->GetRows();
    if (rows && description.type() == kZxRowGroup && m_layout.FindRow(description.id(), section, row) &&
        section == m_panel->GetSection() && row < static_cast<int>(rows->rows.size()))
        rows->rows[row]->Fill(description, m_panel->Looks());
    // An answer to an earlier map's request must not leave this one waiting for ever.
    if (m_outstanding > 0)
        --m_outstanding;
    // The panel is repainted once, when the last answer is in, and not for each row. The busy test
    // keeps an answer that arrives with nothing pending from causing another repaint.
    if (m_outstanding == 0 && m_busy) {
        const win::RECT panel = m_panel->GetRect();
        InvalidateRect(&panel, FALSE);
        ShowCursor(m_arrowCursor);
        m_busy = false;
    }
}

void CAuditoriumMapDlg::Refresh()
{
    if (m_requestSent)
        DestroyWindow();
}

// Lifts the block that OnChoose checks. The panel's selection is not touched here, so pressing
// Choose again without picking another cell repeats the same request.
void CAuditoriumMapDlg::ClearSelection()
{
    EnableChoose(true);
    m_requestSent = false;
}

void CAuditoriumMapDlg::SetChooseCaption(bool seat)
{
    const std::string caption =
        win::AfxLoadString(kStringChooseThis) + (seat ? win::AfxLoadString(kStringSeat) : std::string(kRowWord));
    SetDlgItemText(kChoose, caption.c_str());
}

void CAuditoriumMapDlg::EnableChoose(bool enable)
{
    if (win::HWND choose = win::GetDlgItem(m_hWnd, kChoose))
        win::EnableWindow(choose, enable ? TRUE : FALSE);
}

// The dialog itself remembers the default id; OnOK reads it back with DM_GETDEFID.
void CAuditoriumMapDlg::SetDefaultButton(int id)
{
    SendMessage(win::DM_SETDEFID, static_cast<win::WPARAM>(id), 0);
}

win::BOOL CAuditoriumMapDlg::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    // The low word is the command id for buttons and menu items alike. Ids not handled here, such
    // as IDCANCEL, go to the base class, which routes them to OnCancel or OnOK.
    switch (win::LOWORD(wParam)) {
    case kChoose:
        OnChoose();
        return TRUE;
    case kLocate:
        OnLocate();
        return TRUE;
    case kCmdLeaveOrJoinRow:
        OnLeaveOrJoinRow();
        return TRUE;
    case kCmdSpeakLoud:
        OnSpeakLoud();
        return TRUE;
    default:
        return win::CDialog::OnCommand(wParam, lParam);
    }
}

void CAuditoriumMapDlg::OnChoose()
{
    // In the selection, x is the row's index within the shown section and y the seat's index; x is
    // -1 when nothing is selected, and a negative y means the whole row.
    const win::POINT selection = m_panel->GetSelection();
    CSectionRows* rows = m_panel->GetRows();
    if (m_requestSent || selection.x == -1 || !rows || selection.x >= static_cast<int>(rows->rows.size()))
        return;
    EnableChoose(false);
    // Having no status picture does not hold the request back; only an inactive one does.
    if (IStatusPicture* status = m_site.StatusPicture()) {
        if (!status->IsActive())
            return;
        status->SetState(0);
    }
    ZxClnPlc* place = m_site.Place();
    ZxMember* me = place ? place->myself() : nullptr;
    const uint32_t rowId = rows->rows[selection.x]->GetRow().id;
    if (me) {
        // Seats count from 0 in the panel but from 1 in the request, so y = 4 asks for seat 5. A
        // whole row is asked for with seat number 0, which names no seat.
        if (selection.y >= 0)
            me->requestSeat(rowId, static_cast<uint16_t>(selection.y + 1), kSeatRequestFlag);
        else
            me->requestMove(rowId, ZxLocator::ofNumber(0), kSeatRequestFlag);
    }
    // Blocks further requests until ClearSelection, and lets Refresh close the map when the
    // member's move arrives.
    m_requestSent = true;
}

void CAuditoriumMapDlg::OnLocate()
{
    // The map does no locating itself: it passes the command to the chat window and closes.
    m_site.PostToChatWindow(kCmdLocate);
    DestroyWindow();
}

// The base version is not called, because it would end the dialog with EndDialog, which is meant
// for modal dialogs; here Enter must be able to leave the map open.
void CAuditoriumMapDlg::OnOK()
{
    // Enter presses the default button, which the map names itself (Choose or Locate).
    const auto id = static_cast<int>(win::LOWORD(SendMessage(win::DM_GETDEFID, 0, 0)));
    if (id == kChoose)
        OnChoose();
    else if (id == kLocate)
        OnLocate();
}

void CAuditoriumMapDlg::OnCancel()
{
    // The tip is hidden while the window still exists. DestroyWindow then closes the map in place
    // of the base call, whose EndDialog would not destroy a modeless window.
    HideTip(true);
    DestroyWindow();
}

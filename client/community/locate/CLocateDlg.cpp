// The Locate dialog's search, its answer, Stop and New Search, the sizes and the layout, and
// closing; the found member's commands are in CLocateDlgCommands.cpp.

#include "client/community/locate/CLocateDlg.h"

#include "client/community/locate/ILocateSite.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/services/IIgnoredMembers.h"
#include "client/core/services/IMessageBoxes.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/base/Format.h"
#include "platform/framework/DataExchange.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxStringIds.h"

namespace {

constexpr unsigned kEnterText = 220, kTooLong = 61266, kStopped = 440, kClearQuestion = 249,
                   kFindPeople = 443, kFound = 518, kNameHeader = 515, kDisplayNameHeader = 441,
                   kLocationHeader = 442, kCommunityLobby = 433, kGoToPlaceText = 439;
constexpr const char* kIdHeader = "ID             ";
constexpr int kMargin = 5, kGap = 10;

// Gives a control's rectangle in the dialog's client coordinates. GetWindowRect answers in screen
// coordinates, and a RECT is laid out as two consecutive POINTs, so each corner is converted in
// place.
win::CRect ItemRect(win::HWND dialog, int id)
{
    win::RECT r{};
    win::GetWindowRect(win::GetDlgItem(dialog, id), &r);
    win::ScreenToClient(dialog, reinterpret_cast<win::POINT*>(&r.left));
    win::ScreenToClient(dialog, reinterpret_cast<win::POINT*>(&r.right));
    return r;
}

} // namespace

void CLocateDlg::Show(ILocateSite& site, IMessageBoxes& boxes, IRoomApp& app, const IIgnoredMembers& ignored,
                      IModalState& modal)
{
    // An open dialog keeps the services it was made with; the arguments of this call are then
    // unused.
    if (Open()) {
        Raise();
        return;
    }
    auto* dialog = new CLocateDlg(site, boxes, app, ignored, modal);
    if (MakeWindow(dialog))
        dialog->ShowWindow(win::SW_SHOW);
}

CLocateDlg::CLocateDlg(ILocateSite& site, IMessageBoxes& boxes, IRoomApp& app, const IIgnoredMembers& ignored,
                       IModalState& modal)
    : m_site(site), m_boxes(boxes), m_ignored(ignored), m_modal(modal),
      m_list({site.LoadString(kStrPrivateRoom), site.LoadString(kCommunityLobby)}, site.OwnNickname()),
      m_statusBar(app)
{
}

CLocateDlg::~CLocateDlg() = default;

const win::MessageMap* CLocateDlg::GetMessageMap() const
{
    // Built once and shared by all instances. The ranges of a single id are there because their
    // handlers take the command id as an argument, so one handler serves several commands:
    // RunOnSelected for the buttons, RunOnMenuMember for the context menu.
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapCommand(kStop, &CLocateDlg::OnStop),
            win::MapCommand(kNewSearch, &CLocateDlg::OnNewSearch),
            win::MapCommand(kGoToPlace, &CLocateDlg::OnGoToPlace),
            win::MapCommandRange(kSendIm, kSendIm, &CLocateDlg::RunOnSelected),
            win::MapCommandRange(kViewIdentity, kViewIdentity, &CLocateDlg::RunOnSelected),
            win::MapCommandRange(kCmdEditIdentity, kCmdEditIdentity, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberIdentity, kCmdMemberIdentity, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberSendIm, kCmdMemberSendIm, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberCall, kCmdMemberCall, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberIgnore, kCmdMemberIgnore, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberAddToBuddyList, kCmdMemberAddToBuddyList, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberWarn, kCmdMemberWarn, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberGag, kCmdMemberGag, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberBanAvatar, kCmdMemberBanAvatar, &CLocateDlg::RunOnMenuMember),
            win::MapCommandRange(kCmdMemberEjectFromCommunity, kCmdMemberEjectFromCommunity,
                                 &CLocateDlg::RunOnMenuMember),
        });
    return &map;
}

// UpdateData(TRUE) runs this to read the controls into the members, UpdateData(FALSE) to write the
// members back.
void CLocateDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, kSearchText, m_text);
    win::DDX_Check(pDX, kCaseSensitive, m_caseSensitive);
    win::DDX_Check(pDX, kExactMatch, m_exactMatch);
}

win::BOOL CLocateDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    m_list.Create(this, kList);
    m_list.AddColumn(CLocateList::kNameColumn,
                     m_site.UsesAvatarService() ? std::string(kIdHeader) : m_site.LoadString(kNameHeader), TRUE);
    m_list.AddColumn(CLocateList::kDisplayNameColumn, m_site.LoadString(kDisplayNameHeader), FALSE);
    m_list.AddColumn(CLocateList::kLocationColumn, m_site.LoadString(kLocationHeader), FALSE);
    m_list.onSelect = [this] { OnSelect(); };
    m_list.onDoubleClick = [this] { RunOnSelected(kViewIdentity); };
    m_list.onRightClick = [this](const ZxMemberLocation& member, int x, int y) { OpenContextMenu(member, x, y); };
    SetSizingBorder(false);
    win::SetFocus(win::GetDlgItem(m_hWnd, kSearchText));
    EnableItem(kStop, false);
    EnableMemberButtons(false);
    CenterWindow();
    m_statusBar.Create(this);
    m_statusBar.ShowWindow(win::SW_HIDE);
    // Both window heights are computed from this value, so it has to be measured before the first
    // SetHeight.
    m_locateBottom = ItemRect(m_hWnd, kLocate).bottom;
    SetHeight(CollapsedHeight());
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the
    // default control.
    return FALSE;
}

int CLocateDlg::CollapsedHeight() const
{
    // A Locate button ending at 50 gives a folded height of 200.
    return 4 * m_locateBottom;
}

int CLocateDlg::ExpandedHeight() const
{
    // Integer division comes before the sum: a bottom edge of 50 gives 200 / 3 = 66, plus 400, so
    // 466.
    return 4 * m_locateBottom / 3 + 8 * m_locateBottom;
}

void CLocateDlg::SetHeight(int height)
{
    // The height is that of the whole window, frame included; the width is read back so that it
    // stays as it is.
    win::RECT window{};
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, height,
                 win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void CLocateDlg::SetSizingBorder(bool on)
{
    // SWP_FRAMECHANGED is needed for Windows to recalculate the frame after a style change.
    if (on)
        ModifyStyle(0, win::WS_THICKFRAME, win::SWP_FRAMECHANGED);
    else
        ModifyStyle(win::WS_THICKFRAME, 0, win::SWP_FRAMECHANGED);
}

void CLocateDlg::EnableItem(int id, bool enable)
{
    win::EnableWindow(win::GetDlgItem(m_hWnd, id), enable);
}

void CLocateDlg::EnableMemberButtons(bool enable)
{
    for (int id : {kSendIm, kGoToPlace, kViewIdentity})
        EnableItem(id, enable);
}

// Locate, the default button.
void CLocateDlg::OnOK()
{
    // The base OnOK is not called, since it would end the dialog. An empty or overlong text
    // returns before anything changes, so the earlier results stay on show.
    UpdateData(TRUE);
    if (m_text.empty()) {
        m_boxes.ShowInfoBox(kStrBlank, kEnterText, kStrBlank);
        return;
    }
    if (m_text.size() > kSearchLimit) {
        m_boxes.ShowMessageBox(0, kTooLong);
        return;
    }
    m_list.DeleteAllItems(TRUE);
    m_list.EnableWindow(FALSE);
    EnableItem(kLocate, false);
    EnableItem(kStop, true);
    // This number is what OnSearchResult compares with. Locate stays disabled until an answer or
    // Stop.
    m_requestId = m_site.SendSearch(m_text, m_caseSensitive != 0, m_exactMatch != 0);
}

bool CLocateDlg::OnSearchResult(uint32_t number, const TmblList& list)
{
    // Number 0 is refused on its own, because m_requestId is also 0 when no search is under way
    // and the two would match.
    if (number == 0 || number != m_requestId || !m_hWnd)
        return false;
    if (!m_expanded) {
        // Set before the resize: SetWindowPos sends WM_SIZE at once, and OnSize lays out the list
        // and status bar only when this flag is on.
        m_expanded = true;
        SetSizingBorder(true);
        SetHeight(ExpandedHeight());
    }
    m_list.EnableWindow(TRUE);
    EnableItem(kLocate, true);
    EnableItem(kStop, false);
    // Items of other types are skipped. The list receives copies, because the answer belongs to
    // the caller.
    for (TmblListIter it = list.first(); !it.atEnd(); it.next())
        if (const auto* member = dynamic_cast<const ZxMemberLocation*>(it.item()))
            m_list.AddMember(std::make_unique<ZxMemberLocation>(*member));
    m_statusBar.SetText(win::Format(m_site.LoadString(kFound).c_str(), m_list.GetItemCount()), TRUE, "");
    if (m_list.GetItemCount() > 0) {
        // All three buttons go on first, then OnSelect switches off those that do not suit the
        // first member; the other order would undo its choice.
        EnableMemberButtons(true);
        m_list.SetSelection(0);
        OnSelect();
    } else {
        win::SetFocus(win::GetDlgItem(m_hWnd, kSearchText));
        EnableMemberButtons(false);
    }
    return true;
}

void CLocateDlg::OnStop()
{
    // Nothing is sent to the server: with the number at 0, a late answer is simply not taken.
    m_requestId = 0;
    EnableItem(kLocate, true);
    EnableItem(kStop, false);
    win::SetFocus(win::GetDlgItem(m_hWnd, kSearchText));
    EnableMemberButtons(false);
    m_statusBar.SetText(m_site.LoadString(kStopped), TRUE, "");
}

void CLocateDlg::OnNewSearch()
{
    if (!m_site.AskOkCancel(kClearQuestion, kFindPeople))
        return;
    // An answer still under way belongs to the search cleared.
    m_requestId = 0;
    if (m_expanded) {
        // Cleared before the window shrinks, so that the OnSize this causes returns early and does
        // not show the status bar again.
        m_expanded = false;
        m_list.DeleteAllItems(TRUE);
        SetSizingBorder(false);
        m_statusBar.ShowWindow(win::SW_HIDE);
        SetHeight(CollapsedHeight());
    }
    m_caseSensitive = 0;
    m_exactMatch = 0;
    m_text.clear();
    win::SetFocus(win::GetDlgItem(m_hWnd, kSearchText));
    // Writes the cleared text and both unticked boxes back into the controls.
    UpdateData(FALSE);
}

void CLocateDlg::OnSize(win::UINT nType, int cx, int cy)
{
    win::CDialog::OnSize(nType, cx, cy);
    // Sizes also arrive while the dialog is folded, or before OnInitDialog has created the status
    // bar.
    if (!m_expanded || nType == win::SIZE_MINIMIZED || !m_statusBar.m_hWnd)
        return;
    const int remaining = cy - kStatusBarHeight;
    m_statusBar.MoveWindow(0, remaining, cx, kStatusBarHeight);
    m_statusBar.ShowWindow(win::SW_SHOW);
    const win::CRect button = ItemRect(m_hWnd, kGoToPlace);
    const int h = button.Height(), w = button.Width();
    const int buttons[] = {kGoToPlace, kSendIm, kViewIdentity};
    // With buttons 23 high the full layout needs more than 132 above the status bar. At 300 the
    // list runs from 102 to 267 and the buttons start at 272.
    if (remaining > 4 * h + 40) {
        m_list.MoveWindow(kMargin, 4 * h + kGap, cx - 2 * kMargin, remaining - (h + kGap) - (4 * h + kGap));
        // Placed from right to left: with cx 400 and buttons 75 wide, Go to Place lands at 320,
        // Send at 235 and View Identity at 150.
        int x = cx - kMargin - w;
        for (int id : buttons) {
            win::SetWindowPos(win::GetDlgItem(m_hWnd, id), nullptr, x, remaining - kMargin - h, 0, 0,
                              win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
            win::ShowWindow(win::GetDlgItem(m_hWnd, id), win::SW_SHOW);
            x -= w + kGap;
        }
    } else {
        for (int id : buttons)
            win::ShowWindow(win::GetDlgItem(m_hWnd, id), win::SW_HIDE);
        // The bar goes later than the buttons: at a button height of 23, from 112 to 132 the
        // buttons are hidden but the bar stays, and below 112 both are gone.
        if (remaining < 4 * h + 20)
            m_statusBar.ShowWindow(win::SW_HIDE);
    }
    // The list and the status bar are drawn anew with the dialog: a repaint of the dialog alone
    // covered them.
    RedrawWindow(nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN | win::RDW_UPDATENOW);
}

void CLocateDlg::OnSelect()
{
    const ZxMemberLocation* member = m_list.SelectedMember();
    if (!member)
        return;
    // Each selection sets Go to Place and Send afresh, so a limit from the previous row does not
    // linger. The caption also follows the member: joining a row or going to the place.
    EnableItem(kGoToPlace, CanGoToPlace(*member));
    win::SetDlgItemText(m_hWnd, kGoToPlace,
                        m_site.LoadString(SitsInRow(*member) ? kStrJoinRow : kGoToPlaceText).c_str());
    // A member of an auditorium's audience outside a row takes no instant messages.
    const bool audienceOnly = basePlaceType(member->placeType()) == kZxAuditoriumType && !member->inGroupFlag();
    EnableItem(kSendIm, !audienceOnly);
}

void CLocateDlg::OnGoToPlace()
{
    const ZxMemberLocation* member = m_list.SelectedMember();
    if (!member)
        return;
    // Carried out before Close, which empties the list that the member comes from.
    m_site.CarryOut(PlanGoToPlace(*member, m_site.CurrentPlace()));
    Close();
}

void CLocateDlg::OnCancel()
{
    Close();
}

void CLocateDlg::Close()
{
    // DestroyWindow must come last, since the dialog deletes itself with its window and no member
    // may be touched afterwards. The main window is activated first, while this one still exists,
    // so that Windows does not pick another window to activate.
    MarkClosed();
    m_list.DeleteAllItems(FALSE);
    m_site.ActivateMainWindow();
    DestroyWindow();
}

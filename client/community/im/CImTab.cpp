/*
 * Adds a reply mode to the chat input page for a conversation with one partner. While replyMode is
 * set, Respond and Cancel stand in place of the input row; Respond ends the mode for good in this
 * code and brings the row back. MoveToRect is where the mode becomes visible: the input page lays
 * out its row first, and the two buttons are then hidden or placed by it. The dialog's default
 * button follows the mode, so Enter responds first and sends afterwards.
 */
#include "client/community/im/CImTab.h"

#include "client/room/roomapp/IRoomApp.h"
#include "client/room/tabs/CChatTabHost.h"
#include "platform/controls/Dialogs.h"
#include "platform/user/wm/WinUserWm.h"
#include "resources/ZxRes.h"

#include <utility>

const win::MessageMap* CImTab::GetMessageMap() const
{
    static const win::MessageMap map(CChatInputPage::GetMessageMap(),
                                     {
                                         win::MapCommand(kRespondId, &CImTab::OnRespond),
                                         win::MapCommand(kIdentityId, &CImTab::OnIdentity),
                                         win::MapCommand(win::IDOK, &CImTab::OnEnter),
                                     });
    return &map;
}

CImTab::CImTab(const ImSenderRecord& partner, const std::string& title, IChatInputSite& site,
               IImTabSite& imSite, IMessageBoxes& boxes, IChatLines& lines, IModalState& modal, IRoomApp& app)
    : CChatInputPage(kTemplate, kImPage, title, site, boxes, lines, modal, app), partner(partner),
      cancelButton(app), respondButton(app), m_imSite(imSite)
{
    // Torn off in reply mode the page needs no room for the input row.
    floatingRect.bottom -= kInputRowHeight;
}

win::BOOL CImTab::OnInitDialog()
{
    CChatInputPage::OnInitDialog();
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    for (auto [button, id] : {std::pair<CSkinButton*, int>{&cancelButton, kCancelId}, {&respondButton, kRespondId}}) {
        // Subclassing gives the button object its window handle; MoveToRect leaves the buttons
        // alone until both have one.
        if (win::HWND h = win::GetDlgItem(m_hWnd, id))
            button->SubclassWindow(h);
        button->SetBitmaps(0, 0, face, face);
    }
    return TRUE;
}

void CImTab::MoveToRect(const win::RECT& rect)
{
    // The base layout has to run first, because the buttons below take their position from the
    // Send button it placed.
    CChatInputPage::MoveToRect(rect);
    if (!transcript.m_hWnd || !respondButton.m_hWnd || !cancelButton.m_hWnd)
        return;
    const win::COLORREF colour = exploded ? win::GetSysColor(win::COLOR_BTNFACE) : ::GetColor(kPageColour);
    for (CSkinButton* button : {&cancelButton, &respondButton}) {
        button->SetFillColor(colour);
        button->SetEdgeColor(colour);
    }
    if (!replyMode) {
        cancelButton.ShowWindow(win::SW_HIDE);
        respondButton.ShowWindow(win::SW_HIDE);
        if (gestureButton.m_hWnd && !::GetGesturesInIM())
            gestureButton.ShowWindow(win::SW_HIDE);
        SendMessage(win::DM_SETDEFID, kSendId);
        return;
    }
    // Reply mode: Respond where Send stands and Cancel left of it, in the input row the input
    // page laid out; the row's own controls hide.
    win::CRect send;
    sendButton.GetWindowRect(&send);
    ScreenToClient(&send);
    // Whether the input page found room for its row (the page itself may be hidden).
    const bool rowShown = (chatLine.GetStyle() & win::WS_VISIBLE) != 0;
    win::CRect respond;
    respondButton.GetWindowRect(&respond);
    win::CRect cancel;
    cancelButton.GetWindowRect(&cancel);
    const int gap = 3;
    // With Send ending at 400, Respond 60 wide and Cancel 50 wide, Respond starts at 340 and
    // Cancel at 340 - 3 - 50 = 287.
    const int respondLeft = send.right - respond.Width();
    const int cancelLeft = respondLeft - gap - cancel.Width();
    respondButton.SetWindowPos(nullptr, respondLeft, send.top, respond.Width(), respond.Height(),
                               win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    cancelButton.SetWindowPos(nullptr, cancelLeft, send.top, cancel.Width(), cancel.Height(),
                              win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // Hidden only after rowShown was read, since that is taken from the chat line's own visible
    // style.
    for (win::CWnd* row : std::initializer_list<win::CWnd*>{&chatLine, &emoticonButton, &gestureButton, &sendButton})
        row->ShowWindow(win::SW_HIDE);
    respondButton.ShowWindow(rowShown ? win::SW_SHOW : win::SW_HIDE);
    // On a narrow page Cancel gives way first: with Send ending at 100 and the same widths it
    // would start at -13, so only Respond shows.
    cancelButton.ShowWindow(rowShown && cancelLeft >= 0 ? win::SW_SHOW : win::SW_HIDE);
    SendMessage(win::DM_SETDEFID, kRespondId);
}

void CImTab::FocusInput()
{
    if (replyMode && respondButton.m_hWnd)
        respondButton.SetFocus();
    else
        CChatInputPage::FocusInput();
}

void CImTab::OnRespond()
{
    if (!replyMode)
        return;
    // Cleared before any resizing, because MoveToRect reads it to choose between the two buttons
    // and the input row.
    replyMode = false;
    // A torn-off page grows by the row height that the constructor took off its floating
    // rectangle; a docked one has its area set again by the host.
    if (exploded && floatingWnd.m_hWnd) {
        win::CRect frame;
        floatingWnd.GetWindowRect(&frame);
        floatingWnd.SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() + kInputRowHeight,
                                 win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_NOMOVE);
    } else if (host) {
        host->SetPageAreaRect(this);
    }
    // The base version puts the focus straight into the input page.
    CChatInputPage::FocusInput();
}

void CImTab::OnCancel()
{
    // Outside reply mode this does nothing, so a conversation already being answered is not closed
    // by it.
    if (replyMode)
        OnCloseIm(); // the page is gone afterwards
}

// Handles IDOK for both modes, in step with the default button that MoveToRect sets.
void CImTab::OnEnter()
{
    if (replyMode)
        OnRespond();
    else
        OnSend();
}

void CImTab::OnIdentity()
{
    m_imSite.ShowIdentity(partner);
}

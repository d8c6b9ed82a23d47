/*
 * Runs the window for a first message, from typing through an optional lookup to sending. With a
 * non-zero m_member, Send passes the text to the manager and posts the close. Otherwise
 * StartLookup asks the manager, OnLookupResult stores the answer and posts kLookupAnswered, and
 * OnLookupAnswered either reports it or calls Send again, now with the number. UpdateState
 * recomputes the buttons from the two texts and m_waiting.
 */
#include "buddylist/messages/CSendMessageDlg.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/LoadResString.h"
#include "buddylist/im/CIMManager.h"
#include "buddylist/im/IncomingDecision.h"
#include "buddylist/messages/MessageInputText.h"
#include "buddylist/messages/MessageWindowFrame.h"
#include "platform/base/Format.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageMap.h"

CSendMessageDlg::CSendMessageDlg(CIMManager& manager, uint32_t member, const std::string& displayName,
                                 const std::string& memberName)
    : win::CDialog(kTemplateId), m_manager(manager), m_member(member), m_memberName(memberName),
      m_recipient(displayName)
{
}

CSendMessageDlg::~CSendMessageDlg()
{
    // Destroying the window in the destructor's body means the members, subclassed controls among
    // them, still exist while the last messages arrive.
    if (m_hWnd)
        DestroyWindow();
}

std::string CSendMessageDlg::Title(const std::string& displayName, const std::string& memberName)
{
    // The comparison is exact: names that differ only in case are both shown.
    if (displayName == memberName)
        return win::Format("To: %s", displayName.c_str());
    return win::Format("To: %s <%s>", displayName.c_str(), memberName.c_str());
}

bool CSendMessageDlg::Create()
{
    return win::CDialog::Create(kTemplateId, nullptr) && m_hWnd;
}

win::BOOL CSendMessageDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    PrepareMessageWindowFrame(*this, kIcon);

    win::RECT client;
    GetClientRect(&client);
    // Both picture buttons are made at the origin and then moved to the lower right corner with
    // their size kept. In a client area of 300 by 200, Send's corner lands at (235, 169) and
    // Cancel's at (183, 169).
    m_sendButton.Create(this, win::RECT{0, 0, 57, 24}, kSend, FALSE, TRUE);
    m_sendButton.SetImageIds(170, 172, 0, 175);
    m_sendButton.SetWindowPos(nullptr, client.right - 65, client.bottom - 31, 0, 0,
                              win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    m_cancelButton.Create(this, win::RECT{0, 0, 53, 24}, win::IDCANCEL, FALSE, TRUE);
    m_cancelButton.SetImageIds(299, 298, 0, 297);
    m_cancelButton.SetWindowPos(nullptr, client.right - 117, client.bottom - 31, 0, 0,
                                win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    m_sendButton.Enable(FALSE);

    // The limits keep the texts within what the service takes, without a complaint afterwards.
    SendDlgItemMessage(kRecipient, win::EM_LIMITTEXT, kRecipientLimit, 0);
    SendDlgItemMessage(kMessage, win::EM_LIMITTEXT, kMessageLimit, 0);
    if (win::CWnd* edit = GetDlgItem(kMessage))
        m_messageEdit.SubclassWindow(edit->m_hWnd);
    UpdateData(FALSE);
    m_background.LoadDibResource(win::AfxGetResourceHandle(), win::ResourceId(unsigned(kBackground)));

    CenterWindow(win::CWnd::FromHandle(win::GetDesktopWindow()));
    if (win::CWnd* available = GetDlgItem(kAvailable))
        available->ShowWindow(win::SW_HIDE);
    // The field is hidden but still in use: each exchange reads the recipient back from it, while
    // the user sees the name in the painted title.
    if (win::CWnd* recipient = GetDlgItem(kRecipient))
        recipient->ShowWindow(win::SW_HIDE);
    m_title = Title(m_recipient, m_memberName);

    if (m_member) {
        m_messageEdit.SetFocus();
    } else if (win::CWnd* available = GetDlgItem(kAvailable)) {
        available->EnableWindow(FALSE);
    }
    if (win::CWnd* send = GetDlgItem(kSend))
        m_plainSend.SubclassWindow(send->m_hWnd);
    if (win::CWnd* available = GetDlgItem(kAvailable))
        m_plainAvailable.SubclassWindow(available->m_hWnd);
    // FALSE tells the dialog manager not to set the focus itself, which would undo the SetFocus on
    // the message box.
    return FALSE;
}

void CSendMessageDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::CDialog::DoDataExchange(pDX);
    win::DDX_Text(pDX, kRecipient, m_recipient);
    win::DDX_Text(pDX, kMessage, m_message);
    // EM_LIMITTEXT restrains typing but not text set by the program, so the limits are applied
    // again here. Trimming comes first, so outer blanks do not use up the limit: a name of 140
    // bytes after trimming keeps its first 128.
    m_recipient = TrimmedInput(m_recipient).substr(0, kRecipientLimit);
    m_message = TrimmedInput(m_message).substr(0, kMessageLimit);
}

void CSendMessageDlg::Activate()
{
    if (!m_hWnd)
        return;
    ShowWindow(win::SW_RESTORE);
    BringWindowToTop();
    SetFocus();
}

void CSendMessageDlg::Close()
{
    if (m_hWnd)
        DestroyWindow();
}

void CSendMessageDlg::SetTopMost(bool topMost)
{
    SetMessageWindowTopMost(*this, topMost);
}

void CSendMessageDlg::UpdateState()
{
    UpdateData(TRUE);
    // A lookup needs a recipient and no search under way; sending needs a message too. With a
    // recipient and an empty message only the lookup is offered, and while waiting neither is.
    const bool lookup = !m_waiting && !m_recipient.empty();
    const bool send = lookup && !m_message.empty();
    if (win::CWnd* available = GetDlgItem(kAvailable))
        available->EnableWindow(lookup);
    if (send)
        SendMessage(win::DM_SETDEFID, kSend, 0);
    m_sendButton.Enable(send);
    // The hidden template button is the default button the dialog's Enter presses: it follows
    // the picture button, so that Enter sends exactly when Send can be clicked.
    if (m_plainSend.m_hWnd)
        m_plainSend.EnableWindow(send);
}

void CSendMessageDlg::Send()
{
    m_manager.OnUserActive();
    // Read afresh on each pass, so text edited during a lookup goes out as it stands when the
    // answer is handled.
    UpdateData(TRUE);
    if (m_message.empty())
        return;
    if (!m_member) {
        StartLookup();
        return;
    }
    m_manager.SendAndRemember(m_member, kInstantMessageKind, m_message, nullptr, 0, true);
    // Posted rather than done here, because closing ends in the deletion of this object, and Send
    // and its callers must return first.
    PostMessage(win::WM_CLOSE, 0, 0);
}

void CSendMessageDlg::OnAvailable()
{
    // The flag stays set, so later lookups also end in a report. A member found this way remains
    // in m_member, and the next Send goes out without another search.
    m_availability = true;
    StartLookup();
}

void CSendMessageDlg::StartLookup()
{
    UpdateData(TRUE);
    SetWaiting(true);
    // A search that never went out brings no answer: the window goes back to editing.
    if (m_manager.LookupMember(m_recipient, *this) != 0)
        SetWaiting(false);
}

void CSendMessageDlg::SetWaiting(bool waiting)
{
    m_waiting = waiting;
    // Changes the cursor at once; OnSetCursor repeats the choice on later mouse movement.
    win::SetCursor(win::LoadCursor(nullptr, m_waiting ? win::IDC_WAIT : win::IDC_ARROW));
    UpdateState();
}

void CSendMessageDlg::OnLookupResult(uint32_t member, const std::string& memberName)
{
    // The answer comes inside the library's notification: boxes and sending wait until it returned.
    m_answered = true;
    m_foundMember = member;
    // The old member name survives an answer that found nobody or carries no name.
    if (member && !memberName.empty())
        m_memberName = memberName;
    if (m_hWnd)
        PostMessage(kLookupAnswered, 0, 0);
}

void CSendMessageDlg::OnLookupAnswered(win::WPARAM, win::LPARAM)
{
    // If two answers arrive before the first posted message is handled, that message takes the
    // newer one and the second finds the flag cleared.
    if (!m_answered)
        return;
    // Cleared before the message box, whose own message loop can deliver another kLookupAnswered.
    m_answered = false;
    m_member = m_foundMember;
    if (m_availability || !m_member) {
        // Not found ends here with 571 rather than a further lookup of the same name.
        win::MessageBox(m_hWnd, ResString(m_member ? kesto::IDS_MEMBER_AVAILABLE : kesto::IDS_USER_NOT_FOUND).c_str(), ResString(kesto::IDS_PROGRAM_TITLE).c_str(), win::MB_OK);
        SetWaiting(false);
        if (win::CWnd* recipient = GetDlgItem(kRecipient))
            recipient->SetFocus();
        return;
    }
    m_waiting = false;
    Send();
}

void CSendMessageDlg::OnCancel()
{
    ShowWindow(win::SW_HIDE);
    // The manager unregisters, destroys and deletes this window: nothing of it is used after.
    m_manager.CloseSendWindow(this, false);
}

win::BOOL CSendMessageDlg::OnEraseBkgnd(win::CDC* pDC)
{
    if (!pDC)
        return TRUE;
    win::RECT client;
    GetClientRect(&client);
    m_background.Draw(pDC->m_hDC, client);
    win::CFont* old = nullptr;
    if (win::CFont* font = GetFont())
        old = pDC->SelectObject(font);
    // Keeps the picture visible behind the letters of the title.
    pDC->SetBkMode(win::TRANSPARENT);
    pDC->SetTextColor(win::RGB(0, 0, 0));
    pDC->TextOut(5, 0, m_title);
    // The device context belongs to the caller, so its own font is put back.
    if (old)
        pDC->SelectObject(old);
    return TRUE;
}

win::BOOL CSendMessageDlg::OnSetCursor(win::CWnd*, win::UINT, win::UINT)
{
    win::SetCursor(win::LoadCursor(nullptr, m_waiting ? win::IDC_WAIT : win::IDC_ARROW));
    // A child control offers this message to its parent first, and TRUE ends the matter, so the
    // waiting cursor also shows over the edit boxes.
    return TRUE;
}

const win::MessageMap* CSendMessageDlg::GetMessageMap() const
{
    static const win::MessageMap map(win::CDialog::GetMessageMap(),
                                     {
                                         win::MapControl(win::BN_CLICKED, kSend, &CSendMessageDlg::Send),
                                         win::MapControl(win::BN_CLICKED, kAvailable, &CSendMessageDlg::OnAvailable),
                                         win::MapControl(win::EN_CHANGE, kRecipient, &CSendMessageDlg::UpdateState),
                                         win::MapControl(win::EN_CHANGE, kMessage, &CSendMessageDlg::UpdateState),
                                         win::MapMessage(kLookupAnswered, &CSendMessageDlg::OnLookupAnswered),
                                     });
    return &map;
}

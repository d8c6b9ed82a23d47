/*
 * Lets a stage member invite or uninvite somebody by name, staying alive but hidden while the name
 * is looked up. OnOK sends the stage operation and keeps the search's request id; OnReply matches
 * that id and whispers the invitation to the member found. m_shown tells a visible dialog from a
 * waiting one, so Show can reuse the same object.
 */
#include "client/community/events/CInviteeSelectionDlg.h"

#include "client/community/dialogs/EditByteLimit.h"
#include "client/community/events/AuditoriumTexts.h"
#include "client/community/events/DialogControls.h"
#include "client/community/events/IInviteeSelectionSite.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/preferences/CentreOnDesktop.h"
#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/controls/Controls.h"
#include "platform/user/wm/WinUserWm.h"

void CInviteeSelectionDlg::Show(IInviteeSelectionSite& site)
{
    if (CInviteeSelectionDlg* open = Open()) {
        // Start would clear the name, so a dialog that is already shown is only raised and keeps
        // what was typed.
        if (!open->m_shown)
            open->Start();
        Raise();
        return;
    }
    MakeWindow(new CInviteeSelectionDlg(site));
}

const win::MessageMap* CInviteeSelectionDlg::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CDialog::GetMessageMap(),
        {
            win::MapControl(win::EN_CHANGE, kName, &CInviteeSelectionDlg::OnNameChange),
            win::MapCommand(kInvite, &CInviteeSelectionDlg::OnOK),
            win::MapCommand(kUninvite, &CInviteeSelectionDlg::OnUninvite),
        });
    return &map;
}

win::BOOL CInviteeSelectionDlg::OnInitDialog()
{
    win::CDialog::OnInitDialog();
    MarkOpen();
    m_requestId = 0;
    Start();
    return FALSE;
}

// Leaves m_requestId alone, so showing the dialog again does not drop the answer to an earlier
// search.
void CInviteeSelectionDlg::Start()
{
    m_shown = true;
    SetDlgItemText(kName, "");
    CentreOnDesktop(m_hWnd);
    ShowWindow(win::SW_SHOW);
    win::SetFocus(events::GetControl(m_hWnd, kName));
    // Called directly so that the buttons match the emptied name from the start.
    OnNameChange();
}

void CInviteeSelectionDlg::OnNameChange()
{
    KeepEditWithin(events::GetControl(m_hWnd, kName), kMaxNameBytes);
    const bool named = win::GetWindowTextLength(events::GetControl(m_hWnd, kName)) > 0;
    win::EnableWindow(events::GetControl(m_hWnd, kInvite), named);
    win::EnableWindow(events::GetControl(m_hWnd, kUninvite), named);
}

void CInviteeSelectionDlg::OnOK()
{
    const std::string name = events::ControlText(m_hWnd, kName);
    if (m_site.MayInviteToStage()) {
        m_site.SendStageOperation(kInviteOperation, name);
        // Only the latest search is remembered: a new invitation overwrites the id, and a late
        // reply to the previous one is then turned away by OnReply.
        m_requestId = m_site.SearchMember(name);
    }
    Finish(win::IDOK);
}

void CInviteeSelectionDlg::OnUninvite()
{
    const std::string name = events::ControlText(m_hWnd, kName);
    if (m_site.MayInviteToStage())
        m_site.SendStageOperation(kUninviteOperation, name);
    Finish(win::IDOK);
}

void CInviteeSelectionDlg::OnCancel()
{
    Finish(win::IDCANCEL);
}

// EndDialog only hides a modeless dialog and does not destroy it, so m_shown has to record that it
// is waiting.
void CInviteeSelectionDlg::Finish(int result)
{
    m_shown = false;
    EndDialog(result);
}

bool CInviteeSelectionDlg::OnReply(uint32_t requestId, const std::string& text, const TmblList& members)
{
    // Zero stands for no search under way, so it must not match an m_requestId that is itself
    // zero.
    if (requestId == 0 || requestId != m_requestId)
        return false;
    // Cleared before the members are read, so a second reply with the same id is not taken.
    m_requestId = 0;
    for (TmblListIter at = members.first(); !at.atEnd(); at.next()) {
        const auto* member = static_cast<const ZxElementData*>(at.item());
        // The comparison is exact, including case. The first match ends the loop, so at most one
        // member gets the whisper.
        if (member && member->name() == text && member->network() == kNetwork) {
            m_site.Whisper(member->id(), m_site.PlaceName(),
                           CMsgBlock(auditorium::kAuditoriumBlock, auditorium::kInvitationSubtype, 0, nullptr));
            break;
        }
    }
    return true;
}

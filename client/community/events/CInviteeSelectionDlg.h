#pragma once
// "Event Invitee Selection" (492): modeless, at most one, no parent. A stage member names a
// member (at most 16 bytes) to invite onto the stage or uninvite; Invite also searches the name
// and, on the answer, whispers the invitation to the member found. After Invite or UnIvite the
// dialog hides and waits for that answer; the next command shows it again. Deletes itself with
// its window.

#include "client/community/dialogs/SingleModelessDialog.h"

#include <cstddef>
#include <cstdint>
#include <string>

class IInviteeSelectionSite;
class TmblList;

class CInviteeSelectionDlg : public SingleModelessDialog<CInviteeSelectionDlg>
{
public:
    static constexpr win::UINT kTemplate = 492;
    static constexpr int kName = 1196, kInvite = 1195, kUninvite = 1194;
    static constexpr size_t kMaxNameBytes = 16;
    // Place operations on the stage's list, and the network of the members they name.
    static constexpr uint8_t kInviteOperation = 28, kUninviteOperation = 29, kNetwork = 2;

    // Command 61255: raises the shown dialog, shows the waiting one again, or makes one.
    static void Show(IInviteeSelectionSite& site);
    // The dialog is shown for the member to type a name.
    static bool Shown() { return Open() && Open()->m_shown; }

    // The answer to a request: false when it is not this dialog's search. Otherwise the first
    // member of network 2 whose name is the answer's text exactly is invited; true whether or
    // not one was.
    bool OnReply(uint32_t requestId, const std::string& text, const TmblList& members);

    uint32_t RequestId() const { return m_requestId; }

protected:
    explicit CInviteeSelectionDlg(IInviteeSelectionSite& site) : m_site(site) {}

    win::BOOL OnInitDialog() override;
    // Invite.
    void OnOK() override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    // What initialisation does, also when the waiting dialog is shown again.
    void Start();
    void OnNameChange();
    void OnUninvite();
    // Hides the dialog; the object stays for the answer to its search.
    void Finish(int result);

    IInviteeSelectionSite& m_site;
    uint32_t m_requestId = 0;
    bool m_shown = false;
};

#pragma once
// "Send Instant Message" (dialog 115, modeless, one per member): one message to one member. When
// only a nickname was typed, Send and "Available?" first look the nickname up at the server
// through the pending list; the answer comes back to OnLocateResult, and only an exact display
// name (case aside) is sent to. The window deletes itself when its window is destroyed.

#include "client/community/im/IImWindowSite.h"
#include "client/community/im/IPendingListSite.h"
#include "client/room/buttons/CDropButton.h"
#include "client/room/gestures/GesturePaletteTargets.h"
#include "platform/framework/CDialog.h"
#include "widgets/CSkinButton.h"
#include "resources/ZxStringIds.h"

#include <cstddef>
#include <cstdint>
#include <string>

class IMessageBoxes;
class IRoomApp;

class CImDlg : public win::CDialog, public IImLookupWaiter, public IGestureImDialog
{
public:
    static constexpr win::UINT kTemplate = 115;
    static constexpr int kSendButton = 1;
    static constexpr int kAvailableButton = 1001;
    static constexpr int kRecipientEdit = 1029;
    static constexpr int kMessageEdit = 1108;
    static constexpr int kGesturesButton = 1109;
    static constexpr int kEmoticonsButton = 1110;
    // Bytes, a cut never splitting a character.
    static constexpr size_t kRecipientLimit = 128;
    static constexpr size_t kMessageLimit = 500;
    static constexpr size_t kGesturePathLimit = 255;
    // The boxes' strings.
    static constexpr unsigned kUserNotFoundString = kStrUserNotFound;
    static constexpr unsigned kSeveralUsersString = 209;
    static constexpr unsigned kUserAvailableString = 211;
    static constexpr unsigned kAuditoriumStageString = 296;
    // The Send button's pictures.
    static constexpr int kSendPicture = 282;
    static constexpr int kDisabledSendPicture = 286;

    // The member's window, raised when it is open, else made with that recipient (not editable).
    // The site, the boxes and the application outlive the window.
    static CImDlg* ShowImWindow(IImWindowSite& site, IMessageBoxes& boxes, IRoomApp& app, uint32_t memberId,
                                const std::string& name);
    // The one window without a recipient, raised when it is open, else made.
    static CImDlg* ShowNewImWindow(IImWindowSite& site, IMessageBoxes& boxes, IRoomApp& app);

    win::BOOL OnInitDialog() override;
    win::BOOL OnSetCursor(win::CWnd* pWnd, win::UINT nHitTest, win::UINT message) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

    // Send (IDOK, Enter too) and Escape.
    void OnOK() override;
    void OnCancel() override;
    void OnAvailable();
    void OnGestures();
    void OnEmoticons();
    void OnEditChange();

    // IImLookupWaiter: the server's members for the nickname.
    void OnLocateResult(const TmblList& list) override;
    // IGestureImDialog: the palette's choice on the gesture button (or none).
    void SetFile(int fromPalette) override;

    void UpdateButtons();
    void SetBusy(bool flag);

    bool newIm;
    uint32_t memberId;
    uint32_t request = 0;
    bool availabilityCheck = false;
    bool busy = false;
    std::string recipient;
    std::string message;
    CSkinButton sendButton;
    CSkinButton availableButton;
    CDropButton gestureButton;

    const win::MessageMap* GetMessageMap() const override;

private:
    CImDlg(IImWindowSite& site, IMessageBoxes& boxes, IRoomApp& app, uint32_t memberId, const std::string& name);
    ~CImDlg() override;
    static CImDlg* Make(IImWindowSite& site, IMessageBoxes& boxes, IRoomApp& app, uint32_t memberId,
                        const std::string& name);

    // The edits' texts, trimmed.
    void ReadControls();
    void StartLookup();
    // Sends to the known member and ends the window.
    void SendNow();
    void OpenPalettes(int openCompanion);
    // After a box from the lookup's answer.
    void Idle();

    IImWindowSite& m_site;
    IMessageBoxes& m_boxes;
    win::HCURSOR m_arrow = nullptr;
    win::HCURSOR m_wait = nullptr;
};

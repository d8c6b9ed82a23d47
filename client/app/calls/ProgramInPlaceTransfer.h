#pragma once
// The program's in-place transfer: the one manager, made at start-up and ended at shutdown, with
// what it and its two dialogs ask of the application (the place's whispers and lookups, the
// settings, boxes, the chat window's status bar and 0x508, the gesture palette, the avatar
// gallery, the identity windows and the peer-to-peer hand-over). The chat window, the palette and
// the member windows reach the manager through it; while none exists, their calls do nothing.

#include "client/media/inplace/IInPlaceTransferSite.h"
#include "client/media/inplaceui/IInPlaceDialogSite.h"
#include "client/room/chatwnd/IInPlaceTransfer.h"
#include "client/room/gestures/GesturePaletteTargets.h"

#include <memory>

class CInPlaceTransfer;
class CRarozedApp;
class IChatLines;
class IStageTest;
class IWidgetHost;
class PeerSessions;
class ProgramChatWindow;
class ProgramMemberWindows;

class ProgramInPlaceTransfer : public IInPlaceTransfer,
                               public IGestureTransfer,
                               public inplace::IInPlaceTransferSite,
                               public inplace::IInPlaceDialogSite
{
public:
    ProgramInPlaceTransfer(CRarozedApp& app, ProgramChatWindow& chat, IStageTest& stage,
                           ProgramMemberWindows& members, IChatLines& lines, IWidgetHost& widgets);
    ~ProgramInPlaceTransfer() override;

    // The running calls and transfers, which take files above the in-place limit.
    void UseCalls(PeerSessions* calls) { m_calls = calls; }

    void Make();
    void End();
    // The manager while it exists.
    CInPlaceTransfer* Manager() const { return m_manager.get(); }

    // ---- the chat window ----
    void CloseSession() override;
    void OnMessage(win::WPARAM wParam, win::LPARAM lParam) override;
    // ---- the palette's pick ----
    int SendGesture() override;

    // ---- IInPlaceTransferSite ----
    uint32_t MyselfId() override;
    bool TransfersAllowed() override;
    bool MainWindowMinimised() override;
    std::string String(uint32_t id) override;
    void PostMessageBox(uint32_t prefixId, const std::string& text) override;
    void PostTransferMessage() override;
    std::string GestureFolder() override;
    void RescanGestures() override;
    std::string SelectedGestureTitle() override;
    void ClearGestureSelection() override;
    inplace::IReceiveFileDialog* OpenReceiveDialog(CInPlaceTransfer& manager, uint32_t senderId,
                                                   const std::string& senderName, const CTransferFile& file) override;
    inplace::ISendFileDialog* OpenSendDialog(CInPlaceTransfer& manager, const std::string& path, uint32_t memberId,
                                             const std::string& memberName) override;

    // ---- IInPlaceDialogSite ----
    win::COLORREF Color(int index) override;
    void ShowBox(uint32_t prefixId, const std::string& text) override;
    void PostBox(uint32_t prefixId, const std::string& text) override;
    bool Ask(const std::string& text) override;
    void SetModal(bool modal) override;
    uint32_t LookUpMember(const std::string& name) override;
    void ShowIdentity(const ZxElementData& member) override;
    std::string AvatarFolder() override;
    std::string DownloadFolder() override;
    std::string SafeFileName(const std::string& offered) override;
    bool LargeAvatars() override;
    void OpenGesturePalette(const win::RECT& anchor) override;
    std::optional<std::string> ChooseAvatar(const std::string& folder) override;
    CBalloonManager* Balloons() override;
    bool SendPeerToPeer(uint32_t memberId, const std::string& memberName, const std::string& path) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    IStageTest& m_stage;
    ProgramMemberWindows& m_members;
    IChatLines& m_lines;
    IWidgetHost& m_widgets;
    PeerSessions* m_calls = nullptr;
    std::unique_ptr<CInPlaceTransfer> m_manager;
};

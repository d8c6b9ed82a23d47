#pragma once
// What the call and transfer dialogs ask of the program, answered by the application: the local
// member's address, the debug addresses of TMBLDEBUG.INI, the place's members and whispers, the
// call sounds and the warnings of the settings, boxes, help pages, the modal state, and the
// application's two dialog slots, which the chat window's 0x614 and 0x61a clear.

#include "client/media/calls/IPeerDialogSite.h"

class CRarozedApp;

class ProgramPeerDialogSite : public calls::IPeerDialogSite
{
public:
    explicit ProgramPeerDialogSite(CRarozedApp& app) : m_app(app) {}

    std::string LocalAddress() override;
    std::string ListenAddress() override;
    std::string ConnectAddress() override;
    std::string KnownAddress(uint32_t memberId) override;
    void Whisper(uint32_t memberId, const std::string& text, uint8_t type) override;
    void Play(calls::PeerSound sound) override;
    void ShowBox(const std::string& text) override;
    void OpenHelp(const std::string& page) override;
    void SetModal(bool modal) override;
    bool WarningEnabled(calls::PeerKind kind) override;
    void DisableWarning(calls::PeerKind kind) override;
    win::CDialog* Slot(calls::PeerKind kind) override;
    void SetSlot(calls::PeerKind kind, win::CDialog* dialog) override;
    void DialogClosed(calls::PeerKind kind) override;

private:
    CRarozedApp& m_app;
};

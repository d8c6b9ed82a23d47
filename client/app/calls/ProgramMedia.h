#pragma once
// The program's voice calls and peer-to-peer transfers as the place session reaches them: the
// running call and transfer take their partner's signals, the questions are the calls' and
// transfers' dialogs, and what they open lives in the application's slots. The in-place transfer
// stays with its stand-in.

#include "client/app/calls/ProgramPeerDialogSite.h"
#include "client/app/standins/MediaStandIn.h"
#include "client/media/sessions/PeerSessions.h"

class ProgramMedia : public MediaStandIn
{
public:
    explicit ProgramMedia(CRarozedApp& app) : m_site(app), m_sessions(m_site) {}

    // The running call and transfer, for the Call command, the hand-over and the exit.
    PeerSessions& Sessions() { return m_sessions; }

    bool VoiceCallRunning() override;
    bool VoiceCallTakesFailure(uint32_t number, uint16_t code) override;
    void GiveToVoiceCall(uint32_t senderId, const std::string& name, const TmblBuffer& data,
                         const std::string& text) override;
    bool RunIncomingCallDialog(const std::string& name) override;
    void StartVoiceCall(uint32_t senderId, const std::string& name, const std::string& text) override;
    bool FileSessionRunning() override;
    void GiveToFileSession(uint32_t senderId, const std::string& name, const std::string& text,
                           const TmblBuffer& data) override;
    bool RunReceiveFileDialog(const std::string& name, const std::vector<std::string>& fields) override;
    void StartFileReceiver(uint32_t senderId, const std::string& name, const std::vector<std::string>& fields,
                           const std::string& path) override;

private:
    ProgramPeerDialogSite m_site;
    PeerSessions m_sessions;
};

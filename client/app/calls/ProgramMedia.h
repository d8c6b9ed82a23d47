#pragma once
// The program's voice calls and file transfers as the place session reaches them: the running
// call and transfer take their partner's signals, the questions are the calls' and transfers'
// dialogs, and what they open lives in the application's slots; the in-place transfer's whispers,
// request answers and failures and the modal state go to its manager while it exists.

#include "client/app/calls/ProgramInPlaceTransfer.h"
#include "client/app/calls/ProgramPeerDialogSite.h"
#include "client/core/neighbours/IMediaUi.h"
#include "client/media/sessions/PeerSessions.h"

class ProgramMedia : public IMediaUi
{
public:
    ProgramMedia(CRarozedApp& app, ProgramInPlaceTransfer& inPlace) : m_site(app), m_sessions(m_site), m_inPlace(inPlace)
    {
        m_inPlace.UseCalls(&m_sessions);
    }
    ~ProgramMedia() override { m_inPlace.UseCalls(nullptr); }

    // The running call and transfer, for the Call command, the hand-over and the exit.
    PeerSessions& Sessions() { return m_sessions; }

    void EnableTransferDialogs(bool enable) override;
    bool OnRequestDone(uint32_t number, uint16_t code) override;
    void OnOffer(uint32_t number, const TmblList& list) override;
    void OnWhisperData(uint32_t senderId, const std::string& name, const TmblBuffer& data) override;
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
    ProgramInPlaceTransfer& m_inPlace;
};

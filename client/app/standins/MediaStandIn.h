#pragma once
// Voice and file transfer until they are built: nothing runs, no call or file session exists,
// and every question the session asks is answered no, so an offer from another member is
// declined rather than half taken.

#include "client/core/neighbours/IMediaUi.h"

class MediaStandIn : public IMediaUi
{
public:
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
};

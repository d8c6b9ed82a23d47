#include "client/app/standins/MediaStandIn.h"

#include "client/app/standins/NotBuiltYet.h"

void MediaStandIn::PlayWave(const uint8_t* /*data*/, size_t /*size*/)
{
    NotBuiltYet("wave player", "PlayWave");
}

void MediaStandIn::StopWave() {}

void MediaStandIn::EnableTransferDialogs(bool /*enable*/)
{
    NotBuiltYet("voice and file transfer", "EnableTransferDialogs");
}

bool MediaStandIn::OnRequestDone(uint32_t /*number*/, uint16_t /*code*/)
{
    NotBuiltYet("voice and file transfer", "OnRequestDone");
    return {};
}

void MediaStandIn::OnOffer(uint32_t /*number*/, const TmblList& /*list*/)
{
    NotBuiltYet("voice and file transfer", "OnOffer");
}

void MediaStandIn::OnWhisperData(uint32_t /*senderId*/, const std::string& /*name*/,
                                 const TmblBuffer& /*data*/)
{
    NotBuiltYet("voice and file transfer", "OnWhisperData");
}

bool MediaStandIn::VoiceCallRunning()
{
    NotBuiltYet("voice and file transfer", "VoiceCallRunning");
    return {};
}

bool MediaStandIn::VoiceCallTakesFailure(uint32_t /*number*/, uint16_t /*code*/)
{
    NotBuiltYet("voice and file transfer", "VoiceCallTakesFailure");
    return {};
}

void MediaStandIn::GiveToVoiceCall(uint32_t /*senderId*/, const std::string& /*name*/,
                                   const TmblBuffer& /*data*/, const std::string& /*text*/)
{
    NotBuiltYet("voice and file transfer", "GiveToVoiceCall");
}

bool MediaStandIn::RunIncomingCallDialog(const std::string& /*name*/)
{
    NotBuiltYet("voice and file transfer", "RunIncomingCallDialog");
    return {};
}

void MediaStandIn::StartVoiceCall(uint32_t /*senderId*/, const std::string& /*name*/,
                                  const std::string& /*text*/)
{
    NotBuiltYet("voice and file transfer", "StartVoiceCall");
}

bool MediaStandIn::FileSessionRunning()
{
    NotBuiltYet("voice and file transfer", "FileSessionRunning");
    return {};
}

void MediaStandIn::GiveToFileSession(uint32_t /*senderId*/, const std::string& /*name*/,
                                     const std::string& /*text*/, const TmblBuffer& /*data*/)
{
    NotBuiltYet("voice and file transfer", "GiveToFileSession");
}

bool MediaStandIn::RunReceiveFileDialog(const std::string& /*name*/,
                                        const std::vector<std::string>& /*fields*/)
{
    NotBuiltYet("voice and file transfer", "RunReceiveFileDialog");
    return {};
}

void MediaStandIn::StartFileReceiver(uint32_t /*senderId*/, const std::string& /*name*/,
                                     const std::vector<std::string>& /*fields*/, const std::string& /*path*/)
{
    NotBuiltYet("voice and file transfer", "StartFileReceiver");
}

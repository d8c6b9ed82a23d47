#include "client/app/standins/MediaStandIn.h"

#include "client/app/standins/NotBuiltYet.h"

void MediaStandIn::EnableTransferDialogs(bool /*enable*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "EnableTransferDialogs");
}

bool MediaStandIn::OnRequestDone(uint32_t /*number*/, uint16_t /*code*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "OnRequestDone");
    return {};
}

void MediaStandIn::OnOffer(uint32_t /*number*/, const TmblList& /*list*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "OnOffer");
}

void MediaStandIn::OnWhisperData(uint32_t /*senderId*/, const std::string& /*name*/,
                                 const TmblBuffer& /*data*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "OnWhisperData");
}

bool MediaStandIn::VoiceCallRunning()
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "VoiceCallRunning");
    return {};
}

bool MediaStandIn::VoiceCallTakesFailure(uint32_t /*number*/, uint16_t /*code*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "VoiceCallTakesFailure");
    return {};
}

void MediaStandIn::GiveToVoiceCall(uint32_t /*senderId*/, const std::string& /*name*/,
                                   const TmblBuffer& /*data*/, const std::string& /*text*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "GiveToVoiceCall");
}

bool MediaStandIn::RunIncomingCallDialog(const std::string& /*name*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "RunIncomingCallDialog");
    return {};
}

void MediaStandIn::StartVoiceCall(uint32_t /*senderId*/, const std::string& /*name*/,
                                  const std::string& /*text*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "StartVoiceCall");
}

bool MediaStandIn::FileSessionRunning()
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "FileSessionRunning");
    return {};
}

void MediaStandIn::GiveToFileSession(uint32_t /*senderId*/, const std::string& /*name*/,
                                     const std::string& /*text*/, const TmblBuffer& /*data*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "GiveToFileSession");
}

bool MediaStandIn::RunReceiveFileDialog(const std::string& /*name*/,
                                        const std::vector<std::string>& /*fields*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "RunReceiveFileDialog");
    return {};
}

void MediaStandIn::StartFileReceiver(uint32_t /*senderId*/, const std::string& /*name*/,
                                     const std::vector<std::string>& /*fields*/, const std::string& /*path*/)
{
    NotBuiltYet(Neighbour::VoiceAndFileTransfer, "StartFileReceiver");
}

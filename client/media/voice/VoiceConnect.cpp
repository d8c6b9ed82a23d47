/*
 * Matches each voice connection with the thread that serves it, for both the connecting and the
 * accepting side.
 */
#include "client/media/voice/VoiceConnect.h"

#include "client/media/peer/PeerConnector.h"
#include "client/media/peer/PeerFrame.h"
#include "client/media/voice/CVoiceListen.h"
#include "client/media/voice/CVoiceTalk.h"
#include "platform/net/WinSock.h"

namespace voice {

bool StartVoiceConnect(const std::shared_ptr<peer::PeerLink>& link, const std::string& localAddress,
                       const std::string& partnerAddress)
{
    // The lambdas hold their own copies of the shared link, so it stays alive for as long as the
    // connector keeps them.
    return peer::PeerConnector::Start(
        link->Dialog(), localAddress, partnerAddress,
        {{peer::kVoiceTalkPort, [link](win::SOCKET s) { return CVoiceListen::Start(link, s); }},
         {peer::kVoiceListenPort, [link](win::SOCKET s) { return CVoiceTalk::Start(link, s); }}});
}

void StartListenOn(const std::shared_ptr<peer::PeerLink>& link, win::SOCKET accepted)
{
    // After a failed start the socket still belongs to this side and would leak if not closed
    // here.
    if (!CVoiceListen::Start(link, accepted))
        win::closesocket(accepted);
}

void StartTalkOn(const std::shared_ptr<peer::PeerLink>& link, win::SOCKET accepted)
{
    if (!CVoiceTalk::Start(link, accepted))
        win::closesocket(accepted);
}

} // namespace voice

#pragma once
// The voice connector of the side that connects: the partner's 28108 first, which carries the
// partner's speech to a new CVoiceListen, and only then 28107, which carries this side's speech
// from a new CVoiceTalk. The first failure is reported to the dialog once (WM_CONNECT_FAILED);
// a listen thread already started stays until the dialog's stop.

#include "client/media/peer/PeerLink.h"

#include <memory>
#include <string>

namespace voice {

// False when the connector thread cannot be started.
bool StartVoiceConnect(const std::shared_ptr<peer::PeerLink>& link, const std::string& localAddress,
                       const std::string& partnerAddress);

// The listening side's hand-overs: a connection accepted on 28107 plays, one on 28108 records.
void StartListenOn(const std::shared_ptr<peer::PeerLink>& link, win::SOCKET accepted);
void StartTalkOn(const std::shared_ptr<peer::PeerLink>& link, win::SOCKET accepted);

} // namespace voice

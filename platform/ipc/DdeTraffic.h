#pragma once
// The DDE traffic between programs: connection requests and registration notices that arrive
// on channel threads, and the messages of conversations, handled on the owning threads.

#include <string>

namespace win::ipc {

// Sets the channel handlers of the DDE library (once).
void SetDdeChannelHandlers();

// Tells every DDE instance of the user, this program's included, that a service name was
// registered or unregistered; returns once each program has queued the notice, so notices
// arrive in the order they were given.
void BroadcastNameNotice(bool registered, const std::string& service, const std::string& instanceName);

} // namespace win::ipc

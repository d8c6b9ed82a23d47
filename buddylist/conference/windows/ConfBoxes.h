#pragma once
// The message boxes the conference windows, dialogs and the frame's Conference command show, by
// string number.

namespace confbox {
// "You were disconnected. Please reconnect."
constexpr unsigned kDisconnected = 582;
// "Conference service is temporarily unavailable. Please try again in 2 minutes."
constexpr unsigned kConferenceDown = 606;
} // namespace confbox

#pragma once
// The messages between the call and transfer dialogs and their worker threads. Threads reach a
// dialog only through its window: what arrives after the window is gone is lost.

#include "platform/base/WinTypes.h"

namespace peer {

// 0x614 and 0x61a are the chat window's: the call or transfer dialog is gone (the client core's
// kWmVoiceDlgClosed and kWmFileDlgClosed).
// Posted to a voice thread: stop.
constexpr win::UINT WM_VOICE_STOP = 0x615;
// Sent by a worker to its dialog: the connection closed (the worker waits for the handler).
constexpr win::UINT WM_PEER_CLOSED = 0x616;
// Posted by a device callback to its voice thread: wParam the device, lParam the header.
constexpr win::UINT WM_WAVE_DONE = 0x617;
// Posted by a worker to its dialog: recording runs, or the file began to flow.
constexpr win::UINT WM_PEER_CONNECTED = 0x618;
// Sent by a connector to its dialog: a connection could not be made.
constexpr win::UINT WM_CONNECT_FAILED = 0x619;
// Posted to a file thread: stop.
constexpr win::UINT WM_FILE_STOP = 0x61b;
// Posted by a worker to its dialog: a message box waits in the link (PeerLink::TakeBoxes).
constexpr win::UINT WM_PEER_BOX = 0x61c;
// Posted by a dialog to itself: the partner's signal ended the call or transfer; the error
// dialog runs after the whisper's handler has returned.
constexpr win::UINT WM_PEER_SIGNAL_FAILED = 0x61d;
// Posted by a transfer dialog to itself: the transfer ended; its box runs after the worker that
// reported the end has gone on.
constexpr win::UINT WM_TRANSFER_ENDED = 0x61e;

} // namespace peer

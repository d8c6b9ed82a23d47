#pragma once
// What the library's requests answer. A number means the same in every request that can answer
// it; each request says which of them it gives. A request that a local rule refuses with an
// event (a move into the element's own subtree, a whisper while whispers are blocked, ...)
// raises the event at once and answers kZxSent: the caller hears of the refusal there.

#include <cstdint>

// Sent (or stored while the session waits for a new socket), or answered by an event.
constexpr uint32_t kZxSent = 0;
// A local check refused the request, or the session would not take the message; nothing went out.
constexpr uint32_t kZxRefused = 1;
// The local member is not signed on (the client place's session requests).
constexpr uint32_t kZxNotSignedOn = 2;
// The target lies outside the area the local member may speak to.
constexpr uint32_t kZxOutOfScope = 4;
// A picture request for an element that has no picture.
constexpr uint32_t kZxNoPicture = 5;
// A picture request for an element whose picture data is here already.
constexpr uint32_t kZxPictureHere = 6;
// The place has not been entered, or the local member has no link to send on.
constexpr uint32_t kZxNotEntered = 7;
// The process's protocol object exists already (starting it twice).
constexpr uint32_t kZxProtocolRunning = 101;
// The server lists no such service.
constexpr uint32_t kZxUnknownService = 602;

// A place operation's request result from what the local member's send answered: sent, not
// entered (no link), and anything else (the session refused the message) refused.
constexpr uint32_t zxSentOrNotEntered(uint32_t sendResult)
{
    return sendResult == kZxSent || sendResult == kZxNotEntered ? sendResult : kZxRefused;
}

#pragma once
// The protocol-error dump: a text file that records a bad message, the peer's protocol version
// and the last frames received, which the user is then asked to send to support. Only handlers
// that enable it write one (the client's does not).

#include <cstdint>
#include <string>

class TmblBuffer;

struct ZxErrorDump
{
    const char* direction = "from"; // "from": found in a received message; "to": the peer reported it
    std::string channelName;
    uint16_t peerMajor = 0;
    uint16_t peerMinor = 0;
    uint8_t module = 0;
    uint8_t code = 0;
    uint32_t offset = 0;
    const TmblBuffer* message = nullptr;
    // The session's saved frames, newest first; each may be absent.
    const TmblBuffer* original = nullptr;
    const TmblBuffer* last = nullptr;
    const TmblBuffer* preLast = nullptr;
    std::string supportAddress;
};

// The dump's text as it is appended to the file.
std::string zxErrorDumpText(const ZxErrorDump& dump);

// Appends the dump to fileName (resolved inside the home folder) and asks the user, through
// tmblReportError, to send it; a file that cannot be opened is only reported.
void dumpProtocolError(const std::string& fileName, const ZxErrorDump& dump);

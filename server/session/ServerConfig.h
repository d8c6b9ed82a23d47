#pragma once
// What the server announces and how it behaves: where it listens, its hello (version,
// service records, named values, session keys), its acknowledgement step, its frame options and
// its frame log.

#include "server/session/ServerLimits.h"
#include "server/wire/ValueKind.h"
#include "server/wire/WireWriter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zxserver {

// A service record: u32 id, u16 number (a type word), u32 value, and four bytes sent as given.
struct ServiceRecord
{
    uint32_t id = 0;
    uint16_t number = 0;
    uint32_t value = 0;
    uint8_t extra[4] = {};

    void write(WireWriter& w) const;
};

// A named value of the hello: kind byte, u16 key, then the value by kind (0 text, 1 blob,
// 2 u32, 3 u16, 4 u8, 5 bool).
struct NamedValue
{
    uint8_t kind = 0;
    uint16_t key = 0;
    std::string text;
    uint32_t number = 0;

    static NamedValue Text(uint16_t key, std::string text)
    {
        return {ValueKind::Text, key, std::move(text), 0};
    }
    static NamedValue U32(uint16_t key, uint32_t v) { return {ValueKind::U32, key, {}, v}; }
    static NamedValue U16(uint16_t key, uint16_t v) { return {ValueKind::U16, key, {}, v}; }

    void write(WireWriter& w) const;
};

// A list of named values (the hello's, an element's attributes): u16 count, then each.
void writeNamedValues(WireWriter& w, const std::vector<NamedValue>& values);

// The sign-on values 1000-1024 of a sample community, as a server sends them in its hello.
std::vector<NamedValue> signOnNamedValues();

struct ServerConfig
{
    enum class Keys
    {
        WhenAsked, // a session key when the client's hello asks for a safe connection
        Always,
        Never,
    };

    // The loopback address it listens on (any 127.x.y.z) and its port (0: a free one).
    std::string address = "127.0.0.1";
    uint16_t port = 0;
    uint16_t helloMajor = 3;
    uint16_t helloMinor = 1;
    std::vector<ServiceRecord> services;
    std::vector<NamedValue> namedValues;
    Keys keys = Keys::WhenAsked;
    // The server acknowledges every ackStep messages of a session with a key (0: never).
    uint32_t ackStep = 1000;
    // The error code sent to a resume hello with an unknown session key.
    uint16_t unknownKeyError = 222;
    // Frames to the client carry sequence bytes.
    bool sequenced = false;
    // Logs every frame in hex (also with ZX_SERVER_HEX=1 in the environment).
    bool hexLog = false;
    std::function<void(const std::string&)> logSink; // default: standard error
    // The stateful mode's answer to a client message after its hello (empty: none).
    std::function<std::string(const std::string& message)> respond;
    ServerLimits limits;
    // The server's clock, taken from outside (default: the platform clock).
    std::function<uint64_t()> clock;
};

} // namespace zxserver

#pragma once
// A script for one connection of the test server: expect these frames, send those. Steps run
// in order; an expect step waits for the next frame from the client and records a mismatch.

#include "testing/server/BytePattern.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zxtest {

class ServerScript
{
public:
    enum class Kind
    {
        FirstFrame, // the 4-byte frame with the client's address as the server sees it
        Expect,
        ExpectRaw,  // bytes outside the frame layer (a proxy's greeting, a tunnel request)
        Send,       // one framed message
        SendRaw,    // bytes as they are
        CloseFrame, // a frame of length 0
        Close,      // TCP close once everything queued is written
        Reset,      // abortive close
        WaitUntil,  // until the outside clock reaches the time
        Stateful,   // the stateful mode serves the connection from here (awaiting the hello)
    };

    struct Step
    {
        Kind kind;
        std::string bytes;
        BytePattern pattern;
        uint64_t time = 0;
    };

    ServerScript& firstFrame() { return add({Kind::FirstFrame, {}, {}, 0}); }
    ServerScript& expect(const std::string& pattern)
    {
        return add({Kind::Expect, {}, BytePattern(pattern), 0});
    }
    ServerScript& expectRaw(const std::string& pattern)
    {
        return add({Kind::ExpectRaw, {}, BytePattern(pattern), 0});
    }
    ServerScript& send(std::string message) { return add({Kind::Send, std::move(message), {}, 0}); }
    ServerScript& sendRaw(std::string bytes) { return add({Kind::SendRaw, std::move(bytes), {}, 0}); }
    ServerScript& closeFrame() { return add({Kind::CloseFrame, {}, {}, 0}); }
    ServerScript& close() { return add({Kind::Close, {}, {}, 0}); }
    ServerScript& reset() { return add({Kind::Reset, {}, {}, 0}); }
    ServerScript& waitUntil(uint64_t ms) { return add({Kind::WaitUntil, {}, {}, ms}); }
    ServerScript& stateful() { return add({Kind::Stateful, {}, {}, 0}); }

    const std::vector<Step>& steps() const { return m_steps; }

private:
    ServerScript& add(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }

    std::vector<Step> m_steps;
};

} // namespace zxtest

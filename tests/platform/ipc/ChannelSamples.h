/*
 * Builds the sample messages and byte strings that the channel tests encode, decode and cut. The
 * message tests spell out the frames of these samples byte by byte, so a changed value here needs
 * its frame changed too.
 */
#pragma once
// Channel messages and byte helpers shared by the message and frame tests.

#include "platform/ipc/ChannelMessage.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace win::ipc::samples {

using Bytes = std::vector<uint8_t>;

inline Bytes bytesOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline ChannelMessage findWindow()
{
    ChannelMessage m;
    m.kind = MessageKind::FindWindow;
    // The title stays unset, so only the class bit is set in the frame's flags.
    m.className = "VOzedaList";
    return m;
}

inline ChannelMessage aliveRequest()
{
    ChannelMessage m;
    m.kind = MessageKind::WindowRequest;
    m.window = 0x100001;
    m.request = kWindowAliveRequest;
    return m;
}

inline ChannelMessage copyData()
{
    ChannelMessage m;
    m.kind = MessageKind::Send;
    m.window = 0x100001;
    m.message = 0x4A;
    m.wParam = 0x200002;
    m.timeoutMs = 5000;
    // Message 0x4A is WM_COPYDATA, which the decoder accepts only with its data block.
    m.copy = true;
    m.dwData = 2;
    m.data = bytesOf("ab");
    return m;
}

inline ChannelMessage poke()
{
    ChannelMessage m;
    m.kind = MessageKind::DdeTransaction;
    m.id = 7;
    m.type = 0x4090;
    m.format = 1;
    m.name = "Say";
    m.data = bytesOf("hi");
    return m;
}

inline ChannelMessage ack()
{
    ChannelMessage m;
    m.kind = MessageKind::DdeResult;
    m.id = 7;
    m.flags = 0x8000;
    // The data stays unset, which the frame shows as a final zero flag.
    return m;
}

} // namespace win::ipc::samples

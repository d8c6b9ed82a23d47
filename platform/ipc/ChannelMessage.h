#pragma once
// One message of the channel between programs, and its bytes.
//
// Frame: u32 body length, then the body. Body: u8 kind, then the kind's fields in this order.
// Numbers are little-endian. text = u16 length + bytes (at most kMaxText, no zero byte);
// data = u8 present (0 or 1), and when 1: u32 length + bytes (at most kMaxData).
//
//   1 FindWindow       u8 which (bit 0 class given, bit 1 title given), text class, text title
//                      (a field not given is an empty text)
//   2 ProcessWindow    -
//   3 WindowFound      u64 window (0: none)
//   4 Send             u64 target, u32 message, u64 wParam, u64 lParam, u32 timeout ms,
//                      u8 copy (1 for WM_COPYDATA, and then: u64 dwData, data block)
//   5 SendResult       u8 status, u64 result
//   6 Post             u64 target, u32 message, u64 wParam, u64 lParam
//   7 WindowRequest    u64 target, u8 request (1 restore, 2 foreground, 3 alive: is the window
//                      still published)
//   8 Status           u8 status
//   9 NameNotice       u8 registered (0 or 1), text service, text instance name
//  10 DdeConnect       text service, text topic
//  11 DdeConnected     u8 accepted (0 or 1)
//  12 DdeTransaction   u32 id, u32 type, u32 format, text item, data
//  13 DdeResult        u32 id, u32 flags, data
//  14 DdeAdvise        text item, u32 format, data
//
// A window travels as the value its own process gives it; a WM_COPYDATA sender travels in
// wParam. The decoder reads only within the body, checks every length against what remains
// and against its limit before taking the bytes, and refuses bytes left over.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win::ipc {

enum class MessageKind : uint8_t
{
    FindWindow = 1,
    ProcessWindow = 2,
    WindowFound = 3,
    Send = 4,
    SendResult = 5,
    Post = 6,
    WindowRequest = 7,
    Status = 8,
    NameNotice = 9,
    DdeConnect = 10,
    DdeConnected = 11,
    DdeTransaction = 12,
    DdeResult = 13,
    DdeAdvise = 14,
};

// Outcome of a send, post or request at the receiving program.
enum class ChannelStatus : uint8_t
{
    Ok = 0,
    NoWindow = 1, // no published window with that handle
    Refused = 2,  // a message that does not travel between programs
    TimedOut = 3,
    Failed = 4, // the window went away while the message waited
};

// The WindowRequest that changes nothing and only asks whether the window is still published
// (1 and 2 are ipc::WindowRequest's restore and foreground).
constexpr uint8_t kWindowAliveRequest = 3;

constexpr size_t kMaxText = 1024;
constexpr size_t kMaxData = 65536;
constexpr size_t kFrameHeader = 4;
// The largest body: a Send with its data block and the fixed fields.
constexpr size_t kMaxBody = kMaxData + 256;

// The fields of every kind; each kind uses the ones its line above names.
struct ChannelMessage
{
    MessageKind kind = MessageKind::Status;
    std::optional<std::string> className; // FindWindow
    std::optional<std::string> title;     // FindWindow
    std::string name;    // service (NameNotice, DdeConnect) or item (DdeTransaction, DdeAdvise)
    std::string other;   // instance name (NameNotice) or topic (DdeConnect)
    uint64_t window = 0; // WindowFound, Send, Post, WindowRequest target
    uint32_t message = 0;
    uint64_t wParam = 0;
    uint64_t lParam = 0;
    uint32_t timeoutMs = 0;
    bool copy = false; // Send: a WM_COPYDATA with dwData and data
    uint64_t dwData = 0;
    uint8_t request = 0; // WindowRequest
    ChannelStatus status = ChannelStatus::Ok;
    uint64_t result = 0; // SendResult
    bool flag = false;   // NameNotice registered, DdeConnected accepted
    uint32_t id = 0;     // DdeTransaction, DdeResult
    uint32_t type = 0;   // DdeTransaction
    uint32_t format = 0; // DdeTransaction, DdeAdvise
    uint32_t flags = 0;  // DdeResult
    std::optional<std::vector<uint8_t>> data;

    bool operator==(const ChannelMessage&) const = default;
};

enum class DecodeError
{
    None,
    Truncated, // the body ends inside a field
    UnknownKind,
    TooLong,       // a length above its limit
    BadValue,      // a flag other than 0 or 1, a zero byte in a text, an unknown request or status
    TrailingBytes, // bytes after the last field
};

const char* DescribeDecodeError(DecodeError error);

// The frame: header and body. Fields beyond their limits are the caller's fault and make an
// empty result.
std::vector<uint8_t> EncodeFrame(const ChannelMessage& message);

// Decodes one body (the bytes after the frame header).
DecodeError DecodeBody(std::span<const uint8_t> body, ChannelMessage& out);

} // namespace win::ipc

#pragma once
// The sample in-process server the com tests build as a plug-in: one class with a dispatch
// method for every argument kind and an event point of its own interface. Shared by the server
// and the tests.

#include "platform/com/Com.h"
#include "platform/user/core/WinUser.h"

namespace sample {

inline constexpr win::CLSID CLSID_SampleGame{
    0x6A1E43C0, 0x2F7B, 0x4D1A, {0x9C, 0x55, 0x0B, 0x1E, 0x7D, 0x3A, 0x9F, 0x01}};
inline constexpr win::IID IID_ISampleEvents{
    0x6A1E43C1, 0x2F7B, 0x4D1A, {0x9C, 0x55, 0x0B, 0x1E, 0x7D, 0x3A, 0x9F, 0x01}};
inline constexpr char kClsidText[] = "{6A1E43C0-2F7B-4D1A-9C55-0B1E7D3A9F01}";
inline constexpr char kGameName[] = "Sample Game";
inline constexpr char kTypeName[] = "Sample Game Control";
inline constexpr char kProgId[] = "ZxSample.Game.1";
inline constexpr char kModuleName[] = "com_sample_server.so";
inline constexpr char kOutsideModuleName[] = "com_outside_server.so"; // beside the executable
inline constexpr char kLinkOutside[] = "com_link_outside.so";         // in plugins/, leads to the one above
inline constexpr char kLinkInside[] = "com_link_inside.so";           // in plugins/, leads to kModuleName

// The events the server fires; the client's object answers IID_ISampleEvents.
struct ISampleEvents : win::IUnknown
{
    static constexpr const win::IID& kIid = IID_ISampleEvents;
    virtual win::HRESULT OnNumber(win::LONG value) = 0;
    // data is the server's; the sink may reallocate it, the server frees what is left.
    virtual win::HRESULT OnBytes(win::BSTR* data) = 0;

protected:
    ~ISampleEvents() = default;
};

// Dispatch ids of the sample's methods:
//   1 Add(SHORT a, LONG b) -> LONG a + b
//   2 Exchange(SHORT* s, LONG* l, bool* b): *s += 1, *l *= 2, *b = !*b
//   3 Echo(BSTR data) -> a new BSTR with the same code units
//   4 Reverse(BSTR* data): reallocated with its code units reversed
//   5 Describe(LPCSTR text) -> BSTR "<" text ">"
//   6 SwapWindow(HWND in, HWND* io) -> the old *io; *io = in
//   7 Negate(bool) -> !value
//   8 Fire(LONG value) -> LONG: OnNumber(value) to every client; the clients reached
//   9 FireBytes(BSTR data): OnBytes with a copy of data to every client
//  10 Twice(SHORT) -> SHORT twice the value
//  11 GetClassID() -> BSTR the class text
//  12 StartTicker(LONG periodMs) -> HWND a message-only window of the server's own class with
//     a timer of that period; it counts its WM_TIMERs and answers kTickCount with the count
enum : win::DISPID
{
    kAdd = 1,
    kExchange,
    kEcho,
    kReverse,
    kDescribe,
    kSwapWindow,
    kNegate,
    kFire,
    kFireBytes,
    kTwice,
    kGetClassID,
    kStartTicker,
};

inline constexpr char kTickerClass[] = "ZxSampleTicker";
constexpr win::UINT kTickCount = win::WM_USER + 1;

} // namespace sample

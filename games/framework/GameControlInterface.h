#pragma once
// The one interface between the chat client (the host) and a game plug-in (a game control).
//
// The host creates the control in-process by class identifier and drives it through IDispatch,
// looking the dispatch ids up by name (kGameMethods). The control answers on a connection point
// of IID_IGameEventSink: the host advises an object there, the control asks that object for
// IGameEventSink and from then on calls it directly.
//
// Game messages and service texts cross as GameBytes: a BSTR of one code unit per byte
// (win::BstrFromBytes / win::BstrToBytes), so every byte value survives both ways. The side that
// makes a BSTR frees it after the call. Window handles keep the platform's handle type
// (pointer-sized; through IDispatch they travel as VT_INT_PTR); seats are 32 bits.

#include "platform/com/Com.h"

// {B196B283-BAB4-101A-B69C-00AA00341D05}: the same in the host and in every game control.
inline constexpr win::IID IID_IGameEventSink{
    0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x05}};

// Bytes widened one to one into a BSTR with an explicit length (the Message of Send and
// SendToService, the Data of every game message).
using GameBytes = win::BSTR;

// The host's side, called by the control on the host's user-interface thread from inside its own
// methods, window messages and timers. Results the control does not read are still answered.
struct IGameEventSink : win::IUnknown
{
    static constexpr const win::IID& kIid = IID_IGameEventSink;

    // Takes the local member away from the game table. 0.
    virtual win::SHORT LeaveGroup() = 0;
    // Says data with line kind sendType to the member or group id. The host leaves *data as it
    // found it; the control frees it. 0.
    virtual win::SHORT Send(win::LONG id, win::SHORT sendType, GameBytes message, GameBytes* data) = 0;
    // A request to the service serviceId; the library's result code.
    virtual win::SHORT SendToService(win::LONG serviceId, win::LONG srvSendType, GameBytes message,
                                     GameBytes* data, win::LONG reqId) = 0;
    // The host calls the control's EnumMembers once per member of group id, before returning. 0.
    virtual win::SHORT EnumMembers(win::LONG id, win::SHORT maxLevel) = 0;
    // Finds a service of the server by id and/or number and writes back both: 0 found, 703 not
    // found, 1 when both were 0 (then nothing is written).
    virtual win::SHORT QueryService(win::LONG* id, win::SHORT* type) = 0;
    // Reallocates the four BSTRs (they stay the control's) to the member's texts, each with its
    // terminating zero; empty texts for an id that is no member. 0.
    virtual win::SHORT GetPresenceInfo(win::LONG id, win::BSTR* nickname, win::BSTR* fullName,
                                       win::BSTR* location, win::BSTR* email) = 0;
    // The name of the current place, owned by the host; the control copies it.
    virtual win::LPCSTR GetNickname() = 0;
    // Writes the host's main window, the parent of the control's board window, and answers it.
    virtual win::HWND GetParentWnd(win::HWND* hWnd) = 0;
    // The control's board window, which the host keeps with its own windows.
    virtual void SetGameWnd(win::HWND hWnd) = 0;
    // Puts a copy of the avatar at the seat into parentWnd.
    virtual win::LONG DupAvatar(win::HWND parentWnd, win::LONG seat) = 0;
    // Places that copy in the parent's coordinates; -1 keeps a value.
    virtual win::LONG SetAvatarPos(win::LONG seat, win::SHORT left, win::SHORT top, win::SHORT width,
                                   win::SHORT height) = 0;

protected:
    ~IGameEventSink() = default;
};

// The control's dispatch methods with their fixed ids. Parameters, in order ("text" arrives as a
// BSTR of the text's bytes; the host calls with DISPATCH_METHOD and reads no result):
//   EndGame()
//   GetClassID() -> BSTR "{clsid}", the caller frees it
//   GetGameDetails(BSTR* Name, BSTR* Info, BSTR* SeatList, BSTR* CanChangeSeat, BSTR* CanSelectSeat,
//                  SHORT* MinParticipants, SHORT* MaxParticipants, GameBytes* Avatar)
//   Send(LONG Id, text Name, SHORT Type, LONG ToId, SHORT SendType, text Message, GameBytes* Data)
//   EnumMembers(LONG Current, SHORT Level, LONG Id, text Name, SHORT Type, LONG X, LONG Y)
//   JoinGroup(LONG Id, text Name, LONG X, LONG Y, LONG GroupId, text GroupName)
//   LeaveGroup(LONG Id, text Name, LONG GroupId, text GroupName)
//   StartGame(LONG Id, text Name, LONG GroupId, text GroupName, LONG LeaderId, SHORT Capacity, LONG Seat)
//   SendFromService(LONG Id, SHORT Type, LONG SrvSendType, text Message, GameBytes* Data, LONG ReqId)
enum GameDispId : win::DISPID
{
    kGameDispEndGame = 1,
    kGameDispGetClassID = 2,
    kGameDispGetGameDetails = 3,
    kGameDispSend = 4,
    kGameDispEnumMembers = 5,
    kGameDispJoinGroup = 6,
    kGameDispLeaveGroup = 7,
    kGameDispStartGame = 8,
    kGameDispSendFromService = 9,
};

struct GameMethod
{
    const char* name;
    GameDispId id;
};

inline constexpr GameMethod kGameMethods[] = {
    {"EndGame", kGameDispEndGame},
    {"GetClassID", kGameDispGetClassID},
    {"GetGameDetails", kGameDispGetGameDetails},
    {"Send", kGameDispSend},
    {"EnumMembers", kGameDispEnumMembers},
    {"JoinGroup", kGameDispJoinGroup},
    {"LeaveGroup", kGameDispLeaveGroup},
    {"StartGame", kGameDispStartGame},
    {"SendFromService", kGameDispSendFromService},
};

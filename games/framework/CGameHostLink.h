#pragma once
// The control's way to its host: every event goes through the control's standard event point when
// a client is advised there, else through the direct sink the host handed over on the custom
// point, never both; with neither, nothing is delivered. Byte blocks cross as GameBytes.

#include "games/framework/GameControlInterface.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace win {
class COleEventSource;
}

// Dispatch ids of the control's standard event interface.
enum GameEventDispId : win::DISPID
{
    kGameEventLeaveGroup = 1,
    kGameEventGetPresenceInfo = 2,
    kGameEventGetParentWnd = 3,
    kGameEventSetGameWnd = 4,
    kGameEventDupAvatar = 5,
    kGameEventSetAvatarPos = 6,
    kGameEventEnumMembers = 7,
    kGameEventSend = 8,
    kGameEventQueryService = 9,
    kGameEventSendToService = 10,
};

// The size of the avatar copy a game has its host place beside the board for each seated player.
inline constexpr int kSeatAvatarWidth = 24;
inline constexpr int kSeatAvatarHeight = 32;

// A member's four presence texts.
struct GamePresence
{
    std::string nickname;
    std::string fullName;
    std::string location;
    std::string email;
};

class CGameHostLink
{
public:
    static constexpr win::SHORT kNotConnected = -1;

    CGameHostLink() = default;
    virtual ~CGameHostLink() = default;
    CGameHostLink(const CGameHostLink&) = delete;
    CGameHostLink& operator=(const CGameHostLink&) = delete;

    // The host's calls, overridden by the group.
    virtual void StartGame(int32_t, std::string_view, int32_t, std::string_view, int32_t, int16_t, int32_t) {}
    virtual void EndGame() {}
    virtual void JoinGroup(int32_t, std::string_view, int32_t, int32_t, int32_t, std::string_view) {}
    virtual void Receive(int32_t, std::string_view, int16_t, int32_t, int16_t, std::string_view,
                         const uint8_t*, uint32_t)
    {
    }
    virtual void LeaveGroup(int32_t, std::string_view, int32_t, std::string_view) {}
    virtual void EnumMembers(int32_t, int16_t, int32_t, std::string_view, int16_t, int32_t, int32_t) {}
    virtual void SendFromService(int32_t, int16_t, int32_t, std::string_view, const uint8_t*, uint32_t,
                                 int32_t)
    {
    }

    // ---- connections ----
    void SetControl(win::COleEventSource* control) { m_control = control; }
    // Forgets the control only when it is the stored one (another control's goes on).
    void ClearControl(win::COleEventSource* control);
    // Only the first sink is kept.
    void SetSink(IGameEventSink* sink);
    // Forgets the sink only when it is the stored one: another host's leaving must not cut this
    // one's, and a released sink is never called.
    void ClearSink(IGameEventSink* sink);
    bool IsConnected() const { return m_control || m_sink; }
    bool HasControl() const { return m_control != nullptr; }
    bool HasSink() const { return m_sink != nullptr; }

    // ---- events: 0 when delivered, kNotConnected when nothing is connected ----
    win::SHORT FireSend(int32_t toId, int16_t sendType, std::string_view message, const void* data,
                        uint32_t n);
    win::SHORT FireLeaveGroup();
    win::SHORT FireEnumMembers(int32_t groupId, int16_t maxLevel);
    win::SHORT FireSendToService(int32_t serviceId, int32_t srvSendType, std::string_view text,
                                 const void* data, uint32_t n, int32_t reqId);
    // type goes in as the kind asked for; both come back as the host wrote them.
    win::SHORT FireQueryService(int32_t& id, int16_t& type);
    win::SHORT FireGetPresenceInfo(int32_t memberId, GamePresence& presence);
    // The text the sink's GetNickname gives, "" without a sink.
    std::string GetHostText();
    // The host's window, null when nothing is connected or nothing was written.
    win::HWND FireGetParentWnd();
    void FireSetGameWnd(win::HWND window);
    void FireDupAvatar(win::HWND parentWnd, int32_t seat);
    void FireSetAvatarPos(int32_t seat, int16_t left, int16_t top, int16_t width, int16_t height);

private:
    win::COleEventSource* m_control = nullptr;
    IGameEventSink* m_sink = nullptr;
};

// A host text: its bytes up to the first zero (the host puts its terminating zero inside).
std::string GameTextOf(win::BSTR text);

/*
 * Carries events to the host over one of two paths and brings back what the host writes. Methods
 * that expect an answer hand out the addresses of the same locals on both paths, inside
 * by-reference variants for the control and as plain pointers for the sink, so one piece of code
 * copies the results back. Texts and byte blocks cross as BSTRs that live only for the call. Most
 * methods refuse early when nothing is connected, which is why their else branch can use the sink
 * untested.
 */
#include "games/framework/CGameHostLink.h"

#include "games/framework/VariantArgs.h"
#include "platform/framework/COleEventSource.h"

#include <array>
#include <cstring>

using namespace win;
using namespace variantargs;

namespace {

// A BSTR made for one event and freed after it, whatever the host left in it.
class EventBstr
{
public:
    EventBstr(const void* data, uint32_t n) : m_bstr(BstrFromBytes(static_cast<const char*>(data), n)) {}
    explicit EventBstr(std::string_view text) : EventBstr(text.data(), uint32_t(text.size())) {}
    ~EventBstr() { SysFreeString(m_bstr); }
    EventBstr(const EventBstr&) = delete;
    EventBstr& operator=(const EventBstr&) = delete;

    // Given out by reference so that the host can put another BSTR in its place; the destructor
    // then frees the one that is there at the end.
    BSTR& get() { return m_bstr; }

private:
    BSTR m_bstr;
};

} // namespace

std::string GameTextOf(BSTR text)
{
    std::string bytes = BstrToBytes(text);
    // Cuts at the first zero: the six bytes "Ann", zero, "xy" become "Ann". c_str() ends in a zero
    // of its own, so strlen stays within the string even when the host put none inside.
    bytes.resize(std::strlen(bytes.c_str()));
    return bytes;
}

void CGameHostLink::SetSink(IGameEventSink* sink)
{
    if (!m_sink)
        m_sink = sink;
}

void CGameHostLink::ClearControl(COleEventSource* control)
{
    if (m_control == control)
        m_control = nullptr;
}

void CGameHostLink::ClearSink(IGameEventSink* sink)
{
    if (m_sink == sink)
        m_sink = nullptr;
}

SHORT CGameHostLink::FireSend(int32_t toId, int16_t sendType, std::string_view message, const void* data,
                              uint32_t n)
{
    if (!IsConnected())
        return kNotConnected;
    // Both copies outlive the event, as they are freed only when this method returns. The message
    // goes by value, the data by reference.
    EventBstr text(message);
    EventBstr bytes(data, n);
    if (m_control)
        m_control->FireEvent(kGameEventSend,
                             {Long(toId), Short(sendType), Bstr(text.get()), BstrRef(&bytes.get())});
    else
        m_sink->Send(toId, sendType, text.get(), &bytes.get());
    return 0;
}

SHORT CGameHostLink::FireLeaveGroup()
{
    if (!IsConnected())
        return kNotConnected;
    if (m_control)
        m_control->FireEvent(kGameEventLeaveGroup, {});
    else
        m_sink->LeaveGroup();
    return 0;
}

SHORT CGameHostLink::FireEnumMembers(int32_t groupId, int16_t maxLevel)
{
    if (!IsConnected())
        return kNotConnected;
    if (m_control)
        m_control->FireEvent(kGameEventEnumMembers, {Long(groupId), Short(maxLevel)});
    else
        m_sink->EnumMembers(groupId, maxLevel);
    return 0;
}

SHORT CGameHostLink::FireSendToService(int32_t serviceId, int32_t srvSendType, std::string_view text,
                                       const void* data, uint32_t n, int32_t reqId)
{
    if (!IsConnected())
        return kNotConnected;
    EventBstr message(text);
    EventBstr bytes(data, n);
    if (m_control)
        m_control->FireEvent(
            kGameEventSendToService,
            {Long(serviceId), Long(srvSendType), Bstr(message.get()), BstrRef(&bytes.get()), Long(reqId)});
    else
        m_sink->SendToService(serviceId, srvSendType, message.get(), &bytes.get(), reqId);
    return 0;
}

SHORT CGameHostLink::FireQueryService(int32_t& id, int16_t& type)
{
    if (!IsConnected())
        return kNotConnected;
    // Locals of the exact types the variants declare. They start with the caller's values, so
    // whatever the host leaves unwritten comes back unchanged.
    LONG serviceId = id;
    SHORT kind = type;
    if (m_control) {
        VARIANTARG idRef{};
        // The by-reference flag makes the variant hold the address of serviceId, so the host's
        // answer lands there directly.
        idRef.vt = VT_I4 | VT_BYREF;
        idRef.plVal = &serviceId;
        VARIANTARG typeRef{};
        typeRef.vt = VT_I2 | VT_BYREF;
        typeRef.piVal = &kind;
        m_control->FireEvent(kGameEventQueryService, {idRef, typeRef});
    } else {
        m_sink->QueryService(&serviceId, &kind);
    }
    id = serviceId;
    type = kind;
    return 0;
}

SHORT CGameHostLink::FireGetPresenceInfo(int32_t memberId, GamePresence& presence)
{
    if (!IsConnected())
        return kNotConnected;
    std::array<BSTR, 4> texts{};
    // Each slot holds a BSTR before the call, so the host finds something it can replace, and the
    // loop at the end frees whatever is there by then.
    for (BSTR& text : texts)
        text = BstrFromBytes("", 1);
    if (m_control)
        m_control->FireEvent(
            kGameEventGetPresenceInfo,
            {Long(memberId), BstrRef(&texts[0]), BstrRef(&texts[1]), BstrRef(&texts[2]), BstrRef(&texts[3])});
    else
        m_sink->GetPresenceInfo(memberId, &texts[0], &texts[1], &texts[2], &texts[3]);
    presence.nickname = GameTextOf(texts[0]);
    presence.fullName = GameTextOf(texts[1]);
    presence.location = GameTextOf(texts[2]);
    presence.email = GameTextOf(texts[3]);
    for (BSTR text : texts)
        SysFreeString(text);
    return 0;
}

std::string CGameHostLink::GetHostText()
{
    // Only the direct sink can answer this, so a host connected through the control alone yields
    // an empty text.
    if (!m_sink)
        return {};
    const LPCSTR text = m_sink->GetNickname();
    // A std::string must not be built from a null pointer, so a null answer becomes an empty text.
    return text ? std::string(text) : std::string();
}

HWND CGameHostLink::FireGetParentWnd()
{
    if (!IsConnected())
        return nullptr;
    HWND window = nullptr;
    if (m_control) {
        // The window handle crosses as a pointer-sized integer. It starts at 0, so a host that
        // writes nothing leaves a null window.
        LONG_PTR value = 0;
        VARIANTARG ref{};
        ref.vt = VT_INT_PTR | VT_BYREF;
        ref.pintPtrVal = &value;
        m_control->FireEvent(kGameEventGetParentWnd, {ref});
        window = reinterpret_cast<HWND>(value);
    } else {
        m_sink->GetParentWnd(&window);
    }
    return window;
}

void CGameHostLink::FireSetGameWnd(HWND window)
{
    // The sink is tested here because there is no earlier connection check; without either path
    // the call does nothing and the caller is not told.
    if (m_control)
        m_control->FireEvent(kGameEventSetGameWnd, {Window(window)});
    else if (m_sink)
        m_sink->SetGameWnd(window);
}

void CGameHostLink::FireDupAvatar(HWND parentWnd, int32_t seat)
{
    if (m_control)
        m_control->FireEvent(kGameEventDupAvatar, {Window(parentWnd), Long(seat)});
    else if (m_sink)
        m_sink->DupAvatar(parentWnd, seat);
}

void CGameHostLink::FireSetAvatarPos(int32_t seat, int16_t left, int16_t top, int16_t width, int16_t height)
{
    if (m_control)
        m_control->FireEvent(kGameEventSetAvatarPos,
                             {Long(seat), Short(left), Short(top), Short(width), Short(height)});
    else if (m_sink)
        m_sink->SetAvatarPos(seat, left, top, width, height);
}

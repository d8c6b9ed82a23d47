/*
 * Tests the link that carries a game's events to its host. With nothing connected, the calls fall
 * back to -1, a null window or an empty text. With a sink set, events reach it and are noted as
 * text lines. Once a control's event source is set, events go to its connection point instead,
 * while the host text still comes from the sink. EventClient and NotingSink write to one shared
 * log, so the order and the route of events can be compared in one place.
 */
#include "games/framework/CGameHostLink.h"

#include "platform/com/ComObject.h"
#include "platform/framework/COleEventSource.h"
#include "tests/games/framework/GameTableKit.h"

#include <gtest/gtest.h>

namespace {

using namespace win;
using namespace gametest;

// Control gives this id to its event source and EventClient answers to it in QueryMore, so the two
// must stay the same for Advise to succeed.
const IID kEvents{0x6B1E9C50, 0x52A7, 0x4E0B, {0x8F, 0x3D, 0x2C, 0x71, 0xA9, 0xE0, 0x5B, 0x11}};

// A client of the standard event point: notes each event's id and its arguments' kinds.
class EventClient final : public com::ComObject<IDispatch>
{
public:
    explicit EventClient(std::vector<std::string>& log) : m_log(log) {}

    HRESULT GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        std::string line = "event " + std::to_string(id);
        // DISPPARAMS holds its arguments last first, so counting down notes them in the order they
        // were declared. Testing before the decrement ends the loop at 0 without wrapping the
        // unsigned index.
        for (UINT i = params->cArgs; i-- > 0;) {
            const VARIANTARG& arg = params->rgvarg[i];
            line += " " + std::to_string(arg.vt);
            // Data bytes arrive as a string passed by reference; only for that kind are the
            // contents noted too, as hex.
            if (arg.vt == (VT_BSTR | VT_BYREF))
                line += ":" + Hex(BstrToBytes(*arg.pbstrVal));
        }
        m_log.push_back(line);
        return S_OK;
    }

protected:
    void* QueryMore(REFIID riid) override
    {
        return riid == kEvents ? static_cast<IDispatch*>(this) : nullptr;
    }

private:
    // Held by reference, so the log must outlive the client.
    std::vector<std::string>& m_log;
};

// The control side's container of the standard point.
class Control final : public com::ComObject<IConnectionPointContainer>
{
public:
    Control() : events(*this, kEvents, nullptr) {}
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID, IConnectionPoint**) override { return E_NOTIMPL; }
    COleEventSource events;
};

struct Link
{
    // Declared before the sink because members are built in this order and the sink is given the
    // log.
    std::vector<std::string> log;
    NotingSink sink{log};
    CGameHostLink link;
};

TEST(CGameHostLinkTest, WithNothingConnectedEventsAnswerMinusOneZeroOrEmpty)
{
    Link l;
    int32_t id = 0;
    int16_t type = 328;
    GamePresence presence;
    EXPECT_EQ(l.link.FireSend(1, 0, "", "ab", 2), -1);
    EXPECT_EQ(l.link.FireLeaveGroup(), -1);
    EXPECT_EQ(l.link.FireEnumMembers(40, 1), -1);
    EXPECT_EQ(l.link.FireSendToService(7, 1, "", "", 0, 1), -1);
    EXPECT_EQ(l.link.FireQueryService(id, type), -1);
    EXPECT_EQ(l.link.FireGetPresenceInfo(5, presence), -1);
    EXPECT_EQ(l.link.FireGetParentWnd(), nullptr);
    EXPECT_EQ(l.link.GetHostText(), "");
    EXPECT_TRUE(l.log.empty());
}

TEST(CGameHostLinkTest, TheControlPathWinsAndTheSinkIsKeptOnce)
{
    Link l;
    NotingSink second(l.log);
    l.link.SetSink(&l.sink);
    // This call changes nothing: the sink set first stays. The ClearSink of the first one further
    // down proves it, since the host text is empty afterwards.
    l.link.SetSink(&second);
    EXPECT_EQ(l.link.GetHostText(), "Lobby");
    GamePresence presence;
    EXPECT_EQ(l.link.FireGetPresenceInfo(5, presence), 0);
    EXPECT_EQ(presence.nickname, "ann"); // without the host's terminating zero
    EXPECT_EQ(presence.fullName, "");
    // The length is passed apart from the data, which starts with a zero byte and so can't be
    // measured as a C string.
    l.link.FireSend(9, 0, "", "\x00\xff", 2);
    EXPECT_EQ(l.log.back(), "Send 9 0 '' 00 FF");

    // A client on the standard point: from now on every event goes there only.
    Control* control = new Control;
    // The test holds a reference of its own to each object until the Release calls at the end.
    control->AddRef();
    EventClient* client = new EventClient(l.log);
    client->AddRef();
    DWORD cookie = 0;
    ASSERT_EQ(control->events.EventPoint().Advise(client->GetUnknown(), &cookie), S_OK);
    l.link.SetControl(&control->events);
    l.log.clear();
    l.link.FireSend(9, 2, "", "\x00\xff", 2);
    l.link.FireLeaveGroup();
    EXPECT_EQ(l.link.GetHostText(), "Lobby"); // the nickname comes from the sink alone
    // Event 8 has the kinds 3 (VT_I4), 2 (VT_I2), 8 (VT_BSTR) and 16392, which is VT_BSTR 8 plus
    // VT_BYREF 16384, followed by the two bytes. No "Send" line appears, so the sink was passed
    // over.
    EXPECT_EQ(l.log, (std::vector<std::string>{"event 8 3 2 8 16392:00 FF", "event 1"}));

    l.link.ClearSink(&l.sink);
    EXPECT_EQ(l.link.GetHostText(), "");
    // The event source is a member of the control, so the link has to let go of it before the
    // control is released.
    l.link.ClearControl(&control->events);
    EXPECT_FALSE(l.link.IsConnected());
    control->events.EventPoint().Unadvise(cookie);
    client->Release();
    control->Release();
}

} // namespace

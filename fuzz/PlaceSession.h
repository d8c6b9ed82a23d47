#pragma once
// The application's place bound to a session without a socket, as the library binds it at
// sign-on: the application's own connector runs the session (so its services, its place queue
// and the end of the session take the program's path), and every frame goes in through the
// session's decoder. The local member is 100, the place 1, list1 3 and list0 2.

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocol.h"
#include "lib/zx/ZxSession.h"
#include "server/wire/WireWriter.h"
#include "tests/lib/zx/place/PlaceKit.h"

#include <cstdint>
#include <string>

namespace corefuzz {

using zxserver::WireWriter;

constexpr uint32_t kOwnId = 100;
constexpr uint32_t kPlaceId = 1;
constexpr uint32_t kList1Id = 3;
constexpr uint32_t kList0Id = 2;

class PlaceSession
{
public:
    explicit PlaceSession(CRarozedApp& app) : m_app(app) {}
    // A session that is still open at the end of the input closes normally.
    ~PlaceSession() { Close(0); }
    PlaceSession(const PlaceSession&) = delete;
    PlaceSession& operator=(const PlaceSession&) = delete;

    // The session ends itself on a protocol error; it is the process's only one.
    bool Alive() const
    {
        ZxProtocol* protocol = ZxProtocol::instance();
        return m_session && protocol && protocol->sessions().count() > 0;
    }

    // Binds the place and signs on as the server's place-entered message says.
    void SignOn(uint16_t ownType, uint16_t ownFlags)
    {
        CPlace& place = *m_app.GetPlace();
        m_session = new ZxSession(&m_app.GetConnection(), nullptr, "server.test", 0x0100007F);
        m_session->mainChannel()->setState(ZxChannel::Established);
        ZxPlaceLink* link = m_session->mainChannel()->bindPlace(place.boundPlace());
        place.myself()->setChannel(link);
        WireWriter w(12);
        w.u16(link->handle).u32(kOwnId).str("me").u16(ownType).u32(kPlaceId).u32(kList1Id).u32(kList0Id);
        Feed(w.u16(7).u16(ownFlags).str("").take());
    }

    // Moves to another place as the client does, and enters it with the description the server
    // sends (operation 3: the place's own fields, list0's record, the status and the text).
    void Enter(const std::string& url, const std::string& description)
    {
        CPlace* place = m_app.GetPlace();
        if (!Alive() || !place->signedOn())
            return;
        place->navigate(url, std::string());
        if (Alive())
            Feed(placetest::operation(Handle(), kOwnId, 3, description));
    }

    // The handle of the place's binding (0 without one).
    uint16_t Handle() const
    {
        CPlace* place = m_app.GetPlace();
        ZxPlaceLink* link = place ? place->myself()->channel() : nullptr;
        return link ? link->handle : 0;
    }

    void Feed(const std::string& frame)
    {
        if (Alive())
            m_session->receive(static_cast<uint32_t>(frame.size()),
                               reinterpret_cast<const uint8_t*>(frame.data()));
    }

    void Close(uint32_t reason)
    {
        if (Alive())
            m_session->close(reason);
        m_session = nullptr;
    }

private:
    CRarozedApp& m_app;
    ZxSession* m_session = nullptr;
};

// A place description for operation 3: the place (type word and name), list0 with its
// attributes and children, the status and the text.
inline std::string PlaceDescription(uint16_t placeType, const std::string& name,
                                    const std::string& attributes, uint16_t attributeCount,
                                    const std::string& children, uint16_t childCount, uint16_t status,
                                    const std::string& text)
{
    WireWriter w;
    w.u32(kPlaceId).u16(placeType).str(name).u8(1).u8(1).u32(kList1Id);
    w.u32(kList0Id).u8(0).u8(0).str("list0").u8(0).u8(0).u16(attributeCount).bytes(attributes);
    w.u16(50).u16(0).u16(childCount).bytes(children).u8(0);
    return w.u16(status).str(text).take();
}

// list0's children of the rooms entered: ann (11) and bo (12) of the given member types, a game
// table (20) owned by cy (13, seat 1) with di (14, seat 2), a tour (30) owned by ed (15).
inline std::string RoomChildren(uint16_t annType, uint16_t boType, uint16_t& count)
{
    using placetest::groupHead;
    using placetest::memberBytes;
    WireWriter w;
    memberBytes(w.u16(annType), 11, "ann");
    memberBytes(w.u16(boType), 12, "bo");
    groupHead(w.u16(0x206), 20, "table", 4, 0x05, 2);
    memberBytes(w.u16(0x100), 13, "cy", 1);
    memberBytes(w.u16(0x100), 14, "di", 2);
    w.u8(1).u32(13);
    groupHead(w.u16(0x201), 30, "tour", 10, 0x01, 1);
    memberBytes(w.u16(0x100), 15, "ed");
    w.u8(1).u32(15);
    count = 4;
    return w.take();
}

// A text attribute record (kind 0).
inline std::string TextAttribute(uint16_t key, const std::string& text)
{
    return WireWriter().u8(0).u16(key).str(text).take();
}

} // namespace corefuzz

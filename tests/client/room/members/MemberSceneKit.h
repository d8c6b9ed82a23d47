#pragma once
// A client place whose members are the room view's CMember and CMyself, bound to a session
// without a socket (the place kit), with every neighbour a recording fake. Windows still alive
// after the place is gone fail the test.

#include "client/room/files/CPictureAttr.h"
#include "client/room/members/CMember.h"
#include "client/room/members/CMyself.h"
#include "tests/client/room/MemberFakes.h"
#include "tests/lib/zx/place/PlaceKit.h"

namespace membertest {

class MemberPlace : public placetest::TPlace
{
public:
    MemberPlace(placetest::Log* log, const MemberNeighbours& neighbours)
        : TPlace(log, new CMyself(neighbours), new placetest::TGroup(log, "list0"),
                 new placetest::TGroup(log, "list1")),
          m_neighbours(neighbours)
    {
    }
    ZxMember* createMember() override { return new CMember(m_neighbours); }
    TmblBuffer* createBuffer() override { return new CPictureAttr(0, nullptr); }

private:
    MemberNeighbours m_neighbours;
};

class MemberScene : public placetest::PlaceFixture
{
public:
    placetest::TPlace* makePlace() override
    {
        fx.place.myPlace = [this]() -> ZxElement* { return place->myself()->parent(); };
        return new MemberPlace(&log, fx.refs);
    }
    void TearDown() override
    {
        PlaceFixture::TearDown();
        EXPECT_EQ(fx.windows.live(), 0u) << "windows left alive";
    }

    CMyself* self() const { return static_cast<CMyself*>(place->myself()); }
    CMember* member(uint32_t id) const { return dynamic_cast<CMember*>(find(id)); }
    ZxGroup* group(uint32_t id) const { return find(id) ? find(id)->asGroup() : nullptr; }
    std::string effects() { return fx.log.take(); }
    // The operation bytes of the last frame sent, after the session header.
    std::string opSent() const { return sent.empty() ? "(nothing)" : placetest::hexText(sent.back().substr(5)); }

    // Signed on, in the standard room (a 11, b 12, game table 20 with c 13 and d 14), the local
    // member standing in the room; nothing logged or sent yet.
    void enterRoom()
    {
        signOn();
        enterStandardRoom();
        fx.log.take();
        sent.clear();
    }
    // A member record added to the container by the server.
    // With picture, the server holds a picture of kind 1 for it.
    void addMember(uint32_t container, uint32_t id, const std::string& name, uint16_t seat = 0,
                   bool picture = false)
    {
        placetest::WireWriter w;
        w.u16(0x100).u32(id);
        if (seat)
            w.u8(1).u16(seat);
        else
            w.u8(0);
        placetest::infoBytes(w, name, picture ? 1 : 0, picture).str("").str("").str("").str("").u32(0xFFFFFFFF);
        feed(op(container, 4, w.u8(1).u16(0).take()));
    }
    // An empty group of that type added to the container.
    void addGroup(uint32_t container, uint16_t type, uint32_t id, const std::string& name, uint16_t seats)
    {
        placetest::WireWriter w;
        placetest::groupHead(w.u16(type), id, name, seats, 0, 0).u8(0);
        feed(op(container, 4, w.take()));
    }
    // The local member seated in a new auditorium row under list1 (rows there exist only while
    // they hold the local member), as a navigation into the row leaves it.
    ZxGroup* seatMeInRow(uint32_t rowId, const std::string& name, uint16_t seat)
    {
        auto* row = new placetest::TGroup(&log, name);
        row->setId(rowId);
        row->setType(0x207);
        row->setSeatCount(10);
        place->myself()->parent()->removeChild(place->myself());
        place->list1()->addChild(row);
        place->myself()->setLocator(ZxLocator::ofNumber(seat));
        row->addChild(place->myself());
        return row;
    }
    // The server moves an element: container, locator, tag.
    void move(uint32_t element, uint32_t container, const ZxLocator& to, uint16_t tag = 1)
    {
        placetest::WireWriter w;
        w.u32(container);
        if (to.kind() == ZxLocator::Number)
            w.u8(1).u16(to.number());
        else if (to.kind() == ZxLocator::Pair)
            w.u8(2).u16(to.firstCoordinate()).u16(to.secondCoordinate());
        else
            w.u8(0);
        w.u16(tag).u8(0);
        feed(op(element, 6, w.take()));
    }

    FakeMemberNeighbours fx;
};

} // namespace membertest

/*
 * Lets a test drive a real client place with hand-built server frames and read back the resulting
 * callbacks as text. PlaceFixture makes the protocol, the frame tap and the place; signOn() then
 * binds the place to a new session, and enter() resets it and feeds operation 3, so they are
 * called in that order. The byte writers build element records, which operation() wraps into
 * frames. Elements made by the place's factories write to the same Log as the place itself, and a
 * count of live elements shows at teardown whether one was left behind.
 */
#pragma once
// Recording element classes and a client place bound to a session without a socket: frames go
// in through the session's receive, and what the place sends is seen through the frame tap.
// Events are logged as "<name> <event> <arguments>".

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxBroadcastData.h"
#include "lib/zx/ZxChannel.h"
#include "lib/zx/ZxMemberRef.h"
#include "lib/zx/ZxPlaceLink.h"
#include "lib/zx/ZxProtocol.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/ZxSession.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementData.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxMember.h"
#include "lib/zx/place/ZxMemberInfo.h"
#include "lib/zx/place/ZxMemberKey.h"
#include "lib/zx/place/ZxTypeWords.h"
#include "platform/base/Clock.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "tests/lib/tmbl/TmblTestHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace placetest {

using zxserver::hexBytes;
using zxserver::hexText;
using zxserver::WireWriter;

// Collects events in the order they happen. take() hands them over and empties the log, so a test
// compares just what came since the last take().
struct Log
{
    std::vector<std::string> lines;
    void note(const std::string& line) { lines.push_back(line); }
    std::string take()
    {
        // Lines are joined with " | ", giving for instance "a arrived | b arrived". An empty log
        // gives "".
        std::string out;
        for (const auto& l : lines)
            out += (out.empty() ? "" : " | ") + l;
        lines.clear();
        return out;
    }
};

// Elements made by the test classes, alive now.
inline int& liveElements()
{
    // A static inside an inline function is one object for the whole program, so test files that
    // include this header share the count.
    static int n = 0;
    return n;
}

// An element without a name shows as its id, for instance "#20", and a null pointer as "null". The
// name is read at the moment of the event, so a rename changes later lines.
inline std::string idOf(const ZxElement* e)
{
    if (!e)
        return "null";
    return e->name().empty() ? "#" + std::to_string(e->id()) : e->name();
}

// The first letter tells the kind: "n2" for seat 2, "p5000,5000" for a position, "t" before a
// text, and "-" for no location.
inline std::string loc(const ZxLocator& l)
{
    switch (l.kind()) {
    case ZxLocator::Number:
        return "n" + std::to_string(l.number());
    case ZxLocator::Pair:
        return "p" + std::to_string(l.firstCoordinate()) + "," + std::to_string(l.secondCoordinate());
    case ZxLocator::Text:
        return "t" + l.text();
    default:
        return "-";
    }
}

// Turns each callback it overrides into one log line and does nothing else, so the library's
// behaviour stays visible. Groups are shown through idOf(), old locations through loc(), and data
// blocks by their length.
class TMember : public ZxMember
{
public:
    // Elements made by the place's factory start without a name, and get it when their record is
    // read. The log may be null, in which case the element stays silent.
    explicit TMember(Log* log, const std::string& name = "") : m_log(log)
    {
        ++liveElements();
        info()->setName(name);
    }
    // Balances the constructor. The teardown check depends on every test element class doing both.
    ~TMember() override { --liveElements(); }

    void arrived() override { note("arrived"); }
    void leaving(const std::string& reason) override { note("leaving '" + reason + "'"); }
    // from and old describe where the member was before; the new position is not logged, so a test
    // reads it from the member itself.
    void moved(ZxGroup* from, const ZxLocator& old, uint32_t tag) override
    {
        note("moved " + idOf(from) + " " + loc(old) + " " + std::to_string(tag));
    }
    void moveRefused(uint32_t code, ZxElement* c, uint16_t tag) override
    {
        note("moveRefused " + std::to_string(code) + " " + idOf(c) + " " + std::to_string(tag));
    }
    void said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data) override
    {
        note("said " + idOf(speaker) + " " + std::to_string(kind) + " '" + text + "' " +
             std::to_string(data.length()));
    }
    void sayRefused(uint16_t kind, uint32_t reason) override
    {
        note("sayRefused " + std::to_string(kind) + " " + std::to_string(reason));
    }
    // Either buffer may be null and then shows as "none", which keeps it distinct from an empty
    // buffer, shown as 0.
    void detailsArrived(const TmblBuffer* fresh, const TmblBuffer* old, uint16_t kind) override
    {
        note("detailsArrived " + std::string(fresh ? std::to_string(fresh->length()) : "none") + " " +
             std::string(old ? std::to_string(old->length()) : "none") + " " + std::to_string(kind));
    }
    void attributeChanged(const ZxAttribute& a) override
    {
        note("attributeChanged " + std::to_string(a.key));
    }
    void attributeRemoved(const ZxAttribute& a) override
    {
        note("attributeRemoved " + std::to_string(a.key));
    }
    void alertRefused(uint32_t r) override { note("alertRefused " + std::to_string(r)); }
    void alerted(ZxMember* s) override { note("alerted " + idOf(s)); }
    void becameOwner() override { note("becameOwner"); }
    void ownershipEnded() override { note("ownershipEnded"); }
    void notice(uint16_t v) override { note("notice " + std::to_string(v)); }
    void joinedTo(ZxElement* t) override { note("joinedTo " + idOf(t)); }
    void left() override { note("left"); }
    void paired(ZxMember* p, const ZxLocator& old, uint16_t v) override
    {
        note("paired " + idOf(p) + " " + loc(old) + " " + std::to_string(v));
    }
    void groupCreated(uint16_t v) override { note("groupCreated " + std::to_string(v)); }
    void groupRequestFailed(uint16_t code, uint32_t type, uint16_t tag) override
    {
        note("groupRequestFailed " + std::to_string(code) + " " + std::to_string(type) + " " +
             std::to_string(tag));
    }
    void pictureChanged(const TmblBuffer* old) override
    {
        note("pictureChanged " + std::string(old ? std::to_string(old->length()) : "none"));
    }
    void faceRefused(uint32_t r) override { note("faceRefused " + std::to_string(r)); }
    void identityChanged() override { note("identityChanged"); }
    // Receives the flags from before the change, and these are what the line shows.
    void flagsChanged(const ZxMemberFlags& old) override
    {
        note("flagsChanged " + std::to_string(old.bits()));
    }
    void releasedFromGroup(ZxGroup* g, const ZxLocator& old) override
    {
        note("releasedFromGroup " + idOf(g) + " " + loc(old));
    }
    void sentBack(ZxGroup* g, const ZxLocator& old) override { note("sentBack " + idOf(g) + " " + loc(old)); }
    void valueChanged(uint16_t v) override { note("valueChanged " + std::to_string(v)); }
    void typeChanged(uint32_t old) override { note("typeChanged " + std::to_string(old)); }

private:
    void note(const std::string& what)
    {
        if (m_log)
            m_log->note(idOf(this) + " " + what);
    }
    // Not owned. The log has to outlive the element, because events can still be logged while a
    // place is being taken down.
    Log* m_log;
};

// The counterpart of TMember for groups, with the same line format. It adds dissolving() and
// shares the live count, so a group left behind fails the teardown check as a member does.
class TGroup : public ZxGroup
{
public:
    explicit TGroup(Log* log, const std::string& name = "") : m_log(log)
    {
        ++liveElements();
        info()->setName(name);
    }
    ~TGroup() override { --liveElements(); }

    void arrived() override { note("arrived"); }
    void leaving(const std::string& reason) override { note("leaving '" + reason + "'"); }
    void moved(ZxGroup* from, const ZxLocator& old, uint32_t tag) override
    {
        note("moved " + idOf(from) + " " + loc(old) + " " + std::to_string(tag));
    }
    void moveRefused(uint32_t code, ZxElement* c, uint16_t tag) override
    {
        note("moveRefused " + std::to_string(code) + " " + idOf(c) + " " + std::to_string(tag));
    }
    void said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data) override
    {
        note("said " + idOf(speaker) + " " + std::to_string(kind) + " '" + text + "' " +
             std::to_string(data.length()));
    }
    void sayRefused(uint16_t kind, uint32_t reason) override
    {
        note("sayRefused " + std::to_string(kind) + " " + std::to_string(reason));
    }
    void dissolving() override { note("dissolving"); }

private:
    void note(const std::string& what)
    {
        if (m_log)
            m_log->note(idOf(this) + " " + what);
    }
    Log* m_log;
};

// Supplies the place with recording elements and logs its own callbacks under the fixed name
// "place". It is used in place of an application's subclass of ZxClnPlc.
class TPlace : public ZxClnPlc
{
public:
    // Makes the three elements a place cannot do without and hands them to the base. The fixture
    // deletes just the place and still expects no live elements, so the base has to free them.
    explicit TPlace(Log* log)
        : TPlace(log, new TMember(log, "me"), new TGroup(log, "list0"), new TGroup(log, "list1"))
    {
    }
    // For places whose containers are the application's own group classes.
    TPlace(Log* log, ZxMember* myself, ZxGroup* list0, ZxGroup* list1)
        : ZxClnPlc(myself, list0, list1), m_log(log)
    {
    }

    // Called when a record describes an element the place does not know yet. Whatever is returned
    // has to be a new object, as the place takes it over.
    ZxMember* createMember() override { return new TMember(m_log); }
    // The type number is ignored, so every kind of group is logged by the same class.
    ZxGroup* createGroup(uint32_t) override { return new TGroup(m_log); }
    TmblBuffer* createBuffer() override
    {
        // Counted so that a test can check how many buffers the place asked for.
        ++buffersMade;
        return new TmblBuffer;
    }
    int buffersMade = 0;

    void connected() override { note("connected"); }
    void navigated(uint32_t flag, uint32_t status, const std::string& text) override
    {
        note("navigated " + std::to_string(flag) + " " + std::to_string(status) + " '" + text + "'");
    }
    void tourFailed(uint16_t v) override { note("tourFailed " + std::to_string(v)); }
    // The ids are logged as well, member before place, to show whether they are still set while
    // the callback runs: "ids 100/1" after a normal sign-on.
    void disconnecting(uint32_t reason, uint32_t detail) override
    {
        note("disconnecting " + std::to_string(reason) + " " + std::to_string(detail) + " ids " +
             std::to_string(myself()->id()) + "/" + std::to_string(id()));
    }
    // The target location is not logged; compare the element's locator afterwards if it matters.
    void moving(ZxElement* e, const std::string& url, const ZxLocator&) override
    {
        note("moving " + idOf(e) + " '" + url + "'");
    }
    // The sender's name and member type, the text, the data's length, then the second text when
    // there is one.
    void whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                   const std::string& second) override
    {
        // Room for seven hex digits and the end mark. Type 0x100 prints as "100", so a sender a
        // appears as "a:100".
        char type[8];
        std::snprintf(type, sizeof type, "%x", sender.type);
        // An empty second text is left out together with its blank, so the line does not tell an
        // empty one from a missing one.
        note("whispered " + sender.name + ":" + type + " '" + text + "' " + std::to_string(data.length()) +
             (second.empty() ? "" : " '" + second + "'"));
    }
    void broadcast(const ZxBroadcastData& d) override
    {
        note("broadcast '" + d.text + "' " + std::to_string(d.placement) + " " +
             std::to_string(d.displayMode) + " " + std::to_string(d.permanentTime()) + " " +
             std::to_string(d.extraBlock.length()));
    }
    void requestFailed(uint32_t v, uint16_t code) override
    {
        note("requestFailed " + std::to_string(v) + " " + std::to_string(code));
    }
    void whisperBlocked(uint32_t v) override { note("whisperBlocked " + std::to_string(v)); }
    void whisperUnblocked() override { note("whisperUnblocked"); }
    void avatarBlocked(uint32_t v) override { note("avatarBlocked " + std::to_string(v)); }
    void avatarUnblocked() override { note("avatarUnblocked"); }
    void serviceFailed(uint32_t a, uint32_t s, uint16_t code) override
    {
        note("serviceFailed " + std::to_string(a) + " " + std::to_string(s) + " " + std::to_string(code));
    }
    void serviceRequested(uint32_t v, const ZxMemberRef& sender, uint16_t kind, const std::string& text,
                          const TmblBuffer&) override
    {
        note("serviceRequested " + std::to_string(v) + " " + sender.name + " " + std::to_string(kind) + " '" +
             text + "'");
    }
    void serviceReplied(uint32_t v, const ZxServiceRecord& r, uint16_t kind, const std::string& text,
                        const TmblBuffer&) override
    {
        note("serviceReplied " + std::to_string(v) + " " + std::to_string(r.number) + " " +
             std::to_string(kind) + " '" + text + "'");
    }
    void operationFailed(uint16_t a, uint32_t b, const ZxMemberKey& key, uint32_t v) override
    {
        note("operationFailed " + std::to_string(a) + " " + std::to_string(b) + " " + key.name() + " " +
             std::to_string(v));
    }
    void invitationAnswered(uint16_t a, uint32_t b, const ZxMemberKey& key, uint32_t v) override
    {
        note("invitationAnswered " + std::to_string(a) + " " + std::to_string(b) + " " + key.name() + " " +
             std::to_string(v));
    }
    void membersListed(uint16_t a, uint32_t b, uint16_t code, const TmblList& list) override
    {
        std::string names;
        // The items are cast to ZxMemberKey without a check. Each name brings its own leading
        // blank, so an empty list leaves the line ending in the code.
        for (TmblListIter it = list.first(); !it.atEnd(); it.next())
            names += " " + static_cast<const ZxMemberKey*>(it.item())->name();
        note("membersListed " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(code) +
             names);
    }
    void invitationResult(uint16_t a, uint32_t b, uint16_t v, bool flag) override
    {
        note("invitationResult " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(v) +
             " " + std::to_string(flag));
    }
    void placesReceived(const TmblList& list, uint32_t x, uint32_t y, uint32_t z) override
    {
        note("placesReceived " + std::to_string(list.count()) + " " + std::to_string(x) + " " +
             std::to_string(y) + " " + std::to_string(z));
    }
    // The flag is printed as 1 or 0, between the element's name and the two numbers.
    void elementDescribed(uint32_t a, const ZxElementData& d, bool forPlace, uint16_t c, uint32_t e) override
    {
        note("elementDescribed " + std::to_string(a) + " " + d.name() + " " + std::to_string(forPlace) + " " +
             std::to_string(c) + " " + std::to_string(e));
    }
    void requestAnswered(uint32_t n, const std::string& text, const TmblList& list) override
    {
        note("requestAnswered " + std::to_string(n) + " '" + text + "' " + std::to_string(list.count()));
    }
    // The member id, then the picture's bytes or "none".
    void pictureReceived(uint32_t memberId, const TmblBuffer* data) override
    {
        // Built with an explicit length, since picture bytes may contain zeros. An empty picture
        // shows as '' and differs from "none".
        note("pictureReceived " + std::to_string(memberId) + " " +
             (data ? "'" + std::string(reinterpret_cast<const char*>(data->data()), data->length()) + "'"
                   : std::string("none")));
    }

    void said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data) override
    {
        note("said " + idOf(speaker) + " " + std::to_string(kind) + " '" + text + "' " +
             std::to_string(data.length()));
    }

    // Valid only if the place was built with a TMember as its own member. The second constructor
    // accepts other classes, and with those this must not be called.
    TMember* me() const { return static_cast<TMember*>(myself()); }

private:
    void note(const std::string& what)
    {
        if (m_log)
            m_log->note("place " + what);
    }
    Log* m_log;
};

// ---- record writers of the tests (the test server's writer, not the library's) ----

// Element info without values: u8 0, name, picture (kind, present), no attributes.
inline WireWriter& infoBytes(WireWriter& w, const std::string& name, uint8_t pictureKind = 0,
                             bool present = false)
{
    // Writes just the picture's kind and present byte; no picture data follows even when present
    // is true. It returns the same writer, so callers can go on chaining.
    return w.u8(0).str(name).u8(pictureKind).u8(present ? 1 : 0).u16(0);
}

// A member record after its type word: id, locator, member info, network, flags.
inline WireWriter& memberBytes(WireWriter& w, uint32_t id, const std::string& name, uint16_t seat = 0,
                               uint16_t flags = 0)
{
    // The caller writes the type word first, as in memberBytes(w.u16(0x100), 11, "a").
    w.u32(id);
    // Seat 0 means no location and writes a single 0 byte. Seat 2 writes the kind 1 and then the
    // number 2, so usable seats begin at 1.
    if (seat)
        w.u8(1).u16(seat);
    else
        w.u8(0);
    infoBytes(w, name).str("").str("").str("").str("").u32(0xFFFFFFFF);
    return w.u8(1).u16(flags);
}

// A group record's head after its type word: id, locator, group info, then the child count.
inline WireWriter& groupHead(WireWriter& w, uint32_t id, const std::string& name, uint16_t seats,
                             uint16_t flags, uint16_t children, uint16_t seat = 0)
{
    // This is an unfinished record: the caller must append exactly as many child records as it
    // announces in children, and then the owner part, which is 0 for none or 1 and the owner's id.
    w.u32(id);
    if (seat)
        w.u8(1).u16(seat);
    else
        w.u8(0);
    infoBytes(w, name).u16(seats).u16(flags);
    return w.u16(children);
}

// Place operation frame: type 15, handle, element id, opcode, then the body.
inline std::string operation(uint16_t handle, uint32_t elementId, uint16_t opcode,
                             const std::string& body = "", uint8_t flags = 0)
{
    // The flags go into the frame header, not into the body. Opcode 3 for element 100 under handle
    // 0 gives the body 00 00, 00 00 00 64, 00 03 and then the given bytes.
    WireWriter w(15, flags);
    w.u16(handle).u32(elementId).u16(opcode).bytes(body);
    return w.take();
}

// The client's protocol object for the tests (the socket manager runs on the virtual clock).
class TestProtocol : public ZxProtocol
{
public:
    TestProtocol() : ZxProtocol("ZxPlaceTest", 8) {}
};

// A place whose member is bound to a session without a socket: the session's main channel is
// established, the place signed on (member 100, place 1, list1 3, list0 2) and, after enter(),
// inside a place (place 1, list1 3, list0 2).
class PlaceFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        win::clock::UseVirtual();
        // The count lives as long as the process. Without this reset, a test that left elements
        // behind would make later ones fail too.
        liveElements() = 0;
        protocol = new TestProtocol;
        ZxSession::setFrameTap([this](const uint8_t* data, uint32_t n) {
            sent.emplace_back(reinterpret_cast<const char*>(data), n);
        });
        // Called here and not in a constructor, where a derived fixture's makePlace() would not be
        // reached yet.
        place = makePlace();
    }
    // The place under test; fixtures of the application's element classes make their own.
    virtual TPlace* makePlace() { return new TPlace(&log); }
    void TearDown() override
    {
        // The place goes first, while the session and channel it is linked to still exist.
        delete place;
        // Removed before shutdown because the tap captures this fixture and its sent vector.
        ZxSession::setFrameTap(nullptr);
        protocol->shutdown();
        TmblSockManager::instance().reset();
        // Checked once the place and sessions are gone. It does not stop the function, so the real
        // clock comes back even after a failure.
        EXPECT_EQ(liveElements(), 0) << "elements left alive";
        win::clock::UseReal();
    }

    // Binds the place to a fresh session and applies the server's place-entered message.
    void signOn(uint16_t memberFlags = 0)
    {
        // Not deleted by the fixture: it belongs to the protocol's sessions and ends at shutdown
        // at the latest.
        session = new ZxSession(nullptr, nullptr, "server.test", 0x0100007F);
        // Replaces the server's hello, which a session without a connector would refuse.
        session->mainChannel()->setState(ZxChannel::Established);
        ZxPlaceLink* link = session->mainChannel()->bindPlace(place->boundPlace());
        // handle() and the place's own sending go through this link, so it is set before the first
        // frame is fed.
        place->myself()->setChannel(link);
        WireWriter w(12);
        // The handle must be that of the new link, or the message finds no place. Note the order
        // of the container ids: list1 (3) comes before list0 (2).
        w.u16(link->handle)
            .u32(100)
            .str("me")
            .u16(0x100)
            .u32(1)
            .u32(3)
            .u32(2)
            .u16(7)
            .u16(memberFlags)
            .str("");
        feed(w.take());
        // Whatever sign-on wrote or logged is thrown away, so tests begin with empty records.
        sent.clear();
        log.take();
    }

    // Resets as a navigation does, with a position in the room unless outside; operation 3 comes
    // next.
    void resetForEntry(bool inRoom)
    {
        // resetPlace() hands over the elements it took out and no longer owns them. Deleting them
        // here keeps the live count right.
        std::vector<ZxElement*> removed;
        place->resetPlace(place->myself(), "room", removed);
        for (ZxElement* e : removed)
            delete e;
        if (inRoom) {
            // The reset leaves the local member in list1, and it has to leave that group before it
            // can enter another.
            place->list1()->removeChild(place->myself());
            place->myself()->setLocator(ZxLocator::ofPair(5000, 5000));
            // Gives list0 room for the member about to be added. The record in operation 3 brings
            // the seat count of the test, 50 unless told otherwise.
            place->list0()->setSeatCount(1);
            place->list0()->addChild(place->myself());
        }
    }

    // Resets as a navigation does and applies operation 3: list0 holds the given child records.
    void enter(const std::string& children = "", uint16_t count = 0, uint16_t list0Seats = 50,
               bool inRoom = true)
    {
        // signOn() must have run before: the frame needs the link's handle, and feed() needs a
        // session.
        resetForEntry(inRoom);
        // Sent to element 100, the local member. count must equal the number of top-level records
        // in children, or the rest of the body is read from the wrong position.
        feed(operation(handle(), 100, 3, enterBody(children, count, list0Seats)));
        sent.clear();
        log.take();
    }

    // The room of most tests: members a (11) and b (12), and a game table (20: 4 seats,
    // dissolving when empty or when its owner leaves) with its owner c (13, seat 1) and d (14,
    // seat 2); the local member stands in the room.
    static std::string standardRoom()
    {
        WireWriter w;
        memberBytes(w.u16(0x100), 11, "a");
        memberBytes(w.u16(0x100), 12, "b");
        // Two children are announced, and the records of c and d follow directly. They count for
        // the table, not for the room.
        groupHead(w.u16(0x206), 20, "table", 4, 0x05, 2);
        memberBytes(w.u16(0x100), 13, "c", 1);
        memberBytes(w.u16(0x100), 14, "d", 2);
        // The table's owner part, 1 and then id 13, which is c. It has to follow the last child
        // record.
        w.u8(1).u32(13);
        return w.take();
    }
    // Three top-level records: a, b and the table. The two members at the table are covered by its
    // own count.
    void enterStandardRoom(bool inRoom = true) { enter(standardRoom(), 3, 50, inRoom); }

    // A place operation under the link's handle.
    std::string op(uint32_t elementId, uint16_t opcode, const std::string& body = "", uint8_t flags = 0) const
    {
        return operation(handle(), elementId, opcode, body, flags);
    }

    // The default status 0 stands for a normal entry; pass another to test how the place handles
    // it.
    static std::string enterBody(const std::string& children, uint16_t count, uint16_t list0Seats,
                                 uint16_t status = 0)
    {
        WireWriter w;
        w.u32(1).u16(0x802).str("room").u8(1).u8(1).u32(3);
        // The 0 after the children says that list0 has no owner. Compare the table in
        // standardRoom(), which names one.
        groupHead(w, 2, "list0", list0Seats, 0, count).bytes(children).u8(0);
        w.u16(status).str("welcome");
        return w.take();
    }

    uint16_t handle() const
    {
        // The link is gone after a disconnect, and 0 is then returned. As 0 can also be the handle
        // of a real binding, the result does not tell whether one exists.
        ZxPlaceLink* link = place->myself()->channel();
        return link ? link->handle : 0;
    }
    void feed(const std::string& frame)
    {
        // Catches a test that forgot signOn(). It leaves just this helper, so the test itself runs
        // on.
        ASSERT_NE(session, nullptr);
        // Frames may contain zero bytes, so the string's size is passed and not a terminated text.
        session->receive(static_cast<uint32_t>(frame.size()), reinterpret_cast<const uint8_t*>(frame.data()));
    }
    bool sessionAlive() const { return protocol->sessions().count() > 0; }
    // The (module, code) of the last error message the client sent, "" when none.
    std::string lastError() const
    {
        // Searched from the end, so later frames of other types do not hide the error. 00 03 00 00
        // de 02 07 gives "2,7". Errors of five bytes, which carry just a code, are skipped, as are
        // errors inside a channel's envelope.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            // The casts keep values from 0x80 up positive where char is signed.
            if (it->size() >= 7 && (*it)[0] == 0 && (*it)[1] == 3)
                return std::to_string(uint8_t((*it)[5])) + "," + std::to_string(uint8_t((*it)[6]));
        }
        return "";
    }
    std::string lastSent() const { return sent.empty() ? std::string("(nothing)") : hexText(sent.back()); }
    ZxElement* find(uint32_t id) const { return place->findById(id); }

    TmblTestHome home;
    TestProtocol* protocol = nullptr;
    // The elements and the place keep a pointer to it. TearDown deletes the place while this
    // member still exists.
    Log log;
    TPlace* place = nullptr;
    // Null until signOn(). It is not cleared when the session ends, so ask sessionAlive() before
    // using it after an error.
    ZxSession* session = nullptr;
    std::vector<std::string> sent;
};

} // namespace placetest

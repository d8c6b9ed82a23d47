// The automation messages: every class pinned by byte vectors written from the catalogue, in
// each form it has, and each vector read back; the codec's limits and its failures.

#include "client/browser/messages/ZxChatMsgs.h"
#include "client/browser/messages/ZxDdeFields.h"
#include "client/browser/messages/ZxGameMsgs.h"
#include "client/browser/messages/ZxGroupMsgs.h"
#include "client/browser/messages/ZxInfoMsgs.h"
#include "client/browser/messages/ZxMovementMsgs.h"
#include "client/browser/messages/ZxPlaceMsgs.h"
#include "client/browser/messages/ZxVersionMsg.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// "05 00 2C" -> the bytes; blanks and '|' (between fields) are ignored.
std::string Hex(const char* text)
{
    // Digits are paired purely by order, so a pair may span a blank, a '|' or the join of two
    // adjacent string literals. An odd digit at the end is dropped, which means a vector has to be
    // written in whole pairs.
    std::string out;
    // The first digit of a pair waits here; -1 means none is waiting, as 0 is itself a valid
    // digit.
    int high = -1;
    for (const char* p = text; *p; ++p) {
        // The cast matters because std::isxdigit is only defined for values of unsigned char and
        // EOF, and a plain char can be negative.
        if (!std::isxdigit(static_cast<unsigned char>(*p)))
            continue;
        // For "2C" the digits become 2 and 'c' - 'a' + 10 = 12, and the byte pushed below is 2 *
        // 16 + 12 = 44, the comma that separates fields.
        int v = std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : std::tolower(*p) - 'a' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// Encodes the message and copies the result into a string, so the caller keeps the bytes whatever
// later happens to the message or its buffer. The length comes from encode() and not from a
// terminator, since most encodings hold zero bytes.
std::string Encoding(ZxDdeMessage& m)
{
    uint32_t length = 0;
    const uint8_t* bytes = m.encode(&length);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// Decodes from a heap block of exactly these bytes, so that a read past them is caught.
bool DecodeExactly(ZxDdeMessage& m, const std::string& bytes)
{
    // For empty input this is a zero-length array: the pointer is not null, but reading even one
    // byte through it is out of bounds. That is what makes the "no data at all" case and the cuts
    // to 0 bytes meaningful.
    std::unique_ptr<uint8_t[]> block(new uint8_t[bytes.size()]);
    bytes.copy(reinterpret_cast<char*>(block.get()), bytes.size());
    return m.decode(block.get(), static_cast<uint32_t>(bytes.size()));
}

// Builds the string from the stored length, so zero bytes inside a block survive the comparison. A
// null text() is replaced by "", because std::string must not be built from a null pointer; this
// relies on length() being 0 in that case.
std::string Text(const TmblString& s)
{
    return std::string(s.text() ? s.text() : "", s.length());
}

// The cast is to a reference, so a message of another class throws std::bad_cast instead of
// yielding a null pointer that a check would go on to use.
template <class T> T& As(ZxDdeMessage& m)
{
    return dynamic_cast<T&>(m);
}

// Gives the form that reads what the given form writes: service bytes are decoded by a client-form
// message and the other way round. Any other form value is returned unchanged, which suits classes
// that have a single form.
int32_t Mirror(int32_t form)
{
    return form == ZxDdeMessage::kServiceForm  ? ZxDdeMessage::kClientForm
           : form == ZxDdeMessage::kClientForm ? ZxDdeMessage::kServiceForm
                                               : form;
}

using MessagePtr = std::unique_ptr<ZxDdeMessage>;

// Forwards the arguments to the constructor of T with their deduced types. A literal 0 therefore
// arrives as an int and not as a null pointer, which is why the Say vector passes nullptr for its
// data.
template <class T, class... Args> MessagePtr Make(Args&&... args)
{
    return MessagePtr(new T(std::forward<Args>(args)...));
}

// One catalogue entry: a recipe for a message, the bytes it must encode to, and the check for a
// message that has decoded those bytes.
struct Vector
{
    // Printed with a failure, since the tests run all entries in one loop and the source line
    // alone would not tell which entry failed.
    const char* what;
    // A function and not a ready message, so that each loop over the catalogue starts from an
    // object that no earlier encode or decode has touched.
    std::function<MessagePtr()> make;
    const char* hex;
    // Checks the fields of the vector read back by the mirror form.
    std::function<void(ZxDdeMessage&)> check;
};

// Sets the four texts that the identity messages share. The values are spelled out as bytes in the
// vectors that use them, for example "Al Ek" as 05 00 41 6C 20 45 6B, so a change here needs the
// same change in those vectors and in CheckIdentity.
void FillIdentity(ZxIdentityMsg& m)
{
    m.m_name.assign("Al");
    m.m_fullName.assign("Al Ek");
    m.m_location.assign("Oslo");
    m.m_email.assign("a@b");
}

// Expects the values FillIdentity sets. The SetPresenceIdentity vector passes the same four texts
// to its constructor, so it depends on them as well.
void CheckIdentity(ZxIdentityMsg& m)
{
    EXPECT_EQ(Text(m.m_name), "Al");
    EXPECT_EQ(Text(m.m_fullName), "Al Ek");
    EXPECT_EQ(Text(m.m_location), "Oslo");
    EXPECT_EQ(Text(m.m_email), "a@b");
}

// Builds the whole list anew on each call. In the vectors a text or block is a 16-bit length, low
// byte first, followed by its bytes; most numbers are 32 bits, low byte first; 2C stands between
// fields. Records inside a list follow one another without separators.
std::vector<Vector> Catalogue()
{
    using M = ZxDdeMessage;
    return {
        {"0 ConnectCommunity, service", [] { return Make<ZxConnectCommunityMsg>("srv", "zx://a", 7u); },
         "03 00 73 72 76 | 2C | 06 00 7A 78 3A 2F 2F 61 | 2C | 07 00 00 00",
         [](M& m) {
             auto& c = As<ZxConnectCommunityMsg>(m);
             EXPECT_EQ(Text(c.m_community), "srv");
             EXPECT_EQ(Text(c.m_placeAddress), "zx://a");
             EXPECT_EQ(c.m_memberId, 7u);
         }},
        {"0 ConnectCommunity, client",
         [] {
             // The client form puts only the community on the wire, so the expected bytes stop
             // after "srv", with neither a separator nor the address and member id of the service
             // form.
             auto m = std::make_unique<ZxConnectCommunityMsg>(M::kClientForm);
             m->m_community.assign("srv");
             return MessagePtr(std::move(m));
         },
         "03 00 73 72 76", [](M& m) { EXPECT_EQ(Text(As<ZxConnectCommunityMsg>(m).m_community), "srv"); }},
        {"1 Navigate", [] { return Make<ZxNavigateMsg>("zx://b"); }, "06 00 7A 78 3A 2F 2F 62",
         [](M& m) { EXPECT_EQ(Text(As<ZxNavigateMsg>(m).m_address), "zx://b"); }},
        {"2 DisconnectCommunity", [] { return Make<ZxDisconnectCommunityMsg>("Bye"); }, "03 00 42 79 65",
         [](M& m) { EXPECT_EQ(Text(As<ZxDisconnectCommunityMsg>(m).m_text), "Bye"); }},
        {"3 PlaceInfo",
         [] {
             auto m = std::make_unique<ZxPlaceInfoMsg>();
             m->m_community.assign("srv");
             m->m_placeName.assign("Lobby");
             return MessagePtr(std::move(m));
         },
         "03 00 73 72 76 | 2C | 05 00 4C 6F 62 62 79",
         [](M& m) {
             EXPECT_EQ(Text(As<ZxPlaceInfoMsg>(m).m_community), "srv");
             EXPECT_EQ(Text(As<ZxPlaceInfoMsg>(m).m_placeName), "Lobby");
         }},
        {"4 QueryPlaces, service",
         [] {
             // The list is handed over without an end entry, yet the expected bytes close with
             // one: two empty texts of 2 bytes and two zero numbers of 4, 12 bytes in all.
             ZxDdeRecordList<ZxPlaceEntry> places;
             ZxPlaceEntry e;
             e.name.assign("A");
             e.place.assign("p");
             e.audienceCount = 3;
             e.memberCount = 4;
             places.append(e);
             return Make<ZxQueryPlacesMsg>(places);
         },
         "01 00 41 | 01 00 70 | 03 00 00 00 | 04 00 00 00 | 00 00 | 00 00 | 00 00 00 00 | 00 00 00 00",
         [](M& m) {
             auto& q = As<ZxQueryPlacesMsg>(m);
             // The end entry is consumed by decoding and does not count, so one place remains. The
             // ASSERT leaves this lambda on failure, before begin() of an empty list would be
             // dereferenced.
             ASSERT_EQ(q.m_entries.count(), 1u);
             const ZxPlaceEntry& e = *q.m_entries.begin();
             EXPECT_EQ(Text(e.name) + Text(e.place), "Ap");
             EXPECT_EQ(e.audienceCount, 3u);
             EXPECT_EQ(e.memberCount, 4u);
         }},
        {"4 QueryPlaces with no places",
         [] { return Make<ZxQueryPlacesMsg>(ZxDdeRecordList<ZxPlaceEntry>()); },
         "00 00 00 00 00 00 00 00 00 00 00 00",
         [](M& m) { EXPECT_TRUE(As<ZxQueryPlacesMsg>(m).m_entries.empty()); }},
        {"4 QueryPlaces, client", [] { return Make<ZxQueryPlacesMsg>(M::kClientForm); }, "", [](M&) {}},
        {"256 EnterRoom, service", [] { return Make<ZxEnterRoomMsg>(9u, 0x102u, "Al"); },
         "09 00 00 00 | 2C | 02 01 00 00 | 2C | 02 00 41 6C",
         [](M& m) {
             // The code 0x102 is on the wire as 02 01 00 00, so a reader that took the high byte
             // first would not get the same number back.
             auto& r = As<ZxEnterRoomMsg>(m);
             EXPECT_EQ(r.m_elementId, 9u);
             EXPECT_EQ(r.m_elementCode, 0x102u);
             EXPECT_EQ(Text(r.m_elementName), "Al");
         }},
        {"256 EnterRoom, client", [] { return Make<ZxEnterRoomMsg>(M::kClientForm); }, "", [](M&) {}},
        {"257 LeaveRoom, service", [] { return Make<ZxLeaveRoomMsg>(10u, 512u, "Bo"); },
         "0A 00 00 00 | 2C | 00 02 00 00 | 2C | 02 00 42 6F",
         [](M& m) {
             auto& r = As<ZxLeaveRoomMsg>(m);
             EXPECT_EQ(r.m_elementId, 10u);
             EXPECT_EQ(r.m_elementCode, 512u);
             EXPECT_EQ(Text(r.m_elementName), "Bo");
         }},
        {"257 LeaveRoom, client", [] { return Make<ZxLeaveRoomMsg>(M::kClientForm); }, "", [](M&) {}},
        {"258 Move", [] { return Make<ZxMoveMsg>(123u, 6u); }, "7B 00 00 00 | 2C | 06 00 00 00",
         [](M& m) {
             EXPECT_EQ(As<ZxMoveMsg>(m).m_x, 123u);
             EXPECT_EQ(As<ZxMoveMsg>(m).m_y, 6u);
         }},
        {"259 MoveError", [] { return Make<ZxMoveErrorMsg>("No"); }, "02 00 4E 6F",
         [](M& m) { EXPECT_EQ(Text(As<ZxMoveErrorMsg>(m).m_text), "No"); }},
        {"512 Say, service", [] { return Make<ZxSayMsg>(5u, "Al", "hi", nullptr, 0u, 5u, 0u); },
         "05 00 00 00 2C 02 00 41 6C 2C 02 00 68 69 2C 00 00 2C 05 00 00 00 2C 00 00 00 00",
         [](M& m) {
             // The null data of length 0 still takes its place in the bytes as an empty block, 00
             // 00, between two separators. Leaving it out would shift the target fields.
             auto& s = As<ZxSayMsg>(m);
             EXPECT_EQ(s.m_senderId, 5u);
             EXPECT_EQ(Text(s.m_senderName), "Al");
             EXPECT_EQ(Text(s.m_text), "hi");
             EXPECT_EQ(s.m_data.length(), 0u);
             EXPECT_EQ(s.m_targetKind, 5u);
             EXPECT_EQ(s.m_targetId, 0u);
         }},
        {"512 Say, client",
         [] {
             // The client form starts at the text; sender id and name are not sent. The data is
             // left unset here and is encoded as an empty block.
             auto m = std::make_unique<ZxSayMsg>(M::kClientForm);
             m->m_text.assign("hi");
             m->m_targetKind = 5;
             return MessagePtr(std::move(m));
         },
         "02 00 68 69 2C 00 00 2C 05 00 00 00 2C 00 00 00 00",
         [](M& m) {
             auto& s = As<ZxSayMsg>(m);
             EXPECT_EQ(Text(s.m_text), "hi");
             EXPECT_EQ(s.m_targetKind, 5u);
             EXPECT_EQ(s.m_targetId, 0u);
             // The poke carries no sender, so the service-form message that reads it keeps the 0
             // it was created with.
             EXPECT_EQ(s.m_senderId, 0u);
         }},
        {"513 Send, service", [] { return Make<ZxSendMsg>(5u, "Al", "hi", "\x01\x02", 2u, 4u, 9u, 33u); },
         "05 00 00 00 | 2C | 02 00 41 6C | 2C | 02 00 68 69 | 2C | 02 00 01 02 | 2C | 04 00 00 00 | 2C | 09 "
         "00 00 00",
         [](M& m) {
             // The expected bytes end with the send code 9, although the constructor was also
             // given the target id 33.
             auto& s = As<ZxSendMsg>(m);
             EXPECT_EQ(s.m_senderId, 5u);
             EXPECT_EQ(Text(s.m_senderName), "Al");
             EXPECT_EQ(Text(s.m_text), "hi");
             EXPECT_EQ(Text(s.m_data), "\x01\x02");
             EXPECT_EQ(s.m_targetKind, 4u);
             EXPECT_EQ(s.m_sendCode, 9u);
             EXPECT_EQ(s.m_targetId, 0u); // not in the service's form
         }},
        {"513 Send, client", [] { return Make<ZxSendMsg>("hi", "\x01\x02", 2u, 4u, 9u, 33u); },
         "02 00 68 69 | 2C | 02 00 01 02 | 2C | 04 00 00 00 | 2C | 09 00 00 00 | 2C | 21 00 00 00",
         [](M& m) {
             // Here the target id does travel, as the last field: 33 is 21 00 00 00. The sender id
             // and name are the fields missing from this form.
             auto& s = As<ZxSendMsg>(m);
             EXPECT_EQ(Text(s.m_text), "hi");
             EXPECT_EQ(Text(s.m_data), "\x01\x02");
             EXPECT_EQ(s.m_targetKind, 4u);
             EXPECT_EQ(s.m_sendCode, 9u);
             EXPECT_EQ(s.m_targetId, 33u);
         }},
        {"514 Alert, service", [] { return Make<ZxAlertMsg>(7u, "Al"); }, "07 00 00 00 | 2C | 02 00 41 6C",
         [](M& m) {
             EXPECT_EQ(As<ZxAlertMsg>(m).m_memberId, 7u);
             EXPECT_EQ(Text(As<ZxAlertMsg>(m).m_name), "Al");
         }},
        {"514 Alert, client",
         [] {
             // Only the member id is sent in this form, so the name is neither set here nor
             // checked below.
             auto m = std::make_unique<ZxAlertMsg>(M::kClientForm);
             m->m_memberId = 7;
             return MessagePtr(std::move(m));
         },
         "07 00 00 00", [](M& m) { EXPECT_EQ(As<ZxAlertMsg>(m).m_memberId, 7u); }},
        {"768 Start1on1, service", [] { return Make<ZxStart1on1Msg>(40u, 7u, "Al"); },
         "28 00 00 00 | 2C | 07 00 00 00 | 2C | 02 00 41 6C",
         [](M& m) {
             auto& g = As<ZxStart1on1Msg>(m);
             EXPECT_EQ(g.m_groupId, 40u);
             EXPECT_EQ(g.m_memberId, 7u);
             EXPECT_EQ(Text(g.m_memberName), "Al");
         }},
        {"768 Start1on1, client",
         [] {
             // The poke consists of the member id alone; the group id and the name appear only in
             // the service's bytes.
             auto m = std::make_unique<ZxStart1on1Msg>(M::kClientForm);
             m->m_memberId = 7;
             return MessagePtr(std::move(m));
         },
         "07 00 00 00", [](M& m) { EXPECT_EQ(As<ZxStart1on1Msg>(m).m_memberId, 7u); }},
        {"769 Break1on1, service", [] { return Make<ZxBreak1on1Msg>(40u, 7u, "Al"); },
         "28 00 00 00 | 2C | 00 00 00 00 | 2C | 02 00 41 6C",
         [](M& m) {
             auto& g = As<ZxBreak1on1Msg>(m);
             EXPECT_EQ(g.m_groupId, 40u);
             // The vector is built with member id 7, but the expected second field is 0. The
             // reader must get that 0, so the name is the only thing in these bytes that tells who
             // the member is.
             EXPECT_EQ(g.m_memberId, 0u);
             EXPECT_EQ(Text(g.m_memberName), "Al");
         }},
        {"769 Break1on1, client", [] { return Make<ZxBreak1on1Msg>(M::kClientForm); }, "", [](M&) {}},
        {"770 StartGroup, service", [] { return Make<ZxStartGroupMsg>(41u, 0x102u, "Tour", 6u, 7u, "Al"); },
         "29 00 00 00 | 2C | 02 01 00 00 | 2C | 04 00 54 6F 75 72 | 2C | 06 00 00 00 | 2C | 07 00 00 00 | 2C "
         "| 02 00 41 6C",
         [](M& m) {
             // Six fields in the service's order: 41 is 29 00 00 00, and "Tour" is its length 4
             // followed by four bytes. The picture of the client form is not among them.
             auto& g = As<ZxStartGroupMsg>(m);
             EXPECT_EQ(g.m_groupId, 41u);
             EXPECT_EQ(g.m_elementCode, 0x102u);
             EXPECT_EQ(Text(g.m_groupName), "Tour");
             EXPECT_EQ(g.m_seatCount, 6u);
             EXPECT_EQ(g.m_memberId, 7u);
             EXPECT_EQ(Text(g.m_memberName), "Al");
         }},
        {"770 StartGroup, client",
         [] {
             // This form has its own layout: no group id and no member, but a picture block at the
             // end. The service and client bytes of this class cannot be read by the same form.
             auto m = std::make_unique<ZxStartGroupMsg>(M::kClientForm);
             m->m_elementCode = 0x102;
             m->m_groupName.assign("Tour");
             m->m_seatCount = 6;
             // The length is passed explicitly because a picture is a block of bytes and may
             // contain zeros.
             m->m_picture.assignBytes("GIF", 3);
             return MessagePtr(std::move(m));
         },
         "02 01 00 00 | 2C | 04 00 54 6F 75 72 | 2C | 06 00 00 00 | 2C | 03 00 47 49 46",
         [](M& m) {
             auto& g = As<ZxStartGroupMsg>(m);
             EXPECT_EQ(g.m_elementCode, 0x102u);
             EXPECT_EQ(Text(g.m_groupName), "Tour");
             EXPECT_EQ(g.m_seatCount, 6u);
             EXPECT_EQ(Text(g.m_picture), "GIF");
         }},
        {"770 StartGroup, client without a picture",
         [] {
             // An unset picture is still written, as a separator and the empty block 00 00.
             // Decoding also accepts a poke that stops before that separator, but encoding does
             // not produce one.
             auto m = std::make_unique<ZxStartGroupMsg>(M::kClientForm);
             m->m_seatCount = 2;
             return MessagePtr(std::move(m));
         },
         "00 00 00 00 | 2C | 00 00 | 2C | 02 00 00 00 | 2C | 00 00",
         [](M& m) { EXPECT_EQ(As<ZxStartGroupMsg>(m).m_seatCount, 2u); }},
        {"771 BreakGroup, service", [] { return Make<ZxBreakGroupMsg>(41u, 7u, "Al"); },
         "29 00 00 00 | 2C | 07 00 00 00 | 2C | 02 00 41 6C",
         [](M& m) {
             auto& g = As<ZxBreakGroupMsg>(m);
             EXPECT_EQ(g.m_groupId, 41u);
             EXPECT_EQ(g.m_ownerId, 7u);
             EXPECT_EQ(Text(g.m_ownerName), "Al");
         }},
        {"771 BreakGroup, client", [] { return Make<ZxBreakGroupMsg>(M::kClientForm); }, "", [](M&) {}},
        {"772 JoinGroup, service", [] { return Make<ZxJoinGroupMsg>(41u, 8u, "Bo", 7u, "Al"); },
         "29 00 00 00 | 2C | 08 00 00 00 | 2C | 02 00 42 6F | 2C | 07 00 00 00 | 2C | 02 00 41 6C",
         [](M& m) {
             // Both the joining member and the owner are carried, each as an id followed by a
             // name; the different values 8 "Bo" and 7 "Al" would expose a swap of the two pairs.
             auto& g = As<ZxJoinGroupMsg>(m);
             EXPECT_EQ(g.m_groupId, 41u);
             EXPECT_EQ(g.m_memberId, 8u);
             EXPECT_EQ(Text(g.m_memberName), "Bo");
             EXPECT_EQ(g.m_ownerId, 7u);
             EXPECT_EQ(Text(g.m_ownerName), "Al");
         }},
        {"772 JoinGroup, client",
         [] {
             auto m = std::make_unique<ZxJoinGroupMsg>(M::kClientForm);
             m->m_groupId = 41;
             return MessagePtr(std::move(m));
         },
         "29 00 00 00", [](M& m) { EXPECT_EQ(As<ZxJoinGroupMsg>(m).m_groupId, 41u); }},
        {"773 LeaveGroup, service", [] { return Make<ZxLeaveGroupMsg>(41u, 8u, "Bo", 0u, ""); },
         "29 00 00 00 | 2C | 08 00 00 00 | 2C | 02 00 42 6F | 2C | 00 00 00 00 | 2C | 00 00",
         [](M& m) {
             // The owner id 0 and the empty owner name are written in full, as 00 00 00 00 and 00
             // 00. A zero or empty value does not shorten the message.
             auto& g = As<ZxLeaveGroupMsg>(m);
             EXPECT_EQ(g.m_memberId, 8u);
             EXPECT_EQ(Text(g.m_memberName), "Bo");
             EXPECT_EQ(g.m_ownerId, 0u);
             EXPECT_EQ(Text(g.m_ownerName), "");
         }},
        {"773 LeaveGroup, client",
         [] {
             auto m = std::make_unique<ZxLeaveGroupMsg>(M::kClientForm);
             m->m_groupId = 41;
             return MessagePtr(std::move(m));
         },
         "29 00 00 00", [](M& m) { EXPECT_EQ(As<ZxLeaveGroupMsg>(m).m_groupId, 41u); }},
        {"774 GroupError", [] { return Make<ZxGroupErrorMsg>("Full"); }, "04 00 46 75 6C 6C",
         [](M& m) { EXPECT_EQ(Text(As<ZxGroupErrorMsg>(m).m_text), "Full"); }},
        {"1024 MyPosition",
         [] {
             // The status is left unset and is expected as the leading 00 00 00 00.
             auto m = std::make_unique<ZxMyPositionMsg>();
             // All bits set, so the vector also shows that the field travels as a full unsigned
             // 32-bit value.
             m->m_container = 0xFFFFFFFF;
             m->m_x = 123;
             m->m_y = 6;
             m->m_seat = 2;
             return MessagePtr(std::move(m));
         },
         "00 00 00 00 | 2C | FF FF FF FF | 2C | 7B 00 00 00 | 2C | 06 00 00 00 | 2C | 02 00 00 00",
         [](M& m) {
             auto& p = As<ZxMyPositionMsg>(m);
             EXPECT_EQ(p.m_status, 0u);
             EXPECT_EQ(p.m_container, 0xFFFFFFFFu);
             EXPECT_EQ(p.m_x, 123u);
             EXPECT_EQ(p.m_y, 6u);
             EXPECT_EQ(p.m_seat, 2u);
         }},
        {"1025 MyInfo, service",
         [] {
             auto m = std::make_unique<ZxMyInfoMsg>();
             m->m_memberId = 7;
             FillIdentity(*m);
             m->m_picture.assignBytes("P", 1);
             return MessagePtr(std::move(m));
         },
         "07 00 00 00 | 2C | 02 00 41 6C | 2C | 05 00 41 6C 20 45 6B | 2C | 04 00 4F 73 6C 6F | 2C | 03 00 "
         "61 40 62 | 2C | 01 00 50",
         [](M& m) {
             EXPECT_EQ(As<ZxMyInfoMsg>(m).m_memberId, 7u);
             CheckIdentity(As<ZxMyInfoMsg>(m));
             EXPECT_EQ(Text(As<ZxMyInfoMsg>(m).m_picture), "P");
         }},
        {"1025 MyInfo, client",
         [] {
             // The client form has no member id; its bytes begin directly with the name and are
             // otherwise those of the service form.
             auto m = std::make_unique<ZxMyInfoMsg>(M::kClientForm);
             FillIdentity(*m);
             m->m_picture.assignBytes("P", 1);
             return MessagePtr(std::move(m));
         },
         "02 00 41 6C | 2C | 05 00 41 6C 20 45 6B | 2C | 04 00 4F 73 6C 6F | 2C | 03 00 61 40 62 | 2C | 01 "
         "00 50",
         [](M& m) {
             CheckIdentity(As<ZxMyInfoMsg>(m));
             EXPECT_EQ(Text(As<ZxMyInfoMsg>(m).m_picture), "P");
         }},
        {"1280 SetPresenceIdentity",
         [] { return Make<ZxSetPresenceIdentityMsg>(7u, "Al", "Al Ek", "Oslo", "a@b"); },
         "07 00 00 00 | 2C | 02 00 41 6C | 2C | 05 00 41 6C 20 45 6B | 2C | 04 00 4F 73 6C 6F | 2C | 03 00 "
         "61 40 62",
         [](M& m) {
             EXPECT_EQ(As<ZxSetPresenceIdentityMsg>(m).m_memberId, 7u);
             CheckIdentity(As<ZxSetPresenceIdentityMsg>(m));
         }},
        {"1281 SetPresenceFace", [] { return Make<ZxSetPresenceFaceMsg>(7u, "P\0Q", 3u); },
         "07 00 00 00 | 2C | 03 00 50 00 51",
         [](M& m) {
             // The picture "P\0Q" was given with length 3. Taking its length from a terminator
             // would have stopped it after "P".
             EXPECT_EQ(As<ZxSetPresenceFaceMsg>(m).m_memberId, 7u);
             EXPECT_EQ(Text(As<ZxSetPresenceFaceMsg>(m).m_picture),
                       std::string("P\0Q", 3)); // bytes as they are
         }},
        {"1282 PresenceInfo",
         [] {
             auto m = std::make_unique<ZxPresenceInfoMsg>();
             FillIdentity(*m);
             m->m_picture.assignBytes("P", 1);
             return MessagePtr(std::move(m));
         },
         "02 00 41 6C | 2C | 05 00 41 6C 20 45 6B | 2C | 04 00 4F 73 6C 6F | 2C | 03 00 61 40 62 | 2C | 01 "
         "00 50",
         [](M& m) {
             CheckIdentity(As<ZxPresenceInfoMsg>(m));
             EXPECT_EQ(Text(As<ZxPresenceInfoMsg>(m).m_picture), "P");
         }},
        {"1536 GroupInfo",
         [] {
             auto m = std::make_unique<ZxGroupInfoMsg>();
             m->m_elementCode = 0x306;
             m->m_name.assign("Tour");
             m->m_seatCount = 6;
             // The ids are given without an ending 0, and the bytes still close with 00 00 00 00
             // after 7 and 8. The 00 00 before the ids is the picture, which is not set here.
             m->setMemberIds({7, 8});
             return MessagePtr(std::move(m));
         },
         "06 03 00 00 | 2C | 04 00 54 6F 75 72 | 2C | 06 00 00 00 | 2C | 00 00 | 2C | 07 00 00 00 | 08 00 00 "
         "00 | 00 00 00 00",
         [](M& m) {
             auto& g = As<ZxGroupInfoMsg>(m);
             EXPECT_EQ(g.m_elementCode, 0x306u);
             EXPECT_EQ(Text(g.m_name), "Tour");
             EXPECT_EQ(g.m_seatCount, 6u);
             // The ids are copied into a vector so that count, order and values are compared in
             // one step.
             std::vector<uint32_t> ids;
             for (uint32_t id : g.m_memberIds)
                 ids.push_back(id);
             EXPECT_EQ(ids, (std::vector<uint32_t>{7, 8})); // the ending 0 is not kept
         }},
        {"1792 IdInfo",
         [] {
             // The fields not set here are expected as zeros. The others show the byte order:
             // 12345 is 0x3039, written 39 30 00 00, and 678 is 0x2A6, written A6 02 00 00.
             auto m = std::make_unique<ZxIdInfoMsg>();
             m->m_elementCode = 513;
             m->m_name.assign("Al");
             m->m_x = 12345;
             m->m_y = 678;
             m->m_seat = 1;
             return MessagePtr(std::move(m));
         },
         "00 00 00 00 | 2C | 01 02 00 00 | 2C | 02 00 41 6C | 2C | 00 00 00 00 | 2C | 39 30 00 00 | 2C | A6 "
         "02 00 00 | 2C | 01 00 00 00",
         [](M& m) {
             auto& i = As<ZxIdInfoMsg>(m);
             EXPECT_EQ(i.m_elementCode, 513u);
             EXPECT_EQ(Text(i.m_name), "Al");
             EXPECT_EQ(i.m_container, 0u);
             EXPECT_EQ(i.m_x, 12345u);
             EXPECT_EQ(i.m_y, 678u);
             EXPECT_EQ(i.m_seat, 1u);
         }},
        {"2048 Version", [] { return Make<ZxVersionMsg>(); }, "00 00 01 00",
         [](M& m) {
             // The bytes 00 00 01 00 read low byte first give 0x00010000. Decoding stores that
             // number in m_peerVersion, apart from the version the message itself sends.
             EXPECT_EQ(As<ZxVersionMsg>(m).m_peerVersion, 0x00010000u);
             EXPECT_EQ(As<ZxVersionMsg>(m).m_version, 0x00010000u); // the own version stays
         }},
        {"2304 GameHandle", [] { return Make<ZxGameHandleMsg>(); },
         "01 00 | 2C | 00 00 00 00 | 2C | 00 00 00 00",
         [](M& m) { EXPECT_EQ(As<ZxGameHandleMsg>(m).m_number, 1u); }},
        {"2305 GameSlots",
         [] {
             // A slot record is five 16-bit values, 10 bytes, with no separators. The second
             // record ends in 0 and serves as the ending record, so the expected 20 bytes have
             // nothing after it.
             auto m = std::make_unique<ZxGameSlotsMsg>();
             m->m_slots.append(ZxGameSlot{{1, 2, 3, 4, 5}});
             m->m_slots.append(ZxGameSlot{{6, 7, 8, 9, 0}});
             return MessagePtr(std::move(m));
         },
         "01 00 02 00 03 00 04 00 05 00 | 06 00 07 00 08 00 09 00 00 00",
         [](M& m) {
             auto& g = As<ZxGameSlotsMsg>(m);
             ASSERT_EQ(g.m_slots.count(), 2u); // the ending record is kept
             EXPECT_EQ(g.m_slots.last()->values[0], 6u);
             EXPECT_EQ(g.m_slots.last()->values[4], 0u);
         }},
        {"2306 GameState",
         [] {
             // The state takes 2 bytes and not 4, hence 03 00.
             auto m = std::make_unique<ZxGameStateMsg>();
             m->m_state = 3;
             return MessagePtr(std::move(m));
         },
         "03 00", [](M& m) { EXPECT_EQ(As<ZxGameStateMsg>(m).m_state, 3u); }},
    };
}

TEST(ZxDdeMessageTest, EveryClassEncodesItsCatalogueBytesAndReadsThemBack)
{
    // Collects the type codes met in the loop, so that the end of the test can tell whether a
    // class was left out of the catalogue.
    std::vector<int32_t> codesSeen;
    for (const Vector& v : Catalogue()) {
        MessagePtr m = v.make();
        const std::string expected = Hex(v.hex);
        EXPECT_EQ(Encoding(*m), expected) << v.what;
        // The announced size must agree with the vector and not merely with encode(), which could
        // be wrong in the same way.
        EXPECT_EQ(m->encodedSize(), expected.size()) << v.what;
        codesSeen.push_back(m->typeCode());

        // The reader is made by the factory in the opposite form. For a class with one form the
        // requested form has no effect, so the same call serves both kinds.
        MessagePtr back(ZxDdeMessage::create(m->typeCode(), Mirror(m->form())));
        // This and the next check are ASSERTs because the fields are examined afterwards: without
        // an object, or after a failed decode, there is nothing sound to compare.
        ASSERT_NE(back, nullptr) << v.what;
        ASSERT_TRUE(DecodeExactly(*back, expected)) << v.what;
        // The expectations inside check() do not name the vector; the trace adds the name to their
        // failures until this pass of the loop ends.
        SCOPED_TRACE(v.what);
        v.check(*back);
    }
    // Every code of the service has its vectors.
    for (int32_t code :
         {0,   1,   2,   3,   4,    256,  257,  258,  259,  512,  513,  514,  768,  769,  770,
          771, 772, 773, 774, 1024, 1025, 1280, 1281, 1282, 1536, 1792, 2048, 2304, 2305, 2306})
        EXPECT_NE(std::find(codesSeen.begin(), codesSeen.end(), code), codesSeen.end()) << code;
}

TEST(ZxDdeMessageTest, TheFactoryKnowsTheCatalogueAndItsForms)
{
    struct Case
    {
        int32_t code;
        // True if the class keeps the form it is created with, and so has separate service and
        // client layouts.
        bool twoForms;
    };
    const Case cases[] = {{0, true},     {1, false},    {2, false},    {3, false},    {4, true},
                          {256, true},   {257, true},   {258, false},  {259, false},  {512, true},
                          {513, true},   {514, true},   {768, true},   {769, true},   {770, true},
                          {771, true},   {772, true},   {773, true},   {774, false},  {1024, false},
                          {1025, true},  {1280, false}, {1281, false}, {1282, false}, {1536, false},
                          {1792, false}, {2048, false}, {2304, false}, {2305, false}, {2306, false}};
    for (const Case& c : cases) {
        // The unique_ptr takes over the object that create() returns, so each pass of the loop
        // deletes both messages.
        MessagePtr service(ZxDdeMessage::create(c.code, ZxDdeMessage::kServiceForm));
        MessagePtr client(ZxDdeMessage::create(c.code, ZxDdeMessage::kClientForm));
        ASSERT_TRUE(service && client) << c.code;
        EXPECT_EQ(service->typeCode(), c.code);
        if (c.twoForms) {
            EXPECT_EQ(service->form(), ZxDdeMessage::kServiceForm) << c.code;
            EXPECT_EQ(client->form(), ZxDdeMessage::kClientForm) << c.code;
        } else {
            // A class of one form keeps it whatever it is asked for.
            EXPECT_EQ(service->form(), client->form()) << c.code;
        }
    }
    // Apart from -1 and 2560, these are the numbers directly after each run of known codes, such
    // as 5 after 4 and 260 after 259. A range check that is off by one would show up here. 2560 is
    // 10 * 256, the start of the next block of codes.
    for (int32_t code : {-1, 5, 260, 515, 775, 1026, 1283, 1537, 1793, 2049, 2307, 2560})
        EXPECT_EQ(ZxDdeMessage::create(code, ZxDdeMessage::kServiceForm), nullptr) << code;
}

TEST(ZxDdeMessageTest, EncodedSizeIsTheLengthWrittenAndEachEncodingIsANewBuffer)
{
    for (const Vector& v : Catalogue()) {
        MessagePtr m = v.make();
        uint32_t first = 0, second = 0;
        const uint8_t* a = m->encode(&first);
        // The first bytes are copied before the second encode(), so the comparison below does not
        // read through the first pointer any more.
        const std::string firstBytes(reinterpret_cast<const char*>(a), first);
        const uint8_t* b = m->encode(&second);
        // Only the addresses are compared here. An encode() that wrote again into the same buffer
        // would return the same pointer and fail.
        EXPECT_NE(a, b) << v.what;
        EXPECT_EQ(second, first) << v.what;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), second), firstBytes) << v.what;
        EXPECT_EQ(m->encodedSize(), second) << v.what;
        // Comes after the last use of b, whose bytes must not be read once the buffer has been
        // given up.
        m->freeBuffer();
    }
    // Empty messages of every code in both forms.
    for (int32_t code = 0; code < 2400; ++code) {
        // A class with one form simply runs twice with the same result. Numbers without a class
        // give a null pointer and are skipped.
        for (int32_t form : {ZxDdeMessage::kServiceForm, ZxDdeMessage::kClientForm}) {
            MessagePtr m(ZxDdeMessage::create(code, form));
            if (!m)
                continue;
            // The odd starting value exposes an encode() that leaves the length unset. With 0 it
            // would go unnoticed, since an empty client message can have the length 0.
            uint32_t length = 12345;
            m->encode(&length);
            EXPECT_EQ(m->encodedSize(), length) << code << " form " << form;
        }
    }
}

TEST(ZxDdeMessageTest, DecodingFailsOnAMissingSeparatorAndOnDataThatEndsEarly)
{
    struct Case
    {
        const char* what;
        int32_t code;
        const char* hex;
        bool decodes;
        // Service form unless stated otherwise, so the bytes of most cases are what a client
        // pokes. The places list names the client form because only the service's bytes contain
        // entries.
        int32_t form = ZxDdeMessage::kServiceForm;
    };
    // Most rows damage one spot of otherwise valid bytes, for example 3B in place of a 2C. The
    // StartGroup rows mark the exception: after the seats its data may end, and even a byte that
    // is not a separator does not make decoding fail.
    const Case cases[] = {
        {"';' where ',' belongs", 512, "02 00 68 69 3B 00 00 2C 05 00 00 00 2C 00 00 00 00", false},
        {"the last separator wrong", 512, "02 00 68 69 2C 00 00 2C 05 00 00 00 3B 00 00 00 00", false},
        {"a text longer than the data", 1, "09 00 61 62", false},
        {"a text of length 0 is empty", 1, "00 00", true},
        {"a StartGroup poke without its block", 770, "02 01 00 00 2C 04 00 54 6F 75 72 2C 06 00 00 00", true},
        {"a StartGroup poke with a stray byte after the seats", 770,
         "02 01 00 00 2C 04 00 54 6F 75 72 2C 06 00 00 00 3B", true},
        {"a places list without its empty entry", 4, "01 00 41 01 00 70 03 00 00 00 04 00 00 00", false,
         ZxDdeMessage::kClientForm},
        {"game slots without their ending record", 2305, "01 00 02 00 03 00 04 00 05 00", false},
        {"group ids without their 0", 1536, "06 03 00 00 2C 00 00 2C 06 00 00 00 2C 00 00 2C 07 00 00 00",
         false},
        {"no data at all", 2048, "", false},
    };
    for (const Case& c : cases) {
        MessagePtr m(ZxDdeMessage::create(c.code, c.form));
        ASSERT_NE(m, nullptr) << c.what;
        EXPECT_EQ(DecodeExactly(*m, Hex(c.hex)), c.decodes) << c.what;
    }

    // Every vector cut short fails (and reads nothing past the cut: the sanitizer build checks).
    for (const Vector& v : Catalogue()) {
        // This message is never encoded here; it only supplies the type code, the form and, for
        // StartGroup, the size of the picture.
        MessagePtr source = v.make();
        const std::string bytes = Hex(v.hex);
        // The full length is left out, since the whole vector must decode. Vectors with no bytes
        // make no pass at all.
        for (size_t n = 0; n < bytes.size(); ++n) {
            // A new message for each cut, because a failed decode leaves the fields it had already
            // read.
            MessagePtr m(ZxDdeMessage::create(source->typeCode(), Mirror(source->form())));
            bool decodes = DecodeExactly(*m, bytes.substr(0, n));
            // A StartGroup poke may end before its optional separator and block.
            bool mayEndThere = source->typeCode() == kZxDdeStartGroup &&
                               source->form() == ZxDdeMessage::kClientForm &&
                               n == bytes.size() - 3 - Text(As<ZxStartGroupMsg>(*source).m_picture).size();
            // The one allowed cut is directly after the seats. With the picture "GIF" the poke has
            // 22 bytes, and 22 - 3 - 3 = 16 leaves off the separator, the length and the picture.
            // A cut to 17 keeps the separator and must fail, as the block it announces is missing.
            EXPECT_EQ(decodes, mayEndThere) << v.what << " cut to " << n;
        }
    }
}

TEST(ZxDdeMessageTest, AFailedDecodeKeepsTheFieldsReadBeforeIt)
{
    ZxSayMsg say(ZxDdeMessage::kServiceForm);
    // A value the bytes do not contain, so that an overwritten field can be told from an untouched
    // one.
    say.m_targetId = 77;
    // The last separator is 3B, and the number after it is 9. Had decoding gone on regardless, the
    // target id would be 9 and not 77.
    EXPECT_FALSE(DecodeExactly(say, Hex("02 00 68 69 2C 00 00 2C 05 00 00 00 3B 09 00 00 00")));
    EXPECT_EQ(Text(say.m_text), "hi");
    EXPECT_EQ(say.m_targetKind, 5u);
    EXPECT_EQ(say.m_targetId, 77u); // after the missing separator: untouched
}

TEST(ZxDdeMessageTest, APokedTextEndsAtItsFirstZeroByteWhileBlocksKeepTheirs)
{
    ZxSayMsg say(ZxDdeMessage::kServiceForm);
    // The text has length 5 with a zero as its second byte. All five bytes must be consumed
    // although only "h" is kept; otherwise the reader would look for the separator in the middle
    // of the text.
    ASSERT_TRUE(
        DecodeExactly(say, Hex("05 00 68 00 69 69 69 2C 03 00 00 01 00 2C 01 00 00 00 2C 00 00 00 00")));
    EXPECT_EQ(Text(say.m_text), "h");
    EXPECT_EQ(Text(say.m_data), std::string("\0\x01\0", 3));
}

TEST(ZxDdeMessageTest, ListsEndWithTheirTerminatorOnce)
{
    // 600 places: all of them and the empty end entry (the cap of 500 is the owner's).
    ZxDdeRecordList<ZxPlaceEntry> places;
    for (int i = 0; i < 600; ++i) {
        ZxPlaceEntry e;
        // Each entry gets a name, so none of them looks like the empty end entry, not even the
        // first, whose member count is 0.
        e.name.assign(("p" + std::to_string(i)).c_str());
        e.memberCount = uint32_t(i);
        places.append(e);
    }
    ZxQueryPlacesMsg big(places);
    // The end entry is already in the list after construction, before anything is encoded: 600 +
    // 1.
    EXPECT_EQ(big.m_entries.count(), 601u);
    const std::string bytes = Encoding(big);
    EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string(12, '\0'));
    ZxQueryPlacesMsg back(ZxDdeMessage::kClientForm);
    ASSERT_TRUE(DecodeExactly(back, bytes));
    // Reading drops the end entry again, so the count returns to 600 and last() is the real place
    // 599.
    EXPECT_EQ(back.m_entries.count(), 600u);
    EXPECT_EQ(back.m_entries.last()->memberCount, 599u);
    // A list that already ends with the empty entry gets no second one.
    ZxQueryPlacesMsg ended(back.m_entries.count() ? ZxDdeRecordList<ZxPlaceEntry>{ZxPlaceEntry()}
                                                  : ZxDdeRecordList<ZxPlaceEntry>());
    // The condition above holds, as 600 entries were read, so the list consists of one empty
    // entry. 12 bytes mean it was taken as the end; a second one would make 24.
    EXPECT_EQ(Encoding(ended), std::string(12, '\0'));

    // Group ids: the 0 is added once, and written even when the list was filled without it.
    ZxGroupInfoMsg info;
    // The ids already end in 0 here, so setMemberIds must leave the list at two entries and not
    // three.
    info.setMemberIds({5, 0});
    EXPECT_EQ(info.m_memberIds.count(), 2u);
    // code, separator, empty name, separator, seats, separator, empty picture, separator: 16 bytes
    EXPECT_EQ(Encoding(info).substr(16), Hex("05 00 00 00 00 00 00 00"));
    info.m_memberIds.clear();
    // Appending directly bypasses setMemberIds, so the list really lacks its 0. The same bytes as
    // before are expected, which means encoding supplies it.
    info.m_memberIds.append(5);
    EXPECT_EQ(Encoding(info).substr(16), Hex("05 00 00 00 00 00 00 00"));

    // Game slots: an ending record is written when the list lacks one.
    ZxGameSlotsMsg slots;
    slots.m_slots.append(ZxGameSlot{{1, 2, 3, 4, 5}});
    // The single record ends in 5 and cannot serve as the ending one, so a record of five zeros
    // follows: 10 bytes of data and 10 of ending.
    EXPECT_EQ(Encoding(slots), Hex("01 00 02 00 03 00 04 00 05 00 | 00 00 00 00 00 00 00 00 00 00"));
}

TEST(ZxDdeMessageTest, LongTextsAreCutBetweenCharactersAndLongBlocksWrittenEmpty)
{
    std::string text;
    // The loop stops at exactly 70000 bytes, 35000 characters, which is more than a 16-bit length
    // can express.
    while (text.size() < 70000)
        text += "\xC3\xA9"; // two bytes each: 65535 would split one
    const std::string block(70000, 'b');
    ZxSayMsg say(5, "Al", text.c_str(), block.data(), uint32_t(block.size()), 1, 0);
    const std::string bytes = Encoding(say);
    EXPECT_EQ(say.encodedSize(), bytes.size());
    // sender and separator, name and separator, then the text cut to 65534 bytes.
    ASSERT_GT(bytes.size(), 12u);
    // The text's length stands at offset 10, after 4 + 1 bytes for the sender and 2 + 2 + 1 for
    // the name. FE FF is 0xFFFE = 65534, the largest even number that fits, so the cut falls
    // between two characters.
    EXPECT_EQ(bytes.substr(10, 2), Hex("FE FF"));
    // The parts are the offset of the text, its length field, its bytes and the separator: 10 + 2
    // + 65534 + 1 = 65547.
    const size_t blockAt = 10 + 2 + 65534 + 1;
    EXPECT_EQ(bytes.substr(blockAt, 3), Hex("00 00 2C")); // the block: empty
    // After the empty block and its separator come the target kind, a separator and the target id:
    // 65547 + 3 + 4 + 1 + 4 = 65559. The fields behind an oversized block are still written.
    EXPECT_EQ(bytes.size(), blockAt + 3 + 4 + 1 + 4);

    ZxSayMsg back(ZxDdeMessage::kClientForm);
    ASSERT_TRUE(DecodeExactly(back, bytes));
    // The reader gets 32767 whole characters. The block, in contrast, is not shortened but lost
    // entirely, as the next check shows.
    EXPECT_EQ(Text(back.m_text), text.substr(0, 65534));
    EXPECT_EQ(back.m_data.length(), 0u);

    // A block of exactly 65535 bytes is kept.
    ZxSetPresenceFaceMsg face(7, block.data(), 65535);
    // The sum is the member id, a separator, the length field and the block. 65535 is the largest
    // 16-bit length, so this is the boundary at which a block is still written in full.
    EXPECT_EQ(face.encodedSize(), 4u + 1 + 2 + 65535);
}

} // namespace

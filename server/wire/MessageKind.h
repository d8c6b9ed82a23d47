#pragma once
// The message kinds (the u16 type at the head of every message) the server reads or
// writes. Every comparison and every message the server builds takes its kind from this table.

#include <cstdint>

namespace zxserver {

struct MessageKind
{
    static constexpr uint16_t Hello = 0;
    static constexpr uint16_t OpenChannel = 1;
    static constexpr uint16_t Channel = 2;
    static constexpr uint16_t Error = 3;
    static constexpr uint16_t Type4 = 4;
    static constexpr uint16_t Whisper = 5;
    static constexpr uint16_t Failed = 6; // a whisper or a numbered request the server refused
    static constexpr uint16_t Broadcast = 7;
    static constexpr uint16_t MemberSearch = 10; // a numbered request and its answer
    static constexpr uint16_t PlaceEnter = 11;
    static constexpr uint16_t PlaceEntered = 12;
    static constexpr uint16_t PlaceEnteredAnswer = 13; // the member's own info, after PlaceEntered
    static constexpr uint16_t PlaceLeave = 14;
    static constexpr uint16_t PlaceOp = 15;
    static constexpr uint16_t Warning = 16;
    static constexpr uint16_t Block = 17; // kind 0: the binding of a member ends; 1, 2: chat, picture barred
    static constexpr uint16_t Picture = 19;     // a member's face asked for and given
    static constexpr uint16_t Description = 21; // an element described on request
    static constexpr uint16_t Url = 23;         // a member's page: id, address, title
    static constexpr uint16_t Places = 24;
    static constexpr uint16_t PlacesPaged = 25;
    static constexpr uint16_t ServiceAdded = 26;   // a service record the server now offers
    static constexpr uint16_t ServiceRemoved = 27; // the id of a record it withdraws
    static constexpr uint16_t ServiceRequest = 28;
    static constexpr uint16_t ServiceReply = 29;
    static constexpr uint16_t ServiceFailed = 30;
    static constexpr uint16_t Ack = 33;
    static constexpr uint16_t ServerNotice = 35; // a text for every place of the session

    // Kinds 2 and 4 carry no flag byte after the type.
    static constexpr bool hasFlags(uint16_t kind) { return kind != Channel && kind != Type4; }
};

// The kind byte of a hello: a resume takes a session up again by its key; any other kind opens
// a new session.
constexpr uint8_t kHelloResume = 5;

} // namespace zxserver

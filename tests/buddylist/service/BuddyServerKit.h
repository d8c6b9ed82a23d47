/*
 * Runs the front end's API against a server in the same process and turns its callbacks into text
 * that tests can compare. The callbacks append to one static list, in order of arrival, and
 * EventsOf picks a slot's entries out of it. A test calls StartServer first, which points the API
 * at the server's port, then Open and SignOn, or it puts a link of its own on top. Answers come in
 * while messages are pumped, so a test waits with Until before it looks at them. TearDown closes
 * the connections while the server still runs.
 */
#pragma once
// kesto's road to the server, headless, against the in-process test server: the front end's one
// session is started and closed around each test, and every event it raises is kept by a
// recording callback table.

#include "buddylist/service/ZxApi.h"
#include "buddylist/service/ZxApiCallbackSession.h"
#include "lib/tmbl/TmblSockManager.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "testing/server/TestServer.h"
#include "testing/server/place/PlaceServer.h"
#include "tests/platform/net/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace buddytest {

// One event the front end raised: its slot and its values as text.
struct Event
{
    // The number is set by the recorder that adds the event, such as 28 for a message or 33 for
    // service data, and EventsOf selects by it.
    int slot;
    std::string values;
};

// The events of the current test (plain callbacks cannot carry a fixture).
inline std::vector<Event>& Events()
{
    // The list is made at the first call and is the same one in every source file that includes
    // this header, so it has to be cleared between tests.
    static std::vector<Event> events;
    return events;
}

// Bytes are written as two lower-case digits with a blank between them: {0x0a, 0xff} gives "0a
// ff". With length 0 the result is empty and data is not read, so it may be null.
inline std::string Hex(const uint8_t* data, uint32_t length)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint32_t i = 0; i < length; ++i) {
        if (i)
            out += ' ';
        // The high half comes first: 0xa1 gives digit 10, "a", and then digit 1.
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Records the ten events the service link uses.
inline void RecordEvents()
{
    zxApiSetConnectionLost([](const char* s, uint32_t r) {
        Events().push_back({1, std::string(s) + " " + std::to_string(r)});
    });
    zxApiSetDisconnected([](const char* s, uint32_t r, uint32_t d) {
        Events().push_back({4, std::string(s) + " " + std::to_string(r) + " " + std::to_string(d)});
    });
    // The data stands in brackets after the text, so an empty block still shows as "[]" and cannot
    // be mistaken for a part of the text.
    zxApiSetMessage([](uint32_t id, const char* name, uint32_t type, uint32_t target, uint16_t kind,
                       const char* text, const uint8_t* data, uint32_t length) {
        Events().push_back({28, std::to_string(id) + " " + name + " " + std::to_string(type) + " " +
                                    std::to_string(target) + " " + std::to_string(kind) + " " + text + " [" +
                                    Hex(data, length) + "]"});
    });
    zxApiSetRequestDone([](uint32_t n, uint32_t r) {
        Events().push_back({29, std::to_string(n) + " " + std::to_string(r)});
    });
    zxApiSetServiceUp([](uint32_t h, uint32_t n) {
        Events().push_back({30, std::to_string(h) + " " + std::to_string(n)});
    });
    zxApiSetServiceDown([](uint32_t h, uint32_t n) {
        Events().push_back({31, std::to_string(h) + " " + std::to_string(n)});
    });
    zxApiSetServiceData([](uint32_t h, uint32_t n, uint16_t code, const char* text, const uint8_t* data,
                           uint32_t length, uint32_t extra) {
        Events().push_back({33, std::to_string(h) + " " + std::to_string(n) + " " + std::to_string(code) +
                                    " " + text + " [" + Hex(data, length) + "] " + std::to_string(extra)});
    });
    zxApiSetNotice([](const char* text) { Events().push_back({34, text}); });
    // Of the entry, just the count, index, tag and name are kept; a test that needs the member's
    // number has to get it elsewhere.
    zxApiSetLocateResult([](const zxapi::LocateEntry& e) {
        Events().push_back({38, std::to_string(e.count) + " " + std::to_string(e.index) + " " +
                                    std::to_string(e.tag) + " " + e.name});
    });
    // Bars part the texts and the blocks, and a block's numbers follow its bytes: a first block of
    // a1 with the values 4 to 8 gives "a1 4 5 6 7 8". An empty block leaves a blank right after
    // its bar.
    zxApiSetBroadcast([](const zxapi::BroadcastItems& b) {
        std::string v =
            std::string(b.texts[0]) + "|" + b.texts[1] + "|" + b.texts[2] + "|" + Hex(b.block1, b.length1);
        for (uint16_t n : b.values1)
            v += " " + std::to_string(n);
        v += "|" + Hex(b.block2, b.length2);
        for (uint16_t n : b.values2)
            v += " " + std::to_string(n);
        v += "|" + Hex(b.block3, b.length3);
        Events().push_back({25, v});
    });
}

// Records the events of the place tree, which the program itself does not register.
inline void RecordTreeEvents()
{
    // These slots do not overlap with those of RecordEvents, so a test can call both and tell the
    // events apart.
    zxApiSetMemberInGroup(
        [](uint32_t id, const char* name, uint16_t x, uint16_t y, uint32_t g, const char* gn) {
            Events().push_back({9, std::to_string(id) + " " + name + " " + std::to_string(x) + " " +
                                       std::to_string(y) + " " + std::to_string(g) + " " + gn});
        });
    zxApiSetMemberLeftGroup([](uint32_t id, const char* name, uint32_t g, const char* gn) {
        Events().push_back({10, std::to_string(id) + " " + name + " " + std::to_string(g) + " " + gn});
    });
    zxApiSetGroupJoined(
        [](uint32_t g, const char* name, uint32_t type, uint16_t value, uint16_t x, uint16_t y) {
            Events().push_back({13, std::to_string(g) + " " + name + " " + std::to_string(type) + " " +
                                        std::to_string(value) + " " + std::to_string(x) + " " +
                                        std::to_string(y)});
        });
    zxApiSetOwnPointer([](uint32_t id, uint16_t x, uint16_t y) {
        Events().push_back({15, std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y)});
    });
    zxApiSetElementAddedAt([](uint32_t id, const char* name, uint32_t type, uint16_t x, uint16_t y) {
        Events().push_back({18, std::to_string(id) + " " + name + " " + std::to_string(type) + " " +
                                    std::to_string(x) + " " + std::to_string(y)});
    });
    zxApiSetElementLeft([](uint32_t id, const char* name, uint32_t type) {
        Events().push_back({20, std::to_string(id) + " " + name + " " + std::to_string(type)});
    });
    zxApiSetElementMoved([](uint32_t id, uint32_t type, uint16_t x, uint16_t y) {
        Events().push_back({23, std::to_string(id) + " " + std::to_string(type) + " " + std::to_string(x) +
                                    " " + std::to_string(y)});
    });
    zxApiSetOwnLink([](uint32_t id, const char* name) {
        Events().push_back({24, std::to_string(id) + " " + name});
    });
    zxApiSetMemberLinked([](uint32_t id, uint32_t other) {
        Events().push_back({26, std::to_string(id) + " " + std::to_string(other)});
    });
    zxApiSetMemberUnlinked([](uint32_t id) { Events().push_back({27, std::to_string(id)}); });
    // Depth and counter are signed, so a value of -1 is recorded as "-1".
    zxApiSetListingEntry([](uint32_t id, const char* name, uint32_t type, int32_t depth, int32_t counter) {
        Events().push_back({35, std::to_string(id) + " " + name + " " + std::to_string(type) + " " +
                                    std::to_string(depth) + " " + std::to_string(counter)});
    });
    zxApiSetListStart([](uint32_t a, uint32_t b) {
        Events().push_back({37, std::to_string(a) + " " + std::to_string(b)});
    });
    zxApiSetListEntry([](uint32_t tag, uint32_t index, uint32_t id, const char* name) {
        Events().push_back(
            {36, std::to_string(tag) + " " + std::to_string(index) + " " + std::to_string(id) + " " + name});
    });
}

// The result is a copy in order of arrival, unaffected by later events or by a clear. A slot
// without events gives an empty list.
inline std::vector<std::string> EventsOf(int slot)
{
    std::vector<std::string> out;
    for (const Event& e : Events())
        if (e.slot == slot)
            out.push_back(e.values);
    return out;
}

// A derived fixture calls this SetUp before its own steps and this TearDown after them, so that
// its objects are gone before the API is closed and the server stops.
class BuddyServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Events().clear();
        pump = std::make_unique<MessagePump>();
    }

    void TearDown() override
    {
        zxApiCloseAll();
        TmblSockManager::instance().reset();
        // Tests that raise events by hand never start a server, so there may be none to stop.
        if (server)
            server->stop();
        // The place model was made on the server and therefore goes before it.
        places.reset();
        server.reset();
        pump.reset();
        // StartServer pointed the API at the port of a server that is gone by now.
        zxApiUseDirect();
        // Clearing comes last, so that anything recorded during the closing goes too.
        Events().clear();
    }

    // The server, with the place model unless bare (then nothing answers a sign-on).
    void StartServer(zxserver::ServerConfig config = {}, bool bare = false)
    {
        // The old model goes first, because it was made on the server that the next line replaces.
        places.reset();
        server = std::make_unique<zxtest::TestServer>(std::move(config));
        // A failed start leaves this function here, with no place model made and the API's port
        // unchanged.
        ASSERT_TRUE(server->start());
        if (!bare)
            places = std::make_unique<zxtest::PlaceServer>(*server);
        zxApiUsePort(server->port());
    }

    // Started, one place open, the events recorded.
    void Open()
    {
        ASSERT_EQ(zxApiInit(0), 0u);
        // The recorders are set before the place is opened, so that events raised from then on are
        // kept.
        RecordEvents();
        ASSERT_EQ(zxApiOpen("", "", "", nullptr, 0, nullptr), 0u);
    }

    // The password is the same for everyone. The number starts at 0, so the caller's id holds 0
    // when the sign-on gives none.
    uint32_t SignOn(const std::string& member, const std::string& server_ = "127.0.0.1",
                    uint32_t* id = nullptr)
    {
        uint32_t own = 0;
        uint32_t r = zxApiSignOn(server_, member, "secret", 0x102, 2, 0, 0, &own);
        if (id)
            *id = own;
        return r;
    }

    // The guard is an upper limit for a condition that never comes true, not a pause.
    bool Until(const std::function<bool()>& pred, int guardMs = 20000) { return pump->until(pred, guardMs); }

    ZxApiCallbackSession& Session() { return ZxApiCallbackSession::Instance(); }

    // Members are destroyed from the last to the first, so even without TearDown the model goes
    // before its server.
    std::unique_ptr<MessagePump> pump;
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
};

} // namespace buddytest

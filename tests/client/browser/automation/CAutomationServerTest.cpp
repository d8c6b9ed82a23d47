// The lines another program has the client say, against the test server: each target kind
// reaches the server as the place operation or the whisper the library builds, or nothing goes.

#include "client/browser/messages/ZxChatMsgs.h"
#include "server/wire/HexText.h"
#include "tests/client/browser/automation/AutomationTestRig.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using automationtest::AutomationRig;
using zxserver::ModelLocator;

class AutomationServerTest : public coretest::CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        StartServer(zxserver::ServerConfig());
        auto model = [this] { return places->model(); };
        model()->definePlace("room.htm", 20);
        ann = model()->addMember("room.htm", 0, "ann");
        tour = model()->addGroup("room.htm", 0, 0x201, "tour", 4, 0x05, ModelLocator::pair(300, 400));
        uint32_t guide = model()->addMember("room.htm", tour, "guide", ModelLocator::number(1));
        model()->setOwner("room.htm", tour, guide);
        app->SetStoredNickname("Rolf");
        app->GetSettings().AutoLanding = 1;
        fakes.defaultPosition = ZxLocator::ofPair(100, 100);
        rig = std::make_unique<AutomationRig>(*app, fakes);
        rig->site.statusState = 1;
    }

    void TearDown() override
    {
        rig.reset();
        CoreServerTest::TearDown();
    }

    // Whether a frame the client sent, on any connection, holds these bytes.
    bool Sent(const std::string& bytes) const
    {
        const std::string wanted = zxserver::hexText(zxserver::hexBytes(bytes));
        for (int connection = 1; connection <= server->connections(); ++connection)
            for (const std::string& frame : server->frames(connection))
                if (zxserver::hexText(frame).find(wanted) != std::string::npos)
                    return true;
        return false;
    }

    std::unique_ptr<AutomationRig> rig;
    uint32_t ann = 0;
    uint32_t tour = 0;
};

std::string Hex32(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

TEST_F(AutomationServerTest, EachTargetKindSaysTheLineWhereItBelongs)
{
    ASSERT_TRUE(ConnectAndSignOn());
    Place().navigate("room.htm", "");
    ASSERT_TRUE(Until([&] {
        ZxMember* me = Place().myself();
        return me && me->connected() && me->parent() == Place().list0();
    }));
    const uint32_t place = Place().id();
    const uint32_t room = Place().list0()->id();
    const uint32_t myId = Place().myself()->id();
    struct Case
    {
        const char* what;
        bool send;
        uint32_t kind;
        uint32_t targetId;
        const char* text;
        // The bytes that reach the server: a say operation (target u32, line kind u16, text, data
        // blob), or a whisper (own id, text, data blob, target u32); empty when nothing goes.
        std::string bytes;
    };
    const Case cases[] = {
        {"say to the place", false, 1, 0, "s1", Hex32(place) + "0005 0002 's1' 00000000"},
        {"say to the room", false, 2, 0, "s2", Hex32(room) + "0005 0002 's2' 00000000"},
        {"say to the group while in none", false, 3, 0, "s3", ""},
        {"say to an id that is no member: a whisper", false, 4, 999, "s4",
         Hex32(myId) + "0002 's4' 00000000" + Hex32(999)},
        {"say with a kind of no target", false, 7, ann, "s5", ""},
        {"send to a member by id", true, 0xFFFFFFFF, ann, "s6", Hex32(ann) + "0009 0002 's6' 00000000"},
        {"send to a group that does not hold the local user", true, 0xFFFFFFFF, tour, "s7", ""},
        {"send to the group while in none", true, 3, 0, "s8", ""},
        {"send to a member with kind 4", true, 4, ann, "s9", Hex32(ann) + "0009 0002 's9' 00000000"},
    };
    for (const Case& c : cases) {
        ZxDdeMessage* m;
        if (c.send) {
            m = new ZxSendMsg(c.text, "", 0, c.kind, 9, c.targetId);
        } else {
            auto* say = new ZxSayMsg(ZxDdeMessage::kServiceForm);
            say->m_text.assign(c.text);
            say->m_targetKind = c.kind;
            say->m_targetId = c.targetId;
            m = say;
        }
        rig->owner->RunGameMessage(m);
        // Lines go out in order: what is awaited here also brings out whatever went before.
        if (!c.bytes.empty()) {
            EXPECT_TRUE(Until([&] { return Sent(c.bytes); })) << c.what;
        }
    }
    // The last case went out after every line before it: those that were not to go never did.
    for (const Case& c : cases) {
        if (c.bytes.empty()) {
            EXPECT_FALSE(Sent(std::string("0002 '") + c.text + "'")) << c.what;
        }
    }
}

} // namespace

// kesto's road into the real chat client: kivrooms runs as the first screen's kit runs it (in this
// process, on the test server), and a member program stands in another place's room. The room
// handed to kivrooms's running window, and the same address as kivrooms's command line, each take
// kivrooms's member into that room by the server's records.

#include "buddylist/im/ChatClientRoad.h"

#include "platform/base/Clock.h"
#include "platform/base/SuitePrograms.h"
#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace firstscreen;

// A place of its own on the same server, which nobody defined: the server opens its room.
constexpr const char* kLoungePage = "lounge & friends.htm";

class ChatClientRoadEndToEndTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (lena.Running()) {
            EXPECT_EQ(lena.Stop(), 0) << lena.Output();
        }
        if (program) {
            EXPECT_EQ(program->Stop(), "");
        }
        program.reset();
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
    }

    FirstScreenOptions Options()
    {
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = 0;
        return options;
    }
    std::string Lounge() const { return "http://" + scenario->Options().address + "/" + kLoungePage; }
    // Lena, the member program, standing in the lounge's room by the server's records.
    std::string StartLena()
    {
        MemberSettings settings;
        settings.address = scenario->Options().address;
        settings.port = scenario->Server().Port();
        settings.nickname = "Lena";
        settings.place = Lounge();
        if (!lena.Start(settings, folder.path() + "/lena.out"))
            return "Lena did not start";
        if (!Until([&] { return PlaceOf("Lena") == Lounge(); }))
            return "Lena is not in the lounge; she said:\n" + lena.Output();
        return {};
    }
    std::string PlaceOf(const std::string& nickname) { return scenario->Server().Model()->placeOf(nickname); }
    // Waits for pred, the chat client's messages taken meanwhile when it runs.
    bool Until(const std::function<bool()>& pred)
    {
        if (program)
            return program->PumpUntil(pred);
        if (kitProgram)
            return scenario->Until(pred);
        const uint64_t deadline =
            win::clock::NowMs() + static_cast<uint64_t>(win::test::Scaled(std::chrono::seconds(30)).count());
        while (!pred()) {
            if (win::clock::NowMs() > deadline)
                return false;
            win::Sleep(20);
        }
        return true;
    }

    win::test::TempFolder folder{"chatroad"};
    std::unique_ptr<FirstScreenScenario> scenario;
    // The kit's own run of kivrooms, or the test's.
    bool kitProgram = false;
    std::unique_ptr<InProcessProgram> program;
    MemberProcess lena;
};

TEST_F(ChatClientRoadEndToEndTest, TheRoomHandedToTheRunningChatClientTakesItsMemberThere)
{
    scenario = std::make_unique<FirstScreenScenario>(Options());
    ASSERT_EQ(scenario->Start(), "");
    kitProgram = true;
    ASSERT_EQ(scenario->WaitForRoom(), "");
    ASSERT_EQ(StartLena(), "");
    const std::string runner = scenario->Options().nickname;
    ASSERT_EQ(PlaceOf(runner), scenario->Options().StartPlace());

    // The road waits for the chat window to take the room, which it does on this thread.
    SuitePrograms nothingBesideUs;
    nothingBesideUs.SetFolder(folder.path() + "/none");
    std::atomic<bool> done{false};
    std::optional<chatclient::RoadResult> result;
    std::thread kesto([&] {
        result = chatclient::GoToRoom(1, PlaceOf("Lena"), nullptr, nothingBesideUs);
        done = true;
    });
    const bool returned = Until([&] { return done.load(); });
    kesto.join();
    ASSERT_TRUE(returned);
    EXPECT_EQ(result, chatclient::RoadResult::HandedOver);
    EXPECT_TRUE(Until([&] { return PlaceOf(runner) == Lounge(); }))
        << "the member stands in " << PlaceOf(runner);
}

TEST_F(ChatClientRoadEndToEndTest, TheRoomAsTheChatClientsCommandLineTakesItsMemberThere)
{
    scenario = std::make_unique<FirstScreenScenario>(Options());
    ASSERT_EQ(scenario->StartServerAndHome(), "");
    ASSERT_EQ(StartLena(), "");
    // What the road starts kivrooms with when none runs.
    ProgramSettings settings;
    settings.home = scenario->Home();
    settings.runtime = scenario->Runtime();
    settings.arguments = {chatclient::RoomAddress(1, PlaceOf("Lena"))};
    program = std::make_unique<InProcessProgram>(settings);
    ASSERT_EQ(program->Start(), "");
    const std::string runner = scenario->Options().nickname;
    EXPECT_TRUE(Until([&] { return PlaceOf(runner) == Lounge(); }))
        << "the member stands in " << PlaceOf(runner);
}

} // namespace

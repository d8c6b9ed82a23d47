// The five-dice plug-in in the running program, headless, against the test server with its game
// service: PEXM, registered in the run home, opened at a table through the Game List and Game
// Details dialogs on the null audio devices; a member program in game mode joins at seat 2, asks
// for the state with the version word and gets the current form of it; the table's music file
// lives in the process's private folder while the table is open; the service keeps the table's
// record byte for byte.

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "games/dice/plugin/PexmGame.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/PrivateTempFile.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Dialogs.h"
#include "platform/media/NullAudio.h"
#include "testing/dice/DiceWire.h"
#include "testing/server/HexText.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/firstscreen/FirstScreenKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace dicerun {
namespace {

using namespace firstscreen;

// A word of the game service's records, most significant byte first.
std::string Word(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The music files in the private folder of the run home.
std::vector<std::string> MusicFiles()
{
    std::vector<std::string> found;
    const std::string folder = win::files::PrivateTempFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.path().filename() == "btl.rmi")
            found.push_back(entry.path().string());
    return found;
}

class DiceEndToEndTest : public testing::Test
{
protected:
    void SetUp() override { win::media::UseNullAudio(); }
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        gamer.Stop();
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
        win::media::UseDefaultAudio();
    }

    bool GamerSaid(const std::string& text)
    {
        return scenario->Until([&] { return gamer.Output().find(text) != std::string::npos; });
    }
    // The five-dice messages the member received from a sender, in order.
    std::vector<dicewire::Heard> HeardFrom(uint32_t sender)
    {
        std::vector<dicewire::Heard> heard;
        std::istringstream lines(gamer.Output());
        const std::string prefix = "game line from " + std::to_string(sender) + " kind ";
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(prefix);
            if (at == std::string::npos)
                continue;
            line.erase(0, at);
            const size_t to = line.find(" to ");
            const size_t hex = to == std::string::npos ? to : line.find(' ', to + 4);
            if (hex == std::string::npos)
                continue;
            if (const auto message = dicewire::Read(zxtest::hexBytes(line.substr(hex + 1))))
                heard.push_back(*message);
        }
        return heard;
    }
    std::string Described()
    {
        std::string all;
        for (const zxtest::GameServiceRequest& r : Service())
            all += std::to_string(r.kind) + " '" + r.text + "' " + zxtest::hexText(r.data) + "\n";
        return all;
    }
    std::vector<zxtest::GameServiceRequest> Service()
    {
        return scenario->Server().Model()->gameServiceRequests();
    }
    // A request of the kind with the data; after the open, the data follows the table's record id.
    bool ServiceHas(uint16_t kind, const std::string& data)
    {
        return scenario->Until([&] {
            for (const zxtest::GameServiceRequest& r : Service()) {
                const std::string record = kind == zxtest::GameService::kOpen ? "" : RecordId();
                if (r.kind == kind && r.data == record + data)
                    return true;
            }
            return false;
        });
    }
    // The record id the service gave the table, as the requests after the open carry it.
    std::string RecordId()
    {
        for (const zxtest::GameServiceRequest& r : Service()) {
            if (r.kind != zxtest::GameService::kOpen && r.data.size() >= 4)
                return r.data.substr(0, 4);
        }
        return "";
    }

    win::test::TempFolder folder{"zxdicerun"};
    std::unique_ptr<FirstScreenScenario> scenario;
    MemberProcess gamer;
};

TEST_F(DiceEndToEndTest, AMemberJoinsTheTableGetsTheStateAndTheServiceKeepsTheRecord)
{
    FirstScreenOptions options;
    options.folder = folder.path();
    options.memberCount = 0;
    options.gameService = true;
    scenario = std::make_unique<FirstScreenScenario>(options);
    ASSERT_EQ(scenario->Start(), "");
    ASSERT_EQ(scenario->WaitForRoom(), "");
    ASSERT_EQ(win::com::RegisterServerModule(pexm::kModuleName, false), win::S_OK);

    std::vector<std::string> dialogs;
    win::SetDialogScript([&](const win::DialogShown& shown) {
        dialogs.push_back(shown.caption);
        if (shown.caption == "Game Details")
            shown.setText(764, "2");
        shown.click(win::IDOK);
    });
    CRarozedApp& app = scenario->Program().App();
    app.StartGame();
    ZxMember* me = app.GetMyself();
    ASSERT_TRUE(scenario->Until([&] { return me->parentIsGroup(); }));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Game List", "Game Details"}));
    const uint32_t table = me->parent()->id();
    const uint32_t leader = me->id();

    // The table opened: the service's record begins with the game and its build.
    ASSERT_TRUE(ServiceHas(zxtest::GameService::kOpen, Word(33002) + Word(21))) << Described();
    EXPECT_EQ(Service().front().kind, zxtest::GameService::kOpen);
    EXPECT_EQ(Service().front().text, options.StartPlace());
    ASSERT_TRUE(scenario->Until([] { return MusicFiles().size() == 1; }));

    MemberSettings settings;
    settings.address = options.address;
    settings.port = scenario->Server().Port();
    settings.nickname = "Gamer";
    settings.place = options.StartPlace();
    settings.x = 2000;
    settings.y = 2000;
    settings.game = true;
    ASSERT_TRUE(gamer.Start(settings, folder.path() + "/gamer.out"));
    ASSERT_TRUE(GamerSaid("entered ")) << gamer.Output();
    ASSERT_TRUE(gamer.Step("join " + std::to_string(table) + " 2"));

    // The state request with the version word: the current 324-byte state, the member a player.
    ASSERT_TRUE(gamer.Step("send " + std::to_string(leader) + " 0 " + zxtest::hexText(dicewire::Message(1009, {1}))));
    const auto state = [&]() -> std::optional<dicewire::Heard> {
        for (const dicewire::Heard& h : HeardFrom(leader)) {
            if (h.type == 1010)
                return h;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(scenario->Until([&] { return state().has_value(); })) << gamer.Output();
    ASSERT_EQ(state()->words.size(), 81u);
    EXPECT_EQ(state()->words[0], 0); // the leader at seat 0 has the turn
    EXPECT_EQ(state()->words[1], 1); // the receiver plays
    EXPECT_EQ(state()->words[2], 1); // game number
    // Admitted as a player: the service hears of it at seat number 2, by nickname.
    ASSERT_TRUE(ServiceHas(zxtest::GameService::kMemberJoined, Word(2))) << Described();
    for (const zxtest::GameServiceRequest& r : Service()) {
        if (r.kind == zxtest::GameService::kMemberJoined) {
            EXPECT_EQ(r.text, "Gamer");
        }
    }

    // The member leaves, then the table closes: session ends 2 and 1, and the music goes.
    ASSERT_TRUE(gamer.Step("leave"));
    ASSERT_TRUE(ServiceHas(zxtest::GameService::kSessionEnd, Word(2)));
    ASSERT_EQ(me->requestMove(app.GetPlace()->list0()->id(), ZxLocator::ofPair(5000, 7500), 1), 0u);
    ASSERT_TRUE(ServiceHas(zxtest::GameService::kSessionEnd, Word(1)));
    EXPECT_TRUE(scenario->Until([] { return MusicFiles().empty(); }));
}

} // namespace
} // namespace dicerun

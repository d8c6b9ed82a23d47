// The five-dice plug-in PEXM.so from bin/plugins: its registration in the home's games key and
// the game details a real game host reads from its resources.
#include "client/core/games/CGameDetails.h"
#include "client/core/games/CGameHost.h"
#include "client/core/games/GameRegistry.h"
#include "client/core/games/IGameHostOwner.h"
#include "games/dice/plugin/PexmIds.h"
#include "platform/com/Registration.h"
#include "platform/com/ServerModule.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace win;
using namespace pexm;

// The owner that CGameHost's constructor needs. Its callbacks do nothing or return false or 0, as
// the details test checks only what the host read.
class NoHost final : public IGameHostOwner
{
public:
    void CarryOutLeaveGroup() override {}
    void CarryOutSend(const std::string&, const std::string&, uint32_t, uint32_t) override {}
    void EnumGroupMembers(uint32_t, uint16_t) override {}
    bool GetMemberPresence(uint32_t, std::string&, std::string&, std::string&, std::string&) override
    {
        return false;
    }
    void AttachGameWindow(HWND) override {}
    int32_t DupAvatar(HWND, int32_t) override { return 0; }
    int32_t SetAvatarPos(int32_t, int16_t, int16_t, int16_t, int16_t) override { return 0; }
};

// GoogleTest builds a new fixture, and so a new m_home, for each test; each test therefore
// registers the module itself.
class PexmPluginTest : public ::testing::Test
{
protected:
    test::TempHome m_home{"zxpexm"};
};

TEST_F(PexmPluginTest, RegistersUnderTheGamesName)
{
    ASSERT_EQ(com::RegisterServerModule(kModuleName, false), S_OK);
    const std::optional<std::vector<GameEntry>> games = ListRegisteredGames();
    ASSERT_TRUE(games);
    // Stops the test here on an empty list, where front() below would be undefined.
    ASSERT_EQ(games->size(), 1u); // the test-only class has no entry
    EXPECT_EQ(games->front().name, kGameName);
    EXPECT_EQ(games->front().clsidText, GuidToString(CLSID_PexmCtrl));
    // The property page is looked up by its server path, as the games list holds just the control.
    EXPECT_TRUE(com::InprocServerPath(CLSID_PexmPropPage));
    ASSERT_EQ(com::RegisterServerModule(kModuleName, true), S_OK);
    // A listing that yields no value counts as empty, so the check passes whether the games key is
    // gone or merely has no entries.
    EXPECT_EQ(ListRegisteredGames().value_or(std::vector<GameEntry>{}).size(), 0u);
}

TEST_F(PexmPluginTest, TheGameDetailsComeFromItsResources)
{
    const std::string table = test::ReadWholeFile(std::string(ZX_SOURCE_DIR) + "/games/dice/art/pexm_table.gif");
    // An unreadable or wrong file stops the test here; otherwise an empty string could match an
    // empty Avatar below.
    ASSERT_EQ(table.substr(0, 6), "GIF89a");
    ASSERT_EQ(com::RegisterServerModule(kModuleName, false), S_OK);
    // Declared before the host, so it is destroyed after the host that was given it.
    NoHost owner;
    CGameHost host(owner);
    ASSERT_TRUE(host.Create(CLSID_PexmCtrl));
    host.ReadGameDetails();
    const CGameDetails& got = host.Details();
    EXPECT_EQ(got.Name, "Vezuvarori's Game Group ");
    // No information page: the host hides the row.
    EXPECT_EQ(got.Info, "");
    // Each entry is four numbers and a name, ended by a semicolon; four players and four viewers
    // make the 8 of MaxParticipants.
    EXPECT_EQ(got.SeatList, "2,82,24,32,Player1;28,82,24,32,Player2;54,82,24,32,Player3;78,82,24,32,Player4;5,3,18,"
                            "24,Viewer1;28,3,18,24,Viewer2;61,3,18,24,Viewer3;84,3,18,24,Viewer4;");
    EXPECT_EQ(got.CanChangeSeat, "N");
    EXPECT_EQ(got.CanSelectSeat, "N");
    EXPECT_EQ(got.MinParticipants, 1);
    EXPECT_EQ(got.MaxParticipants, 8);
    EXPECT_EQ(got.Avatar, table);
    host.Release();
}

} // namespace

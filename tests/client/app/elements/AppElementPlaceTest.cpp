// What the program's member and group objects ask of the application, answered over the real
// application and place of the client core's test kit: the game host's part through the sample
// game control registered under the games key, the place following its page when a game is left,
// and gestures loaded from the settings' gesture folder.

#include "client/app/elements/AppElementPlace.h"
#include "client/core/games/CGameHost.h"
#include "client/core/place/CPlace.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "platform/com/ServerModule.h"
#include "tests/client/core/CoreTestKit.h"
#include "tests/client/core/games/SampleGameProbe.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const std::string kSampleClsid = win::GuidToString(samplegame::CLSID_SampleGame);

// A gesture file (version "0101") whose header names the gesture, without icon or animation.
std::string GestureFile(const std::string& name)
{
    std::string file = "ZXAG0101";
    file.push_back(char(name.size()));
    file += name;
    file.append(3, '\0');               // reserved
    file.push_back('\0');               // flags
    file += std::string("\x00\x10", 2); // frame width 16
    file.append(3, '\0');               // transparent colour
    file.append(3, '\0');               // loop start, sound frame, sound kind
    file.append(28, '\0');              // reserved
    file.append(4, '\0');               // no icon
    file.append(4, '\0');               // no animation
    return file;
}

class AppElementPlaceTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        ASSERT_EQ(win::com::RegisterServerModule(samplegame::kModuleName, false), win::S_OK);
        elementPlace = std::make_unique<AppElementPlace>(*app, fakes, screen);
    }
    void TearDown() override
    {
        fakes.gameHost.Release();
        elementPlace.reset();
        CoreTest::TearDown();
    }

    // A table whose attribute 1 holds the text, or none when it is null.
    static std::unique_ptr<ZxGroup> Table(const char* game)
    {
        auto table = std::make_unique<ZxGroup>();
        if (game) {
            ZxAttribute attribute;
            attribute.key = 1;
            attribute.text = game;
            table->info()->storeAttribute(attribute);
        }
        return table;
    }

    std::unique_ptr<AppElementPlace> elementPlace;
};

TEST_F(AppElementPlaceTest, ATableGetsItsGameOnlyWhenTheGamesKeyListsItsClass)
{
    struct Case
    {
        const char* game;
        bool created;
    };
    const Case cases[] = {
        {kSampleClsid.c_str(), true},
        // A well-formed class identifier the games key does not list.
        {"{00000000-1111-2222-3333-444444444444}", false},
        {"not a class", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game ? c.game : "(no attribute 1)");
        std::unique_ptr<ZxGroup> table = Table(c.game);
        EXPECT_EQ(elementPlace->CreateGame(*table), c.created);
        EXPECT_EQ(fakes.gameHost.HasControl(), c.created);
        // Leaving the table lets the control go.
        elementPlace->ReleaseGame(*table);
        EXPECT_FALSE(fakes.gameHost.HasControl());
    }
}

TEST_F(AppElementPlaceTest, WithoutAnAutomationOwnerEveryGameRequestIsRefused)
{
    CoreNeighbours neighbours = app->Neighbours();
    neighbours.automation = nullptr;
    app->SetNeighbours(neighbours);
    std::unique_ptr<ZxGroup> table = Table(kSampleClsid.c_str());
    ZxGroupInfo info;
    EXPECT_FALSE(elementPlace->CreateGame(*table));
    EXPECT_FALSE(elementPlace->ChooseAndStartGame());
    EXPECT_FALSE(elementPlace->StartGameFromDetails(info));
    elementPlace->ReleaseGame(*table);
    EXPECT_FALSE(fakes.gameHost.HasControl());
}

TEST_F(AppElementPlaceTest, DroppingTheGameViewFollowsThePlacesPageAndReplica)
{
    // An address asked for another replica before the game.
    Place().m_wantedReplica = ZxLocator::ofNumber(7);
    ASSERT_TRUE(Place().ReplicaDiffers());
    fakes.texts["GetCurrentUrl"] = "http://www.example.net/room.htm";
    fakes.Take();
    elementPlace->DropGameView();
    EXPECT_EQ(fakes.Take(), "GetCurrentUrl() | OnPageChanged(\"http://www.example.net/room.htm\", "
                            "\"http://www.example.net/room.htm\")");
    EXPECT_FALSE(Place().ReplicaDiffers());

    // A frame without a location is handed no page.
    fakes.texts["GetCurrentUrl"] = "";
    elementPlace->DropGameView();
    EXPECT_EQ(fakes.Take(), "GetCurrentUrl()");
}

TEST_F(AppElementPlaceTest, AGestureLoadsFromTheSettingsFolderByThePalettesFileName)
{
    app->GetSettings().GestureDirectory = folder.path() + "/gestures/";
    ASSERT_EQ(std::system(("mkdir -p '" + folder.path() + "/gestures'").c_str()), 0);
    std::ofstream(folder.path() + "/gestures/wave.zxa", std::ios::binary) << GestureFile("Big Wave");
    std::ofstream(folder.path() + "/gestures/broken.zxa", std::ios::binary) << "ZXAG01";

    struct Case
    {
        bool found;
        const char* file;
        std::optional<std::string> loaded;
    };
    const Case cases[] = {
        // The name the file gives, not the one the line asked for.
        {true, "wave", "Big Wave"},
        {true, "broken", std::nullopt},
        {true, "missing", std::nullopt},
        // The palette's file name stays inside the folder.
        {true, "../gestures/wave", std::nullopt},
        {false, "wave", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.found ? "" : " (not in the palette)"));
        fakes.answers["FindGesture"] = c.found;
        fakes.texts["FindGesture"] = c.file;
        EXPECT_EQ(elementPlace->LoadGesture("wave"), c.loaded);
    }
}

} // namespace

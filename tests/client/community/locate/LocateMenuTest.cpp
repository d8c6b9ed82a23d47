// The found member's context menu over the resource library's menus 252 and 253: what the local
// member's type and the edition's file switch give for the own row and another member's.

#include "client/community/locate/LocateMenu.h"
#include "platform/framework/CMenu.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/room/avatars/AvatarMenuKit.h"

#include <gtest/gtest.h>

#include <string>

namespace locatetest {
namespace {

constexpr uint32_t kOrdinary = 0x100, kStaff = 0x110, kHost = 0x111, kStageStaff = 0x112, kOwnMark = 0x80;

class LocateMenuTest : public community_test::ScreenTest
{
protected:
    std::string Prepared(const LocateMenuFacts& facts)
    {
        win::CMenu menu;
        EXPECT_TRUE(menu.LoadMenu(facts.own ? kLocateOwnMenu : kLocatePersonMenu));
        PrepareLocateMenu(*menu.GetSubMenu(0), facts);
        return roomtest::DescribeMenu(menu.GetSubMenu(0)->m_hMenu);
    }

    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/Menus.zxr\"\ninclude \"" ZX_SOURCE_DIR "/resources/PeopleArea.zxr\"\n")};
};

TEST_F(LocateMenuTest, ItemsByRowOwnTypeAndFileSwitch)
{
    const std::string own = "Edit Identity... | Leave Chat Room ~ | &Guide a Tour ~ | &Start a Game...";
    const std::string person = "Identity... | Send Instant Message... | Alert ~ | Call | I&gnore | Retrieve Picture ~ | "
                               "Send File... ~ | &Add Person to Buddy List";
    const std::string noFile = "Identity... | Send Instant Message... | Alert ~ | Call | I&gnore * | "
                               "Retrieve Picture ~ | &Add Person to Buddy List";
    const std::string staff = " | - | Warn | Gag | Ban Avatar";
    struct Case { const char* what; LocateMenuFacts facts; std::string items; };
    const Case cases[] = {
        {"own row", {true, kOrdinary | kOwnMark, true, false}, own},
        {"own row of a staff member", {true, kStaff | kOwnMark, true, false}, own},
        {"another member", {false, kOrdinary | kOwnMark, true, false}, person},
        {"ignored, files off", {false, kOrdinary, false, true}, noFile},
        {"community staff", {false, kStaff | kOwnMark, true, false}, person + staff + " | Eject from Community"},
        {"host", {false, kHost, true, false}, person + staff},
        {"stage staff", {false, kStageStaff, true, false}, person + staff + " | Eject from Community"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Prepared(c.facts), c.items) << c.what;
}

} // namespace
} // namespace locatetest

// The edition data served from the resource library as start-up loads it (by file name, from
// beside the running executable), and the desktop size from the window manager.

#include "client/core/settings/LoadedEditionSource.h"
#include "client/core/settings/SystemScreenSize.h"

#include "platform/resources/Resources.h"
#include "platform/user/wm/Presenter.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

// Each test gets its own ZxResLibrary and the module handle taken from it. m_lib is initialised
// from m_zxres, so m_zxres has to stay declared first.
class LoadedEditionSourceTest : public ::testing::Test
{
protected:
    // With a null module the checks for empty answers would pass for the wrong reason, so a failed
    // load stops the test before its body.
    void SetUp() override { ASSERT_NE(m_lib, nullptr); }

    win::test::ZxResLibrary m_zxres;
    const win::HMODULE m_lib = m_zxres.get();
};

TEST_F(LoadedEditionSourceTest, EditionStringsFromTheLibrarysGetString)
{
    LoadedEditionSource edition(m_lib);
    const struct
    {
        // The rows take in both ends of the unsigned range: 0 and 0xFFFFFFFF give empty text.
        unsigned index;
        const char* text;
    } cases[] = {
        {0, ""},
        {6, "http://chat.rarozed.example"},
        {11, "chat.rarozed.example"},
        {12, "VOzeda"},
        {13, "www.rarozed.example"},
        {16, "Welcome, and enjoy your travels in Rarozed."},
        {17, ""}, // above the table: the library leaves the buffer alone
        {0xFFFFFFFFu, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edition.GetEditionString(c.index), c.text) << c.index;
}

TEST_F(LoadedEditionSourceTest, StringsFromTheLibrarysStringTableNotTheProgramsOwn)
{
    LoadedEditionSource edition(m_lib);
    EXPECT_EQ(edition.LoadString(347), "Gestures");
    EXPECT_EQ(edition.LoadString(1), "") << "string 1 is the program's own, never the library's";
    // An identifier without a string gives empty text, not a failure.
    EXPECT_EQ(edition.LoadString(65000), "");
}

TEST_F(LoadedEditionSourceTest, SwitchesAnswerTheLibrarysConstants)
{
    LoadedEditionSource edition(m_lib);
    // The two expected answers differ, so a source that mixed up the switches would fail.
    EXPECT_EQ(edition.GetSendFile(), 1);
    EXPECT_EQ(edition.IsUseAvatarService(), 0);
}

TEST_F(LoadedEditionSourceTest, WithoutALibraryEverythingAnswersEmptyOrOff)
{
    LoadedEditionSource edition;
    EXPECT_EQ(edition.GetEditionString(11), "");
    EXPECT_EQ(edition.LoadString(347), "");
    EXPECT_EQ(edition.GetSendFile(), 0);
    EXPECT_EQ(edition.IsUseAvatarService(), 0);

    // The same object gains and then loses its module, so the module must be looked at on each
    // call, not only at construction.
    edition.SetModule(m_lib);
    EXPECT_EQ(edition.GetEditionString(12), "VOzeda") << "a module set later is used";
    edition.SetModule(nullptr);
    EXPECT_EQ(edition.GetSendFile(), 0) << "a module taken away is no longer called";
}

TEST(SystemScreenSizeTest, FollowsTheWindowManagersScreen)
{
    // The screen size outlives the test, so it is kept here and put back at the end for the tests
    // that follow.
    const win::SIZE before = win::wm::GetScreenSize();
    // One object serves both rounds: a size remembered from 800 by 600 would fail at 1280 by 1024.
    SystemScreenSize screen;
    for (const win::SIZE size : {win::SIZE{800, 600}, win::SIZE{1280, 1024}}) {
        win::wm::SetScreenSize(size.cx, size.cy);
        EXPECT_EQ(screen.GetScreenWidth(), size.cx);
        EXPECT_EQ(screen.GetScreenHeight(), size.cy);
    }
    win::wm::SetScreenSize(before.cx, before.cy);
}

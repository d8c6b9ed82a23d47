// The application object's services: the message-box family (posted from library callbacks and
// shown afterwards), the modal state, the reconnect rule and the call and transfer slots.

#include "client/core/place/ChatWindowMessages.h"
#include "client/core/place/LibraryCallback.h"
#include "platform/framework/CDialog.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using coretest::CoreTest;

class CRarozedAppTest : public CoreTest
{
};

TEST_F(CRarozedAppTest, BoxTextIsPrefixSeparatorAndFormattedText)
{
    struct Case
    {
        unsigned prefix;
        unsigned format;
        const char* expected;
    };
    // A received text full of format directives is only ever an argument. Prefix 199 is a
    // single blank, kept without the separator.
    const Case cases[] = {
        {157, 134,
         "box: Raruviz Server %s%n%d is inaccessible: Server Connection Error 7. Please contact support."},
        {199, 193, "box:  Can not load avatar file %s%n%d. Using default."},
        {199, 562,
         "box:  A user with the nickname %s%n%d is already signed on. Please try another nickname."},
    };
    const std::string hostile = "%s%n%d";
    fakes.quiet = {"GetChatWindow"};
    for (const Case& c : cases) {
        if (c.format == 134)
            app->ShowMessageBox(c.prefix, c.format, hostile, 7);
        else
            app->ShowMessageBox(c.prefix, c.format, hostile);
        EXPECT_EQ(fakes.Take(),
                  std::string("EnableMainWindows(0) | EnableStatusPicture(0) | "
                              "EnableTransferDialogs(0) | ") +
                      c.expected +
                      " | EnableMainWindows(1) | EnableStatusPicture(1) | EnableTransferDialogs(1)");
    }
}

TEST_F(CRarozedAppTest, BoxesRaisedInACallbackShowAfterItInTheirOrder)
{
    {
        LibraryCallbackScope callback;
        app->PostMessageBox(199, 471);
        app->PostUiStep([this] { fakes.log.push_back("step"); });
        app->PostInfoBox(199, 216, 217);
        EXPECT_EQ(fakes.Take(), "");
    }
    app->SetModalState(1);
    fakes.Take();
    RunPosted();
    EXPECT_EQ(fakes.Take(),
              "box:  Disconnected | step | box:  You are now allowed to select an avatar. Please make sure "
              "it is appropriate for the Raruviz community.Your avatar has been blocked. You can not "
              "change it now.");
    EXPECT_EQ(boxInsideCallback, (std::vector<bool>{false, false}));
    // The modal state set before is neither set again nor cleared by the boxes.
    EXPECT_TRUE(app->IsModal());
}

TEST_F(CRarozedAppTest, ReconnectsThreeTimesThenAsksBeforeEachFurtherThree)
{
    using Start = CRarozedApp::ReconnectStart;
    app->m_retryCount = -1;
    EXPECT_EQ(app->TryReconnect(), Start::NotStarted);
    app->m_retryCount = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(app->TryReconnect(), Start::Started) << i;
    EXPECT_EQ(fakes.Take(), "");
    boxAnswers = {win::IDRETRY};
    EXPECT_EQ(app->TryReconnect(), Start::Started);
    EXPECT_EQ(app->m_retryCount, 1);
    EXPECT_EQ(std::count(fakes.log.begin(), fakes.log.end(),
                         "box: Disconnected from community server.\nReconnect?"),
              1);
    EXPECT_EQ(app->TryReconnect(), Start::Started);
    EXPECT_EQ(app->TryReconnect(), Start::Started);
    boxAnswers = {win::IDCANCEL};
    EXPECT_EQ(app->TryReconnect(), Start::Declined);
    // Cancel stops the attempts until a connection succeeds again.
    EXPECT_EQ(app->m_retryCount, -1);
    EXPECT_EQ(app->TryReconnect(), Start::NotStarted);
    // Four reconnects were posted: each connects again when the chat window reaches it.
    app->SetServerHost("");
    RunPosted();
    size_t connects = 0;
    for (const std::string& line : fakes.log)
        connects += line.rfind("OpenPage(", 0) == 0;
    EXPECT_EQ(connects, 6u);
}

// The question's box closed without either button (the program is quitting: its loop took the
// quit message, and the box answers 0) stops the attempts as Cancel does; it is no Retry.
TEST_F(CRarozedAppTest, AQuestionClosedByTheQuitStartsNoReconnect)
{
    app->m_retryCount = 3;
    // A button the box does not have ends it with 0.
    boxAnswers = {win::IDOK};
    EXPECT_EQ(app->TryReconnect(), CRarozedApp::ReconnectStart::Declined);
    EXPECT_EQ(app->m_retryCount, -1);
    fakes.Take();
    RunPosted();
    for (const std::string& line : fakes.log)
        EXPECT_NE(line.rfind("OpenPage(", 0), 0u) << "a reconnect was posted";
}

TEST_F(CRarozedAppTest, ReconnectNeedsTheChatWindow)
{
    app->m_retryCount = 0;
    fakes.GetChatWindowResult = nullptr;
    EXPECT_EQ(app->TryReconnect(), CRarozedApp::ReconnectStart::NotStarted);
    EXPECT_EQ(app->m_retryCount, 0);
}

TEST_F(CRarozedAppTest, DialogGoneMessagesClearTheirOwnSlotOnly)
{
    struct Case
    {
        win::UINT message;
        bool callCleared;
        bool transferCleared;
    };
    const Case cases[] = {{kWmVoiceDlgClosed, true, false}, {kWmFileDlgClosed, false, true}};
    win::CDialog call, transfer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        app->m_callDialog = &call;
        app->m_transferDialog = &transfer;
        EXPECT_TRUE(app->OnChatWindowMessage(c.message, 0, 0));
        EXPECT_EQ(app->m_callDialog == nullptr, c.callCleared);
        EXPECT_EQ(app->m_transferDialog == nullptr, c.transferCleared);
    }
    app->m_callDialog = nullptr;
    app->m_transferDialog = nullptr;
}

TEST_F(CRarozedAppTest, LoginLinkSettersAndTheFilterFlag)
{
    EXPECT_FALSE(Place().IsFilterOn());
    EXPECT_FALSE(Place().IsRoomFilterOn());
    app->SetChatFilterFlag(true);
    EXPECT_TRUE(Place().IsFilterOn());
    EXPECT_TRUE(Place().IsRoomFilterOn());
    app->SetGuestFlag(true);
    EXPECT_TRUE(Place().IsGuestSession());
    app->SetMemberName("Rolf");
    app->SetStartPlace("zx://lobby");
    EXPECT_EQ(app->m_memberName, "Rolf");
    EXPECT_EQ(app->m_startPlace, "zx://lobby");
}

TEST_F(CRarozedAppTest, IsTheSettingsStoresAppState)
{
    app->SetServerHost("chat.example.net");
    IAppState& state = *app;
    EXPECT_EQ(state.GetServerHost(), "chat.example.net");
    EXPECT_TRUE(state.IsRunning());
    EXPECT_FALSE(state.ShowsNames());
}

} // namespace

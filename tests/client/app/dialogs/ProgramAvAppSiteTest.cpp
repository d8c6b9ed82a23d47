// The audio/video program in the program: start-up makes its one client and shutdown ends it, and
// the command runs dialog 125 over the kept name and hands the name typed there to the client,
// whose box the application shows with the resource library's texts.

#include "client/app/dialogs/ProgramAvAppSite.h"
#include "client/community/dialogs/CAvAppClient.h"
#include "client/community/dialogs/CStartAvAppDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/settings/CAppSettings.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MessageBox.h"
#include "tests/client/app/ProgramChatWindowKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ProgramAvAppSiteTest : public programtest::ProgramChatWindowTest
{
protected:
    void SetUp() override
    {
        ProgramChatWindowTest::SetUp();
        avApp = std::make_unique<ProgramAvAppSite>(*app, chat);
        UseAvApp(avApp.get());
        StartupParts startupParts;
        startupParts.avApp = avApp.get();
        startup = std::make_unique<ProgramStartupWindows>(chat, roomApp, *app, startupParts);
        win::SetMessageBoxScript([this](const win::MessageBoxShown& box) {
            boxes.push_back(box.text);
            return win::IDOK;
        });
    }
    void TearDown() override
    {
        win::SetMessageBoxScript(nullptr);
        win::SetDialogScript(nullptr);
        startup->End(StartupObject::AvAppClient);
        startup.reset();
        UseAvApp(&commandUi);
        avApp.reset();
        ProgramChatWindowTest::TearDown();
    }

    // The audio/video program the application's command reaches.
    void UseAvApp(IAvAppCommands* commands)
    {
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.avApp = commands;
        app->SetNeighbours(neighbours);
    }

    std::unique_ptr<ProgramAvAppSite> avApp;
    std::unique_ptr<ProgramStartupWindows> startup;
    std::vector<std::string> boxes;
};

TEST_F(ProgramAvAppSiteTest, TheCommandHandsTheTypedNameToTheClientStartUpMade)
{
    struct Case
    {
        const char* what;
        bool made;       // start-up made the client
        int button;      // of dialog 125
        const char* box; // the box that follows, or null for none
    };
    const Case cases[] = {
        // The blank prefix is too short for ": "; the blank second text follows the name.
        {"OK", true, win::IDOK, " Video Talk not found "},
        {"Cancel", true, win::IDCANCEL, nullptr},
        {"OK before start-up", false, win::IDOK, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.made) {
            ASSERT_TRUE(startup->Make(StartupObject::AvAppClient));
            ASSERT_NE(avApp->Client(), nullptr);
        }
        app->GetSettings().RadioApp = "AvPhone";
        boxes.clear();
        win::SetDialogScript([&](const win::DialogShown& shown) {
            EXPECT_EQ(shown.find(CStartAvAppDlg::kNameEdit)->text, "AvPhone");
            shown.setText(CStartAvAppDlg::kNameEdit, "Video Talk");
            shown.click(c.button);
        });
        RunCommand(kCmdStartAvApp);
        EXPECT_EQ(app->GetSettings().RadioApp, c.button == win::IDOK ? "Video Talk" : "AvPhone");
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        startup->End(StartupObject::AvAppClient);
        EXPECT_EQ(avApp->Client(), nullptr);
    }
}

// The program is handed the name the member signs on with: the current server's nickname, and
// without one for that server the name the command line gave.
TEST_F(ProgramAvAppSiteTest, TheMemberIsHandedOverUnderTheCurrentServersNickname)
{
    CAppSettings& settings = app->GetSettings();
    settings.SetServerNickName("Runner", "chat.example");
    settings.nickname = "Linked";
    const struct
    {
        const char* host;
        const char* name;
    } cases[] = {{"chat.example", "Runner"}, {"other.example", "Linked"}};
    for (const auto& c : cases) {
        app->SetServerHost(c.host);
        EXPECT_EQ(avApp->OwnNickname(), c.name) << c.host;
    }
}

} // namespace

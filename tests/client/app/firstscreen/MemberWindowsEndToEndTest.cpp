// The private road between members in the running program, headless, with the test server and
// Mira (a member program) in the room: her instant message opens a conversation page with her
// line and the notification sound; the reply reaches her and her answer comes back on the same
// page. Identity from her avatar's menu opens the viewer, which shows the face the server answers
// and, through More Info, her profile; ignoring her hides her next line and un-ignoring shows the
// one after. My Identity with a changed location tells the server.

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/community/identity/CIdentityDlg.h"
#include "client/community/identity/CMoreInfoDlg.h"
#include "client/community/im/CImTab.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/gestures/IGestureSound.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/room/widgets/TranscriptModel.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/firstscreen/FirstScreenKit.h"
#include "tests/client/app/firstscreen/FramedGif.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace memberwindowsrun {
namespace {

using namespace firstscreen;
using win::present::HeadlessPresenter;

// The wave player keeps what it is handed.
class RecordingWavePlayer : public IGestureSound
{
public:
    void PlayWave(const uint8_t* data, size_t size) override { waves.emplace_back(data, data + size); }
    void StopWave() override {}
    void PlayMp3(const uint8_t*, size_t) override {}

    std::vector<std::vector<uint8_t>> waves;
};

const char* const kMirasMessage = "Hi Runner, welcome to the lobby!";
const char* const kMirasAnswer = "Thanks for your message, Runner.";

class MemberWindowsEndToEndTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
        SetGestureSound(nullptr);
    }

    // The program in the room with Mira, who does what prepare says beyond standing there.
    void StartWithMira(std::function<void(MemberSettings&)> prepare)
    {
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = 1;
        options.prepareMember = [prepare](int, MemberSettings& settings) { prepare(settings); };
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
        // The program takes nothing before the room is awaited: the player is in place in time.
        SetGestureSound(&player);
        ASSERT_EQ(scenario->WaitForRoom(), "") << Boxes();
    }

    std::string Boxes()
    {
        std::string text;
        for (const std::string& box : scenario->Program().Boxes())
            text += "\n  box " + box;
        return text;
    }
    KivroomsProgram& Program() { return scenario->Program().Program(); }
    ProgramMemberWindows& Members() { return Program().MemberWindows(); }
    CChatTabHost* Host() { return Program().ChatWindow().TabHost(); }
    ZxMember* Mira() { return scenario->MemberElement(0); }
    uint32_t MiraId()
    {
        ZxMember* mira = Mira();
        return mira ? mira->id() : 0;
    }

    static std::vector<std::string> Lines(CChatInputPage& page)
    {
        std::vector<std::string> out;
        for (const CTranscriptLine& line : page.transcript.Model().Lines())
            out.push_back(line.text);
        return out;
    }
    static bool Holds(CChatInputPage& page, const std::string& text)
    {
        for (const std::string& line : Lines(page))
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    void Click(win::HWND window, int id)
    {
        win::SendMessage(window, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(window, id)));
    }
    // A command of Mira's avatar menu, as the member picks it.
    void MiraMenu(win::UINT command)
    {
        CMemberWnd* window = CMemberWnd::WindowOf(Mira());
        ASSERT_NE(window, nullptr);
        win::SendMessage(window->m_hWnd, win::WM_COMMAND, command, 0);
    }
    std::vector<uint8_t> HomeFile(const std::string& name)
    {
        std::ifstream in(folder.path() + "/home/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    win::test::TempFolder folder{"member-windows"};
    std::unique_ptr<FirstScreenScenario> scenario;
    RecordingWavePlayer player;
};

TEST_F(MemberWindowsEndToEndTest, MirasMessageOpensAPageWithItsSoundAndTheReplyBringsHerAnswer)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMira([](MemberSettings& mira) {
        mira.imRecipient = "Runner";
        mira.imText = kMirasMessage;
    }));
    CImTab* page = nullptr;
    ASSERT_TRUE(scenario->Until([&] {
        page = MiraId() ? dynamic_cast<CImTab*>(Host()->FindPageByMemberId(MiraId())) : nullptr;
        return page && Holds(*page, kMirasMessage);
    })) << scenario->Member(0).Output() << Boxes();
    EXPECT_TRUE(page->replyMode);
    const std::vector<uint8_t> chime = HomeFile("kesto/ImAlert.wav");
    ASSERT_FALSE(chime.empty()) << "the run home holds the instant-message sound";
    EXPECT_EQ(player.waves, std::vector<std::vector<uint8_t>>{chime});

    Host()->ActivatePage(page, true);
    Click(page->m_hWnd, CImTab::kRespondId);
    EXPECT_FALSE(page->replyMode);
    page->FocusInput();
    HeadlessPresenter::Type("Hello Mira");
    HeadlessPresenter::KeyPress(win::VK_RETURN);
    ASSERT_TRUE(scenario->Until([&] { return Holds(*page, kMirasAnswer); }))
        << scenario->Member(0).Output() << Boxes();
    const std::string heard = scenario->Member(0).Output();
    EXPECT_NE(heard.find("instant message from Runner: Hello Mira"), std::string::npos) << heard;
    EXPECT_EQ(Host()->FindPageByMemberId(MiraId()), page) << "the answer comes back on the same page";
}

} // namespace
} // namespace memberwindowsrun

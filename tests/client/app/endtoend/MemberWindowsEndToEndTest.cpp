// The private road between members in the running program, headless, with the test server and
// Mira (a member program) in the room: her instant message opens a conversation page with her
// line and the notification sound; the reply reaches her and her answer comes back on the same
// page. Identity from her avatar's menu opens the viewer, which shows the face the server answers
// and, through More Info, her profile; ignoring her hides her next line and un-ignoring shows the
// one after. My Identity with a changed location tells the server, and its personal picture
// chooser draws each root with its picture.

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/community/gallery/CAvatarGalleryDlg.h"
#include "client/community/identity/CAvatarPanel.h"
#include "client/community/identity/CBasicInfo.h"
#include "client/community/identity/CIdentityDlg.h"
#include "client/community/identity/CMoreInfoDlg.h"
#include "client/community/im/CImDlg.h"
#include "client/community/im/CImTab.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/place/CPlace.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/gestures/IGestureSound.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/PropertySheet.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/FramedGif.h"
#include "tests/platform/user/wm/WmTestSupport.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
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

// A window's descendant by its control id; null when there is none.
win::HWND Descendant(win::HWND parent, int id)
{
    struct Search
    {
        int id;
        win::HWND found = nullptr;
    } search{id};
    win::EnumChildWindows(
        parent,
        [](win::HWND child, win::LPARAM data) -> win::BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (win::GetDlgCtrlID(child) != s->id)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<win::LPARAM>(&search));
    return search.found;
}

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
    }

    // The program in the room with Mira, who does what prepare says beyond standing there.
    void StartWithMira(std::function<void(MemberSettings&)> prepare)
    {
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = 1;
        options.prepareMember = [prepare](int, MemberSettings& settings) { prepare(settings); };
        options.gestureSound = &player;
        scenario = std::make_unique<FirstScreenScenario>(options);
        ASSERT_EQ(scenario->Start(), "");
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
    // A click as the member gives it (a check box turns over).
    void Click(win::HWND window, int id)
    {
        const win::HWND button = win::GetDlgItem(window, id);
        ASSERT_NE(button, nullptr) << id;
        win::SendMessage(button, win::BM_CLICK, 0, 0);
    }
    // A command of Mira's avatar menu, as the member picks it.
    void MiraMenu(win::UINT command)
    {
        CMemberWnd* window = CMemberWnd::WindowOf(Mira());
        ASSERT_NE(window, nullptr);
        win::SendMessage(window->m_hWnd, win::WM_COMMAND, command, 0);
    }
    // The screen's picture beside the test program, for a look.
    void Shoot(const std::string& name)
    {
        scenario->Program().PumpFor(100);
        EXPECT_TRUE(HeadlessPresenter::SaveScreenPng(std::string(ZX_TEST_OUTPUT) + "/" + name + ".png"));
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
    Shoot("member-windows-im");
}

// Send Instant Message as the member uses it: Ctrl+I, her name in To:, a click into the message,
// the text and Enter, which sends it as the Send button does.
TEST_F(MemberWindowsEndToEndTest, EnterInSendInstantMessageSendsTheMessage)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMira([](MemberSettings&) {}));
    ASSERT_TRUE(scenario->Until([&] { return MiraId() != 0; })) << Boxes();
    HeadlessPresenter::KeyCombo({win::VK_CONTROL}, 'I');
    scenario->Program().PumpFor(100);
    const win::HWND im = win::GetActiveWindow();
    const win::HWND message = win::GetDlgItem(im, CImDlg::kMessageEdit);
    ASSERT_NE(message, nullptr) << "Ctrl+I opened no Send Instant Message";
    HeadlessPresenter::Type("Mira");
    win::RECT field;
    win::GetWindowRect(message, &field);
    HeadlessPresenter::Click({(field.left + field.right) / 2, (field.top + field.bottom) / 2});
    HeadlessPresenter::Type("Hello Mira");
    HeadlessPresenter::KeyPress(win::VK_RETURN);
    EXPECT_TRUE(scenario->Until([&] {
        return scenario->Member(0).Output().find("instant message from Runner: Hello Mira") !=
               std::string::npos;
    })) << scenario->Member(0).Output()
        << Boxes();
    EXPECT_FALSE(win::IsWindow(im)) << "the window stays after the message went";
}

// The face the server holds for Mira, and the colours of its field and frame.
constexpr uint32_t kFaceField = 0x2f8f4f, kFaceFrame = 0x103060;
constexpr FramedPicture kMirasFace{50, 66, kFaceField, kFaceFrame};

std::string DialogText(win::HWND dialog, int id)
{
    char text[256] = {};
    win::GetDlgItemText(dialog, id, text, int(sizeof text));
    return text;
}

TEST_F(MemberWindowsEndToEndTest, IdentityShowsMirasFaceAndProfileAndIgnoringHidesHerLinesUntilUndone)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMira([](MemberSettings& mira) {
        mira.profile = {"female", "gliding", "pilot", "Up we go"};
    }));
    const uint32_t miraId = MiraId();
    ASSERT_NE(miraId, 0u);
    CChatInputPage* room = scenario->RoomPage();
    ASSERT_NE(room, nullptr);

    // Ignored, her line does not show, and the list's file names her.
    MiraMenu(kCmdMemberIgnore);
    EXPECT_TRUE(Members().IsIgnored(miraId, "MIRA"));
    const std::vector<uint8_t> file = HomeFile("ignore.txt");
    EXPECT_EQ(std::string(file.begin(), file.end()), "Mira\r\n");
    ASSERT_EQ(scenario->MemberSays(0, "a line nobody sees"), "");

    // The server holds a face for her; the viewer of an ignored member asks for it.
    ASSERT_TRUE(scenario->Server().Model()->setPicture(scenario->Server().StartPlace(), miraId,
                                                       zxserver::ModelPicture::of(1, FramedGif(kMirasFace))));
    MiraMenu(kCmdMemberIdentity);
    CIdentityDlg* viewer = Members().Registry().GetIdentityWindow(miraId);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(DialogText(viewer->m_hWnd, CIdentityDlg::kNicknameValue), "Mira");
    EXPECT_EQ(win::IsDlgButtonChecked(viewer->m_hWnd, CIdentityDlg::kIgnore), win::BST_CHECKED);
    ASSERT_TRUE(scenario->Until([&] {
        return viewer->Picture().GetWidth() == kMirasFace.width && viewer->Picture().GetHeight() == kMirasFace.height;
    })) << "the server's answer to the face request";
    win::RECT frame{};
    win::GetWindowRect(win::GetDlgItem(viewer->m_hWnd, CIdentityDlg::kFrame), &frame);
    win::MapWindowPoints(nullptr, viewer->m_hWnd, reinterpret_cast<win::LPPOINT>(&frame), 2);
    win::UpdateWindow(viewer->m_hWnd);
    const win::COLORREF middle = win::test::Pixel(viewer->m_hWnd, frame.left + 25, frame.top + 33) & 0xFFFFFF;
    EXPECT_EQ(middle, win::RGB(0x2f, 0x8f, 0x4f));

    Shoot("member-windows-viewer");

    // More Info asks Mira, whose client answers with her profile.
    Click(viewer->m_hWnd, CIdentityDlg::kMoreInfo);
    ASSERT_TRUE(scenario->Until([&] { return viewer->MoreInfo() && viewer->MoreInfo()->m_hWnd; }))
        << scenario->Member(0).Output();
    const win::HWND more = viewer->MoreInfo()->m_hWnd;
    EXPECT_EQ(DialogText(more, CMoreInfoDlg::kGender), "female");
    EXPECT_EQ(DialogText(more, CMoreInfoDlg::kHobbies), "gliding");
    EXPECT_EQ(DialogText(more, CMoreInfoDlg::kOccupation), "pilot");
    EXPECT_EQ(DialogText(more, CMoreInfoDlg::kQuote), "Up we go");
    Shoot("member-windows-more-info");

    // The viewer's Ignore box takes her off the list: her next line shows, the hidden one never.
    Click(viewer->m_hWnd, CIdentityDlg::kIgnore);
    EXPECT_FALSE(Members().IsIgnored(miraId, "Mira"));
    ASSERT_EQ(scenario->MemberSays(0, "a line everybody sees"), "");
    ASSERT_TRUE(scenario->Until([&] { return Holds(*room, "a line everybody sees"); }));
    EXPECT_FALSE(Holds(*room, "a line nobody sees"));
}

TEST_F(MemberWindowsEndToEndTest, MyIdentityWithAChangedLocationTellsTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMira([](MemberSettings&) {}));
    bool ran = false;
    win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
        ran = true;
        win::HWND location = nullptr;
        win::EnumChildWindows(
            shown.sheet,
            [](win::HWND child, win::LPARAM found) -> win::BOOL {
                if (win::GetDlgCtrlID(child) != CBasicInfo::kLocation)
                    return TRUE;
                *reinterpret_cast<win::HWND*>(found) = child;
                return FALSE;
            },
            reinterpret_cast<win::LPARAM>(&location));
        ASSERT_NE(location, nullptr);
        win::SetWindowText(location, "Haifa");
        win::SendMessage(win::GetDlgItem(shown.sheet, win::ID_APPLY_NOW), win::BM_CLICK, 0, 0);
    });
    win::PostMessage(Program().ChatWindow().Window()->m_hWnd, win::WM_COMMAND, kCmdEditIdentity, 0);
    const bool closed = scenario->Program().PumpUntil([&] { return ran && !Program().App().IsModal(); });
    win::SetPropertySheetScript(nullptr);
    ASSERT_TRUE(closed) << Boxes();
    EXPECT_EQ(Program().App().GetSettings().Address, "Haifa") << "the location's setting";
    ASSERT_TRUE(scenario->Until([&] {
        return scenario->Server().Model()->identityOf("Runner").value_or(zxserver::MemberIdentity{}).location ==
               "Haifa";
    })) << Boxes();
}

// My Identity's "Personal" then "Change..." opens the personal picture chooser, whose root box
// draws the root's picture left of its name (the chooser is made with the program, before the
// resource library that holds the picture is the program's resources).
TEST_F(MemberWindowsEndToEndTest, MyIdentitysPersonalChooserDrawsTheRootsPicture)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMira([](MemberSettings&) {}));
    bool sheetRan = false, chooserShown = false;
    std::set<win::COLORREF> pictureColours;
    win::SetDialogScript([&](const win::DialogShown& shown) {
        chooserShown = shown.caption == "Personal Avatar Library";
        if (chooserShown) {
            win::test::PumpPending();
            const win::HWND box = win::GetDlgItem(shown.dialog, CAvatarGalleryDlg::kDrives);
            win::RECT client{};
            win::GetClientRect(box, &client);
            // The picture's square in the closed box's field (inside its 3-pixel edge), away from
            // the item's edges.
            const int left = 3 + 2, middle = int(client.bottom) / 2;
            win::HDC dc = win::GetDC(box);
            for (int x = left + 2; x < left + 14; ++x)
                for (int y = middle - 5; y < middle + 5; ++y)
                    pictureColours.insert(win::GetPixel(dc, x, y));
            win::ReleaseDC(box, dc);
        }
        shown.click(win::IDCANCEL);
    });
    win::SetPropertySheetScript([&](const win::PropertySheetShown& shown) {
        sheetRan = true;
        win::SendMessage(Descendant(shown.sheet, CAvatarPanel::kPersonal), win::BM_CLICK, 0, 0);
        win::SendMessage(Descendant(shown.sheet, CAvatarPanel::kChange), win::BM_CLICK, 0, 0);
        win::SendMessage(win::GetDlgItem(shown.sheet, win::IDCANCEL), win::BM_CLICK, 0, 0);
    });
    win::PostMessage(Program().ChatWindow().Window()->m_hWnd, win::WM_COMMAND, kCmdEditIdentity, 0);
    const bool closed = scenario->Program().PumpUntil([&] { return sheetRan && !Program().App().IsModal(); });
    win::SetPropertySheetScript(nullptr);
    win::SetDialogScript(nullptr);
    ASSERT_TRUE(closed) << Boxes();
    ASSERT_TRUE(chooserShown) << Boxes();
    EXPECT_GE(pictureColours.size(), 2u) << "the root box shows no picture, only its background";
}

} // namespace
} // namespace memberwindowsrun

// Broadcasts in the running program, headless, with the test server and Mira (a member program)
// in the room: as staff the member fills the broadcast dialog (command 32800) with a picture,
// placement 6 and a non-rectangular outline, and Mira hears the record byte for byte. Played back
// to the program by the server, the record stands in the room as a promotion shaped to its
// figure with its bubble below, then is filed on the What's Hot tab; placement 1 goes to the tab
// alone. As an ordinary member the same Send is refused by the server and Mira hears nothing.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/broadcast/CBroadcastDlg.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/promo/CPromoWnd.h"
#include "client/room/promo/IPromoCompanions.h"
#include "client/room/promo/PromoShow.h"
#include "client/room/tabs/CBroadcastTabPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "platform/controls/Dialogs.h"
#include "platform/gdi/WinGdi.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/core/WinUser.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "server/place/BroadcastRecord.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/app/endtoend/FramedGif.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace broadcastrun {
namespace {

using namespace firstscreen;

constexpr uint16_t kStaff = 0x112;
// The picture: an orange figure on a navy ground (its frame, the colour all round its border).
constexpr FramedPicture kPicture{60, 40, 0xf0a020, 0x142878};
const char* const kText = "Tours at noon";
const char* const kMessageUrl = "http://127.0.0.2/tours.htm";
const char* const kGraphicUrl = "http://127.0.0.2/tour.gif";

class BroadcastEndToEndTest : public testing::Test
{
protected:
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        if (scenario) {
            EXPECT_EQ(scenario->Stop(), "");
        }
        scenario.reset();
    }

    // The program in the room with Mira, the program's member of that type at the server.
    void StartWithMira(uint16_t ownType)
    {
        gif = FramedGif(kPicture);
        ASSERT_FALSE(gif.empty());
        pictureFile = folder.path() + "/tour.gif";
        std::ofstream(pictureFile, std::ios::binary) << gif;
        FirstScreenOptions options;
        options.folder = folder.path();
        options.memberCount = 1;
        options.prepareModel = [ownType, nickname = options.nickname](zxserver::PlaceModel& model) {
            model.setMemberType(nickname, ownType);
        };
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
    CChatWnd* Window() { return Program().ChatWindow().Window(); }

    // Broadcast from the Tools menu, the dialog filled as the member does and sent.
    void SendFromTheDialog()
    {
        bool filled = false;
        win::SetDialogScript([&](const win::DialogShown& dialog) {
            if (!dialog.find(CBroadcastDlg::kFile))
                return;
            filled = true;
            EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(std::string(ZX_TEST_OUTPUT) +
                                                                       "/broadcast-dialog.png"));
            dialog.setText(CBroadcastDlg::kFile, pictureFile);
            dialog.setText(CBroadcastDlg::kGraphicUrl, kGraphicUrl);
            dialog.setText(CBroadcastDlg::kText, kText);
            dialog.setText(CBroadcastDlg::kMessageUrl, kMessageUrl);
            dialog.check(CBroadcastDlg::kContent, win::BST_CHECKED);
            dialog.check(CBroadcastDlg::kMonitor, win::BST_CHECKED);
            dialog.check(CBroadcastDlg::kNonRectangular, win::BST_CHECKED);
            dialog.setText(CBroadcastDlg::kBlinkTime, "2");
            dialog.setText(CBroadcastDlg::kDisplayTime, "30");
            dialog.click(win::IDOK);
        });
        win::PostMessage(Window()->m_hWnd, win::WM_COMMAND, kCmdBroadcast, 0);
        const bool closed =
            scenario->Program().PumpUntil([&] { return filled && !Program().App().IsModal(); });
        win::SetDialogScript(nullptr);
        ASSERT_TRUE(closed) << Boxes();
    }

    // The record as the dialog above makes it, written by the server's own writer: placement 6
    // (content and monitor), non-rectangular, blinking, timed; blink time 2 s, display time 30 s.
    zxserver::BroadcastRecord Expected() const
    {
        zxserver::BroadcastRecord r;
        r.messageUrl = kMessageUrl;
        r.text = kText;
        r.pictureUrl = kGraphicUrl;
        r.data = gif;
        r.placement = 6;
        r.values[0] = 0;
        r.values[1] = 1;
        r.values[2] = 1;
        r.displayMode = 1;
        r.moreValues[2] = 2;
        r.moreValues[3] = 30;
        return r;
    }
    static std::string Hex(const zxserver::BroadcastRecord& record)
    {
        zxserver::WireWriter w;
        record.write(w);
        return zxserver::hexText(w.take());
    }
    std::string MirasBroadcasts() const
    {
        std::string lines;
        const std::string out = scenario->Member(0).Output();
        for (size_t at = out.find("broadcast "); at != std::string::npos; at = out.find("broadcast ", at + 1))
            lines += out.substr(at, out.find('\n', at) - at) + "\n";
        return lines;
    }

    win::test::TempFolder folder{"broadcast-run"};
    std::unique_ptr<FirstScreenScenario> scenario;
    std::string gif;
    std::string pictureFile;
};

TEST_F(BroadcastEndToEndTest, StaffSendsAShapedPromotionThatStandsInTheRoomAndIsFiledInWhatsHot)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMira(kStaff));
    ASSERT_NO_FATAL_FAILURE(SendFromTheDialog());
    const std::string expected = "broadcast " + Hex(Expected()) + "\n";
    ASSERT_TRUE(scenario->Until([&] { return !MirasBroadcasts().empty(); })) << scenario->Member(0).Output();
    EXPECT_EQ(MirasBroadcasts(), expected);

    // Played back to the program, the promotion takes the outline of its figure.
    scenario->Server().Model()->sendBroadcast(Expected(), scenario->Options().nickname);
    CPromoWnd* promo = nullptr;
    ASSERT_TRUE(scenario->Until([&] {
        promo = PromoShow::Current();
        return promo && promo->IsWindowVisible();
    })) << Boxes();
    // The outline is made as the promotion first paints.
    win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(scenario->Until([&] { return win::GetWindowRgn(promo->m_hWnd, region) != 0; }))
        << "the window has no region";
    EXPECT_TRUE(win::PtInRegion(region, kPicture.width / 2, kPicture.height / 2)) << "inside the figure";
    EXPECT_FALSE(win::PtInRegion(region, 1, 1)) << "the ground's corner";
    win::DeleteObject(region);

    // Its bubble stands below it with the text.
    ASSERT_TRUE(scenario->Until([&] {
        return promo->NameBubble() && promo->NameBubble()->GetSafeHwnd() &&
               win::IsWindowVisible(promo->NameBubble()->GetSafeHwnd());
    }));
    win::RECT shown{}, bubble{};
    win::GetWindowRect(promo->m_hWnd, &shown);
    win::GetWindowRect(promo->NameBubble()->GetSafeHwnd(), &bubble);
    EXPECT_GE(bubble.top, shown.bottom);
    scenario->Program().PumpFor(100);
    EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(std::string(ZX_TEST_OUTPUT) +
                                                               "/broadcast-shaped.png"));

    // Its time over, it is filed on the What's Hot tab.
    auto* page = dynamic_cast<CBroadcastTabPage*>(Program().ChatWindow().TabHost()->GetBroadcastPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(scenario->Until([&] { return !Window()->IsPromoShowing() && page->GetText() == kText; }))
        << "page \"" << page->GetText() << "\"";
    EXPECT_EQ(page->GetLinkUrl(), kMessageUrl);

    // Placement 1 goes to the tab alone.
    zxserver::BroadcastRecord tabOnly = Expected();
    tabOnly.placement = 1;
    tabOnly.text = "Only on the tab";
    scenario->Server().Model()->sendBroadcast(tabOnly, scenario->Options().nickname);
    ASSERT_TRUE(scenario->Until([&] { return page->GetText() == "Only on the tab"; }));
    EXPECT_FALSE(Window()->IsPromoShowing()) << "no promotion for the tab's placement";
}

TEST_F(BroadcastEndToEndTest, AnOrdinaryMembersBroadcastIsRefusedByTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartWithMira(0x100));
    ASSERT_NO_FATAL_FAILURE(SendFromTheDialog());
    ASSERT_TRUE(scenario->Until([&] { return !scenario->Server().Model()->refusedBroadcasts().empty(); }))
        << Boxes();
    EXPECT_EQ(scenario->Server().Model()->refusedBroadcasts().front().sender, scenario->Options().nickname);
    // A line Mira says afterwards comes through, and no broadcast came before it.
    ASSERT_EQ(scenario->MemberSays(0, "still here"), "");
    ASSERT_TRUE(scenario->Until([&] { return scenario->Member(0).Output().find("still here") != std::string::npos; }));
    EXPECT_EQ(MirasBroadcasts(), "");
}

} // namespace
} // namespace broadcastrun

// A host on an auditorium's stage played by a member program (as scripts/run's Teo): what it says
// and the votes it puts up reach the program in the audience, standing and seated in a row alike,
// and the row's page takes the seated member's lines.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/events/CAuditoriumVoteDlg.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/tabs/CChatTabHost.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/room/input/CChatInputPage.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/present/HeadlessPresenter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenScenario.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace stagemember {
namespace {

using namespace firstscreen;
using win::present::HeadlessPresenter;

constexpr uint16_t kHostType = 274;
constexpr int kTeo = 1;
constexpr uint16_t kRowGroupType = 519;

bool Holds(CChatInputPage& page, const std::string& text)
{
    for (const CTranscriptLine& line : page.transcript.Model().Lines())
        if (line.text.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(StageMemberEndToEndTest, TheHostsLinesAndVotesReachTheAudienceStandingAndSeated)
{
    win::test::TempFolder folder{"stagemember"};
    FirstScreenOptions options;
    options.folder = folder.path();
    options.placePage = "auditorium.htm";
    options.auditoriumRows = zxserver::AuditoriumRows{2, 10, "Row"};
    // Mira stands on the stage as a guest Teo invited.
    options.prepareModel = [place = options.StartPlace()](zxserver::PlaceModel& model) {
        model.setMemberType("Teo", kHostType);
        model.inviteToStage(place, "Mira");
    };
    options.prepareMember = [](int member, MemberSettings& settings) {
        if (member == kTeo)
            settings.voteSeconds = 1;
    };
    FirstScreenScenario scenario(options);
    ASSERT_EQ(scenario.Start(), "");
    ASSERT_EQ(scenario.WaitForRoom(), "");
    CPlace& place = *scenario.Program().App().GetPlace();
    CChatInputPage* room = scenario.RoomPage();
    ASSERT_NE(room, nullptr);

    // The server leaves the program, no host, in the audience, where it stands in no row.
    ASSERT_EQ(place.myself()->parent(), place.list1());
    ASSERT_EQ(scenario.MemberSays(kTeo, "Welcome, audience"), "");
    EXPECT_TRUE(scenario.Until([&] { return Holds(*room, "Welcome, audience"); })) << scenario.Member(kTeo).Output();
    EXPECT_TRUE(scenario.Until([] { return CAuditoriumVoteDlg::Open() != nullptr; }))
        << scenario.Member(kTeo).Output();

    // Seated in the first row, as the seat map's Choose asks.
    ASSERT_EQ(place.myself()->requestSeat(place.list1()->id() + 1, 3, 1), 0u);
    ASSERT_TRUE(scenario.Until([&] {
        ZxGroup* parent = place.myself()->parent();
        return parent && parent->type() == kRowGroupType;
    }));
    if (CAuditoriumVoteDlg* vote = CAuditoriumVoteDlg::Open())
        vote->DestroyWindow();
    // The row's page, clicked on its tab, takes the member's lines to its row.
    ProgramChatWindow& chat = scenario.Program().Program().ChatWindow();
    CChatTabHost* host = chat.Window()->GetTabHost();
    const uint32_t rowId = place.myself()->parent()->id();
    ASSERT_TRUE(scenario.Until([&] { return host->FindPageByMemberId(rowId) != nullptr; }));
    auto* rowPage = dynamic_cast<CChatInputPage*>(host->FindPageByMemberId(rowId));
    ASSERT_NE(rowPage, nullptr);
    const CPageTabRow::Entry* entry = host->GetEntry(host->IndexOfPage(rowPage));
    ASSERT_NE(entry, nullptr);
    win::RECT tab{};
    host->GetTabRect(tab, CTabRowBase::kByCommand, int(entry->tabId));
    win::MapWindowPoints(host->m_hWnd, nullptr, reinterpret_cast<win::POINT*>(&tab), 2);
    HeadlessPresenter::Click({(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    EXPECT_TRUE(scenario.Until([&] {
        return chat.CurrentChatPage() == rowPage && rowPage->chatLine.IsWindowEnabled() &&
               rowPage->sendButton.IsWindowEnabled();
    })) << "the row's page takes no line";
    ASSERT_EQ(scenario.MemberSays(kTeo, "Hello, row one"), "");
    EXPECT_TRUE(scenario.Until([&] { return Holds(*room, "Hello, row one"); })) << scenario.Member(kTeo).Output();
    EXPECT_TRUE(scenario.Until([] { return CAuditoriumVoteDlg::Open() != nullptr; }))
        << scenario.Member(kTeo).Output();
    if (CAuditoriumVoteDlg* vote = CAuditoriumVoteDlg::Open())
        vote->DestroyWindow();
    EXPECT_EQ(scenario.Stop(), "");
}

} // namespace
} // namespace stagemember

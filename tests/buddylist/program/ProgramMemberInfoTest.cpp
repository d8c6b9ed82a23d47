// The information command of kesto's list on the real service link against the test server: the
// member is looked up, and the answer opens the member information with where the member stands
// (a replica's number, a private room), or takes the chat client into that room.

#include "buddylist/im/CIMManager.h"
#include "buddylist/im/IMServiceLinkRoute.h"
#include "buddylist/program/ProgramMemberInfo.h"
#include "buddylist/program/ProgramFrameParts.h"
#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "platform/base/SuitePrograms.h"
#include "platform/controls/Dialogs.h"
#include "server/place/TypeWord.h"
#include "tests/buddylist/im/ChatClientStandIn.h"
#include "tests/buddylist/service/BuddyServerKit.h"

#include <optional>

namespace {

using zxserver::TypeWord;

// The record goes into the server's service list and into the place model as well: the sign-on
// looks for a listed service, and the model answers for the record it was given.
constexpr uint32_t kBuddyServiceRecord = 0x5001;
constexpr const char* kLounge = "http://127.0.0.1/lounge.htm";
constexpr const char* kHideout = "http://127.0.0.1/hideout.htm";

// Each test starts signed on with two members placed, and a scripted dialog stands in for the
// user. SetUp builds server, link, route and member information in that order, since each is made
// from the ones before; TearDown takes them down in reverse.
class ProgramMemberInfoTest : public buddytest::BuddyServerTest
{
protected:
    void SetUp() override
    {
        BuddyServerTest::SetUp();
        zxserver::ServerConfig config;
        config.services.push_back({kBuddyServiceRecord, 327, 0, {}});
        StartServer(config);
        zxserver::PlaceModel& model = *places->model();
        model.setBuddyListService(kBuddyServiceRecord);
        model.setAccount("runner@buddy", "secret");
        // Mira in the third copy of a replicated place, Teo in a private room.
        model.definePlace(kLounge, 20, TypeWord::OrdinaryPlace | TypeWord::ReplicaBit);
        zxserver::PlaceEntry entry;
        // Mira's replica number comes back as "3" in the dialog and as "rep=3" in the chat
        // client's address. Teo's room gets no entry, and his dialog shows "1".
        entry.replica = 3;
        model.setEntry(kLounge, entry);
        model.addMember(kLounge, 0, "Mira");
        model.definePlace(kHideout, 4, TypeWord::OrdinaryPlace | TypeWord::PrivateBit);
        model.addMember(kHideout, 0, "Teo");

        programs.SetFolder(standIn.Folder());
        link = std::make_unique<CServiceLink>();
        ASSERT_TRUE(link->Init(0));
        route = std::make_unique<IMServiceLinkRoute>(*link, manager, [] { return std::string("127.0.0.1"); });
        memberInfo = std::make_unique<ProgramMemberInfo>(*link, nullptr, programs, nullptr);
        // The lookup's answer reaches the member information through this receiver, so a command
        // needs both the route and memberInfo alive until its answer has come.
        route->SetMemberInfoReceiver(
            [this](MemberInfoMode mode, const MemberInfo& info) { memberInfo->Receive(mode, info); });
        parts.SetMemberInfo(memberInfo.get());
        ASSERT_EQ(link->SignOn("127.0.0.1", "runner@buddy", "secret", CServiceLink::kBuddyPlace), 0u);
        // The script keeps a copy of the dialog and then cancels it, so a test can look at the
        // controls after the dialog has closed.
        win::SetDialogScript([this](const win::DialogShown& d) {
            shown = d;
            d.click(win::IDCANCEL);
        });
    }
    void TearDown() override
    {
        // The script captures this fixture, so it is taken away before the members it writes to
        // are gone.
        win::SetDialogScript(nullptr);
        // parts was given a plain pointer, which is cleared before memberInfo is destroyed.
        parts.SetMemberInfo(nullptr);
        memberInfo.reset();
        route.reset();
        if (link)
            link->Shutdown();
        link.reset();
        BuddyServerTest::TearDown();
        // The default limits are static and outlast the fixture; the next test has to start from
        // the chat client's.
        TmblNdrStream::setDefaultLimits(TmblNdrLimits::chatClient());
    }
    // A missing dialog and a missing control both give "(none)", so a comparison fails with
    // readable text instead of following a null pointer.
    std::string Text(int id) const { return shown && shown->find(id) ? shown->find(id)->text : "(none)"; }

    imtest::ChatClientStandIn standIn{"programmeminfo"};
    SuitePrograms programs;
    std::unique_ptr<CServiceLink> link;
    CIMManager manager;
    std::unique_ptr<IMServiceLinkRoute> route;
    std::unique_ptr<ProgramMemberInfo> memberInfo;
    ProgramFrameParts parts;
    std::optional<win::DialogShown> shown;
};

TEST_F(ProgramMemberInfoTest, TheProfileCommandShowsWhereTheMemberStands)
{
    struct Case
    {
        const char* member;
        const char* room;
        const char* replica;
        bool goesToRoom;
    } cases[] = {
        {"Mira", kLounge, "3", true},
        {"Teo", "(Private Room)", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Without the reset, the wait for Teo would end at once on Mira's dialog.
        shown.reset();
        parts.RunMemberCommand(IPanelNeighbours::MemberCommand::Profile, c.member);
        ASSERT_TRUE(Until([&] { return shown.has_value(); }));
        EXPECT_EQ(shown->caption, std::string(c.member) + "'s member info...");
        EXPECT_EQ(Text(CMemberInfoDlg::kMemberName), c.member);
        EXPECT_EQ(Text(CMemberInfoDlg::kRoom), c.room);
        EXPECT_EQ(Text(CMemberInfoDlg::kReplica), c.replica);
        EXPECT_EQ(shown->find(CMemberInfoDlg::kGotoRoom)->enabled, c.goesToRoom);
    }
    // More information is a web page, not this dialog.
    shown.reset();
    parts.RunMemberCommand(IPanelNeighbours::MemberCommand::MoreInfo, "Mira");
    // This wait has to run out for the test to pass, hence 300 ms instead of the default 20000.
    EXPECT_FALSE(Until([&] { return shown.has_value(); }, 300));
}

TEST_F(ProgramMemberInfoTest, TheRoomSearchTakesTheChatClientIntoThatRoomWithoutTheDialog)
{
    standIn.Install();
    parts.RunMemberCommand(IPanelNeighbours::MemberCommand::GoToRoom, "Mira");
    ASSERT_TRUE(Until([&] { return standIn.Ran(); }));
    // The room's address travels as one query value, so its ":" becomes %3A and each "/" becomes
    // %2F.
    EXPECT_EQ(standIn.Report(), standIn.ReportOf("zx:///?rep=3&place=http%3A%2F%2F127.0.0.1%2Flounge.htm"));
    EXPECT_FALSE(shown.has_value());
}

} // namespace

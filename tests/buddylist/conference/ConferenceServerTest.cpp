// kesto's conference client in this process on its real service link against the test server,
// with its windows recorded, and zxmember's buddies Bob (who joins what he is invited to) and Cid
// (who declines) as the other members.
#include "buddylist/conference/CConfRoomClient.h"
#include "buddylist/conference/ConfServiceRoute.h"
#include "buddylist/im/IMServiceLinkRoute.h"
#include "buddylist/im/InstantMessageBlocks.h"
#include "buddylist/presence/CBLProtClient.h"
#include "buddylist/service/CServiceLink.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "testing/support/TempFolder.h"
#include "tests/buddylist/conference/ConfBodies.h"
#include "tests/buddylist/conference/ConfFakes.h"
#include "tests/buddylist/im/IMFakes.h"
#include "tests/buddylist/service/BuddyServerKit.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace conftest {
namespace {

// These ids name the two service records on the test server. They are not the service types:
// StartServerWithServices pairs them with types 327 and 334, and ConferenceRequests picks requests
// out by record id.
constexpr uint32_t kBuddyServiceRecord = 0x5001;
constexpr uint32_t kConferenceRecord = 0x5002;
const std::string kTitle = "runner's talk";

// The instant-message link with every message A sends kept.
class KeptLink : public IIMLink
{
public:
    explicit KeptLink(IIMLink& inner) : m_inner(inner) {}
    uint32_t SendToMember(uint32_t member, uint16_t kind, const std::string& text, const uint8_t* data,
                          uint32_t length) override
    {
        // Recorded before it is passed on, so a send that fails is listed too. The data is copied,
        // as the caller's buffer need not last.
        sent.push_back({member, kind, text, Bytes(data, data + length)});
        return m_inner.SendToMember(member, kind, text, data, length);
    }
    uint32_t GetMyMember() override { return m_inner.GetMyMember(); }
    uint32_t GetMyPlace() override { return m_inner.GetMyPlace(); }
    std::string GetMemberName(uint32_t member) override { return m_inner.GetMemberName(member); }
    std::string GetMemberPlaceName(uint32_t member) override { return m_inner.GetMemberPlaceName(member); }
    uint32_t SendWithText(uint32_t limit, const std::string& name, uint32_t a, uint32_t b, uint32_t tag) override
    {
        return m_inner.SendWithText(limit, name, a, b, tag);
    }
    bool FindService(uint32_t type, uint32_t& handle) override { return m_inner.FindService(type, handle); }
    uint32_t SendToService(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                           uint32_t length) override
    {
        return m_inner.SendToService(handle, code, text, data, length);
    }
    std::vector<imtest::Sent> sent;

private:
    // Not owned. The inner link has to outlive this one, which is why TearDown resets kept before
    // imRoute.
    IIMLink& m_inner;
};

// The dispatcher as kesto's frame hears it: a lost connection is counted.
class Dispatcher : public CBLProtClient
{
public:
    void DispatchServiceError(const std::string& server, uint16_t reason) override
    {
        // Counted before the base class handles the error, so a test can wait on errors and then
        // play the frame's part itself.
        ++errors;
        CBLProtClient::DispatchServiceError(server, reason);
    }
    int errors = 0;
};

// A buddy member's report lines, read on a thread of their own as they come (a read that waits
// would stop A's message loop).
struct Buddy
{
    std::unique_ptr<ServerProcess> process;
    std::thread reader;
    // Guards lines, which the reader thread fills while the test thread searches it.
    std::mutex guard;
    std::vector<std::string> lines;

    void StartReading()
    {
        reader = std::thread([this] {
            // An empty string ends the loop, and with it the thread.
            for (std::string line = process->firstLine(60000); !line.empty(); line = process->firstLine(60000)) {
                // Held for the push alone and not during the read, so Said and Lines don't have to
                // wait until the buddy prints something.
                std::lock_guard<std::mutex> hold(guard);
                lines.push_back(line);
            }
        });
    }
    void Stop()
    {
        // The process is stopped before the join, because the reader may be waiting for its next
        // line. Both checks let Stop run on a buddy that was not started or did not get as far as
        // StartReading. The join can't be left out: destroying a std::thread that is still
        // joinable ends the program.
        if (process)
            process->stop();
        if (reader.joinable())
            reader.join();
    }
    bool Said(const std::string& part)
    {
        std::lock_guard<std::mutex> hold(guard);
        // Searches all lines so far, so a line printed before the call counts as well. The part
        // should be specific enough not to match an earlier one.
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::vector<std::string> Lines()
    {
        // Returns a copy made under the lock, as the reader may go on adding lines.
        std::lock_guard<std::mutex> hold(guard);
        return lines;
    }
};

class ConferenceServerTest : public buddytest::BuddyServerTest
{
protected:
    void TearDown() override
    {
        // Users go before what they use: the client before its route, the kept link before the
        // instant-message route it wraps, and both routes before the service link they refer to.
        // Resetting the link earlier would leave the routes with a dangling reference.
        client.reset();
        route.reset();
        kept.reset();
        imRoute.reset();
        // Null when a test ended before SignOnA.
        if (link)
            link->Shutdown();
        link.reset();
        // Covers a buddy whose start failed as well; its reader must be joined before the fixture
        // is destroyed.
        for (Buddy* b : {&bob, &cid})
            b->Stop();
        BuddyServerTest::TearDown();
        // The default limits are static, so a value left by this test would carry over to later
        // tests in the same process.
        TmblNdrStream::setDefaultLimits(TmblNdrLimits::chatClient());
    }

    void StartServerWithServices()
    {
        zxserver::ServerConfig config;
        // The same record id is used twice: here with its service type, and below to tell the
        // model which record plays which part.
        config.services.push_back({kBuddyServiceRecord, 327, 0, {}});
        config.services.push_back({kConferenceRecord, 334, 0, {}});
        StartServer(config);
        places->model()->setBuddyListService(kBuddyServiceRecord);
        places->model()->setConferenceService(kConferenceRecord);
        places->model()->setAccount("runner@buddy", "secret");
    }

    bool StartBuddy(Buddy& buddy, const std::string& nickname, std::vector<std::string> more = {})
    {
        // The account on the server and the file handed to the process are made from the same
        // nickname, so "Bob" signs on with the password "Bob-pw".
        const std::string member = nickname + "@buddy";
        places->model()->setAccount(member, nickname + "-pw");
        // The password goes to the process in a file, which is then made readable and writable by
        // its owner alone.
        const std::string file = folder.write(nickname + ".pw", nickname + "-pw\n");
        ::chmod(file.c_str(), 0600);
        std::vector<std::string> args = {"--buddy", "--nickname", nickname, "--port", std::to_string(server->port()),
                                         "--password-file", file};
        args.insert(args.end(), more.begin(), more.end());
        buddy.process = std::make_unique<ServerProcess>();
        if (!buddy.process->start(ZX_MEMBER, args, folder.path(nickname + ".err")))
            return false;
        // Lines before the sign-on report are read here and dropped. The reader thread is started
        // after that line has come, so two threads do not read the output at once. An empty line
        // means no report came, and the start counts as failed.
        for (std::string line = buddy.process->firstLine(); !line.empty(); line = buddy.process->firstLine())
            if (line.rfind("zxmember: " + nickname + " signed on", 0) == 0) {
                buddy.StartReading();
                return true;
            }
        return false;
    }

    // A, signed on, its conference client and instant-message manager on the link.
    void SignOnA()
    {
        link = std::make_unique<CServiceLink>();
        ASSERT_TRUE(link->Init(0));
        // Built on the link and given the manager, so the link and manager must both outlive this
        // route.
        imRoute = std::make_unique<IMServiceLinkRoute>(*link, manager, [] { return std::string("127.0.0.1"); });
        // The manager is given this wrapper and not the route itself; that is how its messages end
        // up in kept->sent.
        kept = std::make_unique<KeptLink>(*imRoute);
        client = std::make_unique<CConfRoomClient>();
        route = std::make_unique<ConfServiceRoute>(*link, *client);
        dispatcher.Attach(nullptr, link.get());
        // The route is set before the sign-on, so that conference notifications have a receiver
        // from the first moment of the connection.
        link->Routes().Set(CConfRoomProt::kServiceType, route.get());
        ASSERT_EQ(link->SignOn("127.0.0.1", "runner@buddy", "secret", CServiceLink::kBuddyPlace), 0u);
        imEnv.settings.SetLastName("runner@buddy");
        manager.Init(*kept, imEnv, imWindows);
        manager.SetSignedOn(true);
        // The client is given its surroundings and the manager before SetServiceUp, which is the
        // call that lets it start asking the service.
        client->Init(*route, env, windows);
        client->SetIMManager(&manager);
        client->SetServiceUp(true);
    }

    std::vector<zxserver::PlaceModel::ServiceRequestSeen> ConferenceRequests(uint16_t code)
    {
        std::vector<zxserver::PlaceModel::ServiceRequestSeen> out;
        // Filtered by member as well, since Bob and Cid send conference requests of their own to
        // the same record.
        for (const auto& r : places->model()->serviceRequests())
            if (r.serviceId == kConferenceRecord && r.kind == code && r.member == "runner@buddy")
                out.push_back(r);
        return out;
    }

    // Built from iterators, not from a C string, because the bodies contain zero bytes. The result
    // can be compared with the request data the server model keeps.
    static std::string Text(const Body& body) { return std::string(body.bytes().begin(), body.bytes().end()); }

    win::test::TempFolder folder{"confserver"};
    Buddy bob;
    Buddy cid;
    std::unique_ptr<CServiceLink> link;
    std::unique_ptr<IMServiceLinkRoute> imRoute;
    std::unique_ptr<KeptLink> kept;
    std::unique_ptr<CConfRoomClient> client;
    std::unique_ptr<ConfServiceRoute> route;
    Dispatcher dispatcher;
    imtest::FakeSurroundings imEnv;
    imtest::RecordingWindows imWindows;
    CIMManager manager;
    FakeConfEnv env;
    RecordingConfWindows windows;
};

TEST_F(ConferenceServerTest, InvitedBuddiesJoinAndTalkAndTheConferenceSurvivesALostConnection)
{
    StartServerWithServices();
    ASSERT_TRUE(StartBuddy(bob, "Bob")) << bob.process->errorOutput();
    ASSERT_TRUE(StartBuddy(cid, "Cid", {"--decline-conferences"})) << cid.process->errorOutput();
    SignOnA();
    // Set before Bob joins, so that his record carries this name. Cid gets none.
    env.buddies["bob@buddy"] = "Bobby";
    const uint32_t me = link->GetMyMember();
    const uint32_t bobId = places->model()->memberId("bob@buddy");
    const uint32_t cidId = places->model()->memberId("cid@buddy");
    ASSERT_NE(bobId, 0u);
    ASSERT_NE(cidId, 0u);

    // A's Conference command: both buddies collected, then the new conference joined.
    client->AddPendingInvitee({bobId, ""}, "bob@buddy");
    client->AddPendingInvitee({cidId, ""}, "cid@buddy");
    client->SetInviteMessage("come talk");
    client->JoinNew("214500\n" + kTitle, CConfClient::kPlainJoin);
    // The full name is the byte 1E, A's member id and the text given to JoinNew. With member id
    // 100 it would be 1E, "100214500", a newline and "runner's talk"; the window title is the part
    // after the newline.
    const std::string name = "\x1E" + std::to_string(me) + "214500\n" + kTitle;

    // Code 4 is the join and code 3 the invitation, which needs the conference id from the join's
    // answer. Waiting for code 3 therefore means that the join has been answered.
    ASSERT_TRUE(Until([&] { return !windows.made.empty() && !ConferenceRequests(3).empty(); }));
    const auto joins = ConferenceRequests(4);
    ASSERT_EQ(joins.size(), 1u);
    // The join carries two zero numbers and the name; the id does not exist yet.
    EXPECT_EQ(joins[0].data, Text(Body().u32(0).u32(0).str(name)));
    EXPECT_EQ(joins[0].value, 1u);
    const uint32_t id = client->GetConfIdByName(name);
    ASSERT_NE(id, 0u);
    // One request invites both: conference id, message, number of invitees, then their ids in the
    // order they were collected.
    EXPECT_EQ(ConferenceRequests(3)[0].data, Text(Body().u32(id).str("come talk").u32(2).u32(bobId).u32(cidId)));
    // Besides the service request, each invitee was sent one instant message carrying the two-byte
    // block FE 20, in the same order.
    ASSERT_EQ(kept->sent.size(), 2u);
    for (const imtest::Sent& probe : kept->sent)
        EXPECT_EQ(probe.block, (Bytes{0xFE, 0x20}));
    EXPECT_EQ(kept->sent[0].member, bobId);
    EXPECT_EQ(kept->sent[1].member, cidId);

    // The reference is still used after the connection is lost and restored, which holds because
    // the client keeps this window throughout.
    RecordingConfWindow& window = *windows.made[0];
    EXPECT_EQ(windows.journals[0][0], "create " + std::to_string(id) + " " + kTitle);
    // Bob joins and says his line; Cid declines.
    ASSERT_TRUE(Until([&] { return window.people.GetParticipantCount() == 2; }));
    // The journal shows the member name first and the buddy display name in brackets.
    EXPECT_NE(std::find(windows.journals[0].begin(), windows.journals[0].end(),
                        "add " + std::to_string(bobId) + " bob@buddy [Bobby]"),
              windows.journals[0].end());
    // Cid's refusal is read from Cid's own output, since declining does not make Cid a
    // participant.
    ASSERT_TRUE(Until([&] { return cid.Said("declined " + kTitle); })) << ::testing::PrintToString(cid.Lines());
    ASSERT_TRUE(Until([&] {
        const Journal& j = windows.journals[0];
        return std::find(j.begin(), j.end(), "in Bobby: Bob is here") != j.end();
    }));
    // In order of joining: A opened the conference, Bob followed, and Cid is absent after
    // declining.
    EXPECT_EQ(places->model()->conferences().members(name), (std::vector<uint32_t>{me, bobId}));

    // A's own line shows once and reaches Bob.
    client->SendText("hello bob", id);
    // Bob reports the conference id and the sender's member id, so this also shows that the line
    // went to the right conference under A's name.
    ASSERT_TRUE(Until([&] { return bob.Said("line in " + std::to_string(id) + " from " + std::to_string(me) +
                                            ": hello bob"); }));
    const Journal& j = windows.journals[0];
    // A line shown both when sent and when the server passes it round would be counted twice here.
    EXPECT_EQ(std::count_if(j.begin(), j.end(), [](const std::string& l) { return l.find("hello bob") != l.npos; }),
              1);

    // The server closes A's connection: the conference keeps its window, without id or people.
    server->drop(places->model()->connectionOf("runner@buddy"));
    ASSERT_TRUE(Until([&] { return dispatcher.errors > 0; }));
    // Nothing in this fixture tells the client about the lost connection, so the test makes the
    // call a frame would make.
    client->OnDisconnected();
    EXPECT_EQ(window.conferenceId, 0u);
    EXPECT_EQ(window.people.GetParticipantCount(), 0);
    // The entry stays at its place with id 0, not removed, so that the later sign-on has something
    // to join again.
    EXPECT_EQ(client->GetEntry(0)->conferenceId, 0u);
    // The loss is not reported by a box from the conference client.
    EXPECT_TRUE(env.boxes.empty());

    // Signed on again with the service back: the conference is joined again under its name.
    ASSERT_EQ(link->SignOn("127.0.0.1", "runner@buddy", "secret", CServiceLink::kBuddyPlace), 0u);
    // Read again, because a new connection may be given another member id; the checks below
    // compare with this one.
    const uint32_t meAgain = link->GetMyMember();
    client->SetServiceUp(true);
    // Two people again: Bob, who stayed in, and A.
    ASSERT_TRUE(Until([&] { return window.conferenceId != 0 && window.people.GetParticipantCount() == 2; }));
    // The old entry was used again and no second one added.
    EXPECT_EQ(client->GetEntryCount(), 1);
    // Bob now comes first, since A left with the connection and entered again after him.
    EXPECT_EQ(places->model()->conferences().members(name), (std::vector<uint32_t>{bobId, meAgain}));
    // The name is unchanged, so it still contains the member id from the first sign-on even if A
    // now has another. A name rebuilt from the new id could open a different conference, without
    // Bob.
    EXPECT_EQ(ConferenceRequests(4).back().data, Text(Body().u32(0).u32(0).str(name)));
    EXPECT_EQ(ConferenceRequests(4).back().value, meAgain);
}

TEST_F(ConferenceServerTest, AnInvitationFromBobShowsOnceAndJoinsHisConference)
{
    StartServerWithServices();
    ASSERT_TRUE(StartBuddy(bob, "Bob")) << bob.process->errorOutput();
    SignOnA();
    const uint32_t me = link->GetMyMember();
    const uint32_t bobId = places->model()->memberId("bob@buddy");

    // A conference that Bob stands in: he answers an invitation inside an instant message and
    // joins it; A's manager hears the answer.
    const std::string bobs = "\x1E" + std::to_string(bobId) + "101010\nbob's";
    // The name carries Bob's member id as though he had opened the conference. The block travels
    // inside an instant message, so A asks the conference service for nothing at this point.
    const imblock::Bytes invitation = imblock::Invitation(bobs);
    ASSERT_EQ(manager.Send(bobId, 5, "talk?", invitation.data(), static_cast<uint32_t>(invitation.size())), 0u);
    // Bob alone is in; A has sent an invitation without joining.
    ASSERT_TRUE(Until([&] { return places->model()->conferences().members(bobs).size() == 1; }));
    ASSERT_TRUE(Until([&] { return !imEnv.conferences.empty(); }));
    // rfind with position 0 matches only at the start of the string, so this is a test for a
    // prefix; whatever follows the member id is left open.
    EXPECT_EQ(imEnv.conferences[0].rfind("join " + bobs + " " + std::to_string(bobId), 0), 0u);
    ASSERT_TRUE(Until([&] { return bob.Said("line in"); })) << ::testing::PrintToString(bob.Lines());

    // The server hands A an Invited of Bob's conference twice: one dialog.
    ASSERT_TRUE(places->model()->conferences().sendInvited(bobs, bobId, me, "join me"));
    ASSERT_TRUE(places->model()->conferences().sendInvited(bobs, bobId, me, "join me"));
    ASSERT_TRUE(Until([&] {
        // The client posts the opening of the dialog as a job and nothing else here runs the
        // queue, so the wait has to run it on each round.
        env.RunPosted();
        return !windows.dialogs.empty();
    }));
    // The second Invited has come too once a line Bob says after it has.
    client->JoinByName("\x1E" "0marker", CConfClient::kPlainJoin);
    // This works as a marker: the answer to this join comes over the same connection after the two
    // notifications. The name is written as two literals because a hex escape takes in all hex
    // digits after it, and "\x1E0" would be read as one number.
    ASSERT_TRUE(Until([&] { return client->GetConfIdByName("\x1E" "0marker") != 0; }));
    // A dialog for the second Invited would be waiting in the queue, so the jobs are run once more
    // before counting.
    env.RunPosted();
    ASSERT_EQ(windows.dialogs.size(), 1u);
    // Checked as a prefix, because the conference id that ends the line is not known beforehand;
    // it is taken from there next.
    EXPECT_EQ(windows.dialogs[0].find("invite-from " + bobs + " | join me | " + std::to_string(bobId) + " bob@buddy"),
              0u);

    // Cancel forgets it; a later Invited shows it again; Join puts A in with Bob.
    const uint32_t conferenceId = std::stoul(windows.dialogs[0].substr(windows.dialogs[0].rfind('|') + 2));
    // As long as an invitation is held, another Invited for the same conference opens no dialog.
    // Forgetting it is what lets the next one through.
    client->ForgetInvitation(conferenceId);
    ASSERT_TRUE(places->model()->conferences().sendInvited(bobs, bobId, me, "join me"));
    ASSERT_TRUE(Until([&] {
        env.RunPosted();
        return windows.dialogs.size() == 2;
    }));
    client->JoinByName(bobs, CConfClient::kPlainJoin);
    // Forgotten while the join may still be unanswered; the join has to go through regardless.
    client->ForgetInvitation(conferenceId);
    // The marker conference made the first window, so Bob's is made[1], with its lines in
    // journals[1].
    ASSERT_TRUE(Until([&] { return windows.made.size() == 2 && windows.made[1]->people.GetParticipantCount() == 2; }));
    EXPECT_EQ(client->GetConfIdByName(bobs), conferenceId);
    const Journal& journal = windows.journals[1];
    // The brackets are empty because this test puts no display name for Bob into env.buddies.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "add " + std::to_string(bobId) + " bob@buddy []"),
              journal.end());
    EXPECT_EQ(places->model()->conferences().members(bobs), (std::vector<uint32_t>{bobId, me}));
}

} // namespace
} // namespace conftest

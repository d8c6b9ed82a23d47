// The ignore-list upload over HTTP against a loopback peer: the request carries the encoded
// query, the answer is thrown away without a file anywhere, a silent peer ends by the time-out
// with a second upload dropped meanwhile, and destroying the uploader stops a hanging upload.

#include "client/core/neighbours/CoreNeighbours.h"
#include "client/core/programs/HttpIgnoreListUpload.h"
#include "platform/base/Trace.h"
#include "testing/support/Deadline.h"
#include "testing/support/LocalHttpPeer.h"
#include "testing/support/TempFolder.h"
#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using coretest::CoreTest;
using win::test::LocalHttpPeer;
using namespace std::chrono_literals;

// Runs the test in an empty current and temporary folder, to see that nothing lands in either.
class IgnoreListUploadTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        ASSERT_NE(peer.Port(), 0);
        m_oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
        const char* tmp = std::getenv("TMPDIR");
        m_oldTmp = tmp ? std::optional<std::string>(tmp) : std::nullopt;
        ::setenv("TMPDIR", work.path().c_str(), 1);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_oldFolder);
        if (m_oldTmp)
            ::setenv("TMPDIR", m_oldTmp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        CoreTest::TearDown();
    }

    bool WorkIsEmpty() const { return std::filesystem::is_empty(work.path()); }

    win::test::TempFolder work{"zxupload"};
    LocalHttpPeer peer;

private:
    std::filesystem::path m_oldFolder;
    std::optional<std::string> m_oldTmp;
};

TEST_F(IgnoreListUploadTest, TheEncodedListReachesThePeerAndTheAnswerIsThrownAway)
{
    HttpIgnoreListUpload upload(10000, 1024);
    CoreNeighbours neighbours = app->Neighbours();
    neighbours.ignoreUpload = &upload;
    app->SetNeighbours(neighbours);
    const std::string query = "?user=Rolf+%26+co&ignored=ann%3Bbob%3D1%26x+y";
    // One answer within the bound and one over it (a failure): neither is kept anywhere.
    struct Case
    {
        const char* path;
        std::string body;
        size_t failures;
    };
    const Case cases[] = {
        {"/ignore", "<html>thanks</html>", 0},
        {"/big", std::string(4096, 'x'), 1},
    };
    app->m_loginUser = "Rolf & co";
    for (const Case& c : cases) {
        std::vector<std::string> traces;
        win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
        peer.Set(c.path + query, {200, c.body});
        app->m_signOn.loginUserName = peer.Url(c.path);
        app->UploadIgnoreList("ann;bob=1&x y");
        upload.Wait();
        win::trace::SetNone();
        EXPECT_EQ(traces.size(), c.failures) << c.path;
    }
    const std::vector<LocalHttpPeer::Request> requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].target, cases[i].path + query);
    }
    EXPECT_TRUE(WorkIsEmpty());
}

TEST_F(IgnoreListUploadTest, ASilentPeerEndsByTheTimeOutAndASecondUploadMeanwhileIsDropped)
{
    peer.Set("/silent?n=1", {200, "", true, true});
    std::vector<std::string> traces;
    win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    // The time-out must leave the request time to reach the peer, which a busy machine takes.
    HttpIgnoreListUpload upload(win::DWORD(win::test::ScaledMs(2000)), 1024);
    upload.Start(peer.Url("/silent?n=1"));
    EXPECT_TRUE(upload.Running());
    upload.Start(peer.Url("/silent?n=2"));
    upload.Wait();
    // After the time-out the next upload starts again.
    peer.Set("/after", {200, "ok"});
    upload.Start(peer.Url("/after"));
    upload.Wait();
    std::vector<std::string> targets;
    for (const LocalHttpPeer::Request& request : peer.Requests())
        targets.push_back(request.target);
    win::trace::SetNone();
    EXPECT_EQ(targets, (std::vector<std::string>{"/silent?n=1", "/after"}));
    // The dropped one and the time-out; the answered one traces nothing.
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_NE(traces[0].find("dropped"), std::string::npos) << traces[0];
    EXPECT_NE(traces[1].find("timed out"), std::string::npos) << traces[1];
    EXPECT_TRUE(WorkIsEmpty());
}

TEST_F(IgnoreListUploadTest, DestroyingTheUploaderStopsAHangingUpload)
{
    peer.Set("/silent", {200, "", true, true});
    const auto started = std::chrono::steady_clock::now();
    {
        HttpIgnoreListUpload upload(60000, 1024);
        upload.Start(peer.Url("/silent"));
        // Wait until the peer holds the request, so the worker is inside the transfer.
        const auto held = win::test::DeadlineAfter(5s);
        while (peer.Requests().empty() && std::chrono::steady_clock::now() < held)
            std::this_thread::sleep_for(10ms);
        ASSERT_EQ(peer.Requests().size(), 1u);
    }
    // Well before the minute of the time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
}

} // namespace

// zxmember's buddy role against the test server in this process: it signs on as kesto does, with
// the password of its file (never of its command line), enters the buddy place and tells the
// buddy-list service that it is visible, so that a watcher sees it online; a password file that
// other users could read, or a wrong password, signs nobody on.

#include "testing/server/TestServer.h"
#include "testing/server/place/PlaceServer.h"
#include "testing/support/TempFolder.h"
#include "tests/platform/net/MessagePump.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBuddyServiceRecord = 0x5001;
constexpr const char* kPassword = "s3cret;with:marks";

class ZxMemberBuddyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zxserver::ServerConfig config;
        config.services.push_back({kBuddyServiceRecord, 327, 0, {}});
        server = std::make_unique<zxtest::TestServer>(std::move(config));
        ASSERT_TRUE(server->start());
        places = std::make_unique<zxtest::PlaceServer>(*server);
        places->model()->setBuddyListService(kBuddyServiceRecord);
        places->model()->setAccount("Ann@buddy", kPassword);
    }

    void TearDown() override
    {
        member.reset();
        server->stop();
        places.reset();
    }

    std::string passwordFile(const std::string& text, mode_t mode)
    {
        const std::string file = folder.write("ann.pw", text);
        ::chmod(file.c_str(), mode);
        return file;
    }

    bool launch(const std::string& file)
    {
        member = std::make_unique<ServerProcess>();
        return member->start(ZX_MEMBER_PROGRAM,
                             {"--buddy", "--nickname", "Ann", "--port", std::to_string(server->port()),
                              "--password-file", file},
                             folder.path("ann.err"));
    }

    // The lines it reports up to the one that begins with last ("" when that never comes).
    std::vector<std::string> linesUpTo(const std::string& last)
    {
        std::vector<std::string> lines;
        for (std::string line = member->firstLine(); !line.empty(); line = member->firstLine()) {
            lines.push_back(line);
            if (line.rfind(last, 0) == 0)
                return lines;
        }
        lines.push_back("");
        return lines;
    }

    win::test::TempFolder folder{"zxmember-buddy"};
    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;
    std::unique_ptr<ServerProcess> member;
};

TEST_F(ZxMemberBuddyTest, SignsOnAsKestoDoesAndIsSeenOnline)
{
    places->model()->buddyList().signOn("bob@buddy", 99);
    ASSERT_TRUE(places->model()->buddyList().request("bob@buddy", 'A', std::string("\x00\x09" "ann@buddy", 11)));
    ASSERT_TRUE(launch(passwordFile(std::string(kPassword) + "\n", 0600)));

    // The service's hello ('h') may come while the sign-on is still being answered or after it.
    std::vector<std::string> lines = linesUpTo("zxmember: Ann signed on");
    EXPECT_EQ(lines.front(), "zxmember: Ann connecting to 127.0.0.1:" + std::to_string(server->port()));
    EXPECT_EQ(lines.back(), "zxmember: Ann signed on as Ann@buddy in zxbuddy://razerer") << member->errorOutput();
    if (std::find(lines.begin(), lines.end(), "zxmember: Ann visible") == lines.end()) {
        const std::vector<std::string> later = linesUpTo("zxmember: Ann visible");
        lines.insert(lines.end(), later.begin(), later.end());
    }
    // The visible flag answers the hello at once.
    const auto hello = std::find(lines.begin(), lines.end(), "zxmember: Ann service 327 code 104 ");
    ASSERT_NE(hello, lines.end()) << member->errorOutput();
    ASSERT_NE(std::next(hello), lines.end());
    EXPECT_EQ(*std::next(hello), "zxmember: Ann visible");

    // The visible flag reaches the server after the member has reported it.
    MessagePump pump;
    ASSERT_TRUE(pump.until([&] { return !places->model()->serviceRequests().empty(); }));
    const auto model = places->model();
    ASSERT_EQ(model->signOns().size(), 1u);
    EXPECT_EQ(model->signOns()[0].network, 2);
    EXPECT_EQ(model->signOns()[0].memberType, 0x102);
    const auto& requests = model->serviceRequests();
    EXPECT_EQ(requests.back().kind, 'V');
    EXPECT_EQ(requests.back().data, std::string("\x01", 1));
    EXPECT_TRUE(model->buddyList().seen("bob@buddy", "ann@buddy"));

    EXPECT_EQ(member->stop(), 0) << member->errorOutput();
}

// Plain instant messages are answered with a quote; a message with a block (an automatic reply,
// an invitation) is not, so that two programs that answer cannot answer each other for ever.
TEST_F(ZxMemberBuddyTest, AnswersPlainInstantMessagesWithAQuote)
{
    ASSERT_TRUE(launch(passwordFile(std::string(kPassword) + "\n", 0600)));
    ASSERT_EQ(linesUpTo("zxmember: Ann signed on").back(), "zxmember: Ann signed on as Ann@buddy in zxbuddy://razerer")
        << member->errorOutput();
    ASSERT_NE(places->model()->addMember("zxbuddy://razerer", 0, "bob@buddy"), 0u);
    ASSERT_TRUE(places->model()->whisperFrom("bob@buddy", "ann@buddy", "hi", std::string("\0\0\0\1", 4)));
    ASSERT_TRUE(places->model()->whisperFrom("bob@buddy", "ann@buddy", "hello ann", ""));
    const std::vector<std::string> lines = linesUpTo("zxmember: Ann answered");
    std::vector<std::string> messages;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(messages),
                 [](const std::string& line) {
                     return line.find("message") != std::string::npos || line.find("answer") != std::string::npos;
                 });
    EXPECT_EQ(messages, (std::vector<std::string>{"zxmember: Ann message from bob@buddy 68 65 6c 6c 6f 20 61 6e 6e",
                                                  "zxmember: Ann answered bob@buddy"}))
        << member->errorOutput();
    EXPECT_EQ(member->stop(), 0) << member->errorOutput();
}

TEST_F(ZxMemberBuddyTest, SignsNobodyOnWithoutItsOwnersPassword)
{
    struct Case
    {
        const char* what;
        std::string text;
        mode_t mode;
        int exitCode;
        std::string error;
    };
    const Case cases[] = {
        {"readable by the group", kPassword, 0640, 2, "must be a file of this user with mode 0600"},
        {"readable by everyone", kPassword, 0644, 2, "must be a file of this user with mode 0600"},
        {"a wrong password", "guess", 0600, 1, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(launch(passwordFile(c.text, c.mode))) << c.what;
        EXPECT_EQ(member->exitCode(), c.exitCode) << c.what;
        EXPECT_NE(member->errorOutput().find(c.error), std::string::npos) << c.what << ": " << member->errorOutput();
    }
    // Only the wrong password reached the server.
    EXPECT_EQ(places->model()->signOns().size(), 1u);
    ASSERT_TRUE(launch(folder.path("missing.pw")));
    EXPECT_EQ(member->exitCode(), 2);
}

} // namespace

// zxpages as the run starts it: where it listens, the pages of the run's places under their
// addresses, the lobby's links, and its stopping.

#include "testing/pages/RunPages.h"
#include "testing/support/Deadline.h"
#include "tests/testing/server/app/ServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kAddress = "127.0.0.2";

// The whole answer to a GET of path (the peer closes the connection after it); "" on failure.
std::string Get(uint16_t port, const std::string& path)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, kAddress.c_str(), &address.sin_addr);
    std::string answer;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + kAddress + "\r\n\r\n";
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
            char buffer[4096];
            pollfd p{fd, POLLIN, 0};
            ssize_t n;
            while (::poll(&p, 1, win::test::ScaledMs(10000)) > 0 &&
                   (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
                answer.append(buffer, size_t(n));
        }
    }
    if (fd >= 0)
        ::close(fd);
    return answer;
}

class ZxPagesProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.start(ZX_PAGES_PROGRAM, {"--address", kAddress}, error));
        std::smatch m;
        const std::string line = program.firstLine();
        ASSERT_TRUE(std::regex_match(line, m, std::regex("zxpages: listening on 127\\.0\\.0\\.2:([0-9]+)")))
            << line << program.errorOutput();
        port = uint16_t(std::stoi(m[1]));
        base = "http://" + kAddress + ":" + m[1].str();
        // The sign-on values for the run's server follow, one a line.
        for (size_t i = 0; i < zxtest::serviceValues(base).size(); ++i)
            valueLines.push_back(program.firstLine());
    }

    void TearDown() override { std::filesystem::remove(error); }

    const std::string error =
        (std::filesystem::temp_directory_path() / ("zxpages-" + std::to_string(::getpid()) + ".err"))
            .string();
    ServerProcess program;
    uint16_t port = 0;
    std::string base;
    std::vector<std::string> valueLines;
};

TEST_F(ZxPagesProgramTest, ServesEveryPlacePageUnderItsAddressAndNothingElse)
{
    const std::string ok = "HTTP/1.1 200 ";
    struct Case
    {
        const char* path;
        const char* title; // nullptr: not served
    };
    // The places that scripts/run's scene and start place name, and the directory page of value 1002.
    constexpr Case cases[] = {
        {"/lobby.htm", "The Lobby"},
        {"/garden.htm", "The Garden"},
        {"/rooftop.htm", "Rooftop Lounge"},
        {"/auditorium.htm", "Main Auditorium"},
        {"/closed.htm", "Auditorium Closed"},
        {"/directory.htm", "Directory"},
        // The pages of the server's other sign-on values.
        {"/help.htm", "Help"},
        {"/release-notes.htm", "Release Notes"},
        {"/home.htm", "Home"},
        {"/people.htm", "People"},
        {"/directory-2.htm", "Directory, Page 2"},
        {"/directory-3.htm", "Directory, Page 3"},
        {"/profile.htm", "Member Directory"},
        {"/games.htm", "Games"},
        {"/community.htm", "Community Center"},
        // A member's profile, for each of the run's people.
        {"/profile.htm?user=Runner", "Profile of Runner"},
        {"/profile.htm?user=Partner", "Profile of Partner"},
        {"/profile.htm?user=Mira", "Profile of Mira"},
        {"/profile.htm?user=Teo", "Profile of Teo"},
        {"/profile.htm?user=Ann", "Profile of Ann"},
        {"/profile.htm?user=Nobody", nullptr},
        {"/", nullptr},
        {"/lobby.htm?x=1", nullptr},
        {"/../lobby.htm", nullptr},
    };
    for (const Case& c : cases) {
        const std::string answer = Get(port, c.path);
        if (!c.title) {
            EXPECT_EQ(answer.rfind("HTTP/1.1 404 ", 0), 0u) << c.path << "\n" << answer;
            continue;
        }
        EXPECT_EQ(answer.rfind(ok, 0), 0u) << c.path << "\n" << answer;
        EXPECT_NE(answer.find("\r\nContent-Type: text/html; charset=utf-8\r\n"), std::string::npos) << c.path;
        EXPECT_NE(answer.find("<title>" + std::string(c.title) + "</title>"), std::string::npos) << c.path;
    }
    EXPECT_EQ(zxtest::runPages(base).size(), 20u) << "a page the table above does not name";
}

// The lines after the first give the run's server the sign-on values that name these pages.
TEST_F(ZxPagesProgramTest, NamesItsServicePagesAsTheServersSignOnValues)
{
    const std::vector<std::string> expected = {
        "zxpages: value 1004=" + base + "/help.htm",
        "zxpages: value 1005=" + base + "/release-notes.htm",
        "zxpages: value 1006=" + base + "/home.htm",
        "zxpages: value 1008=" + base + "/people.htm",
        "zxpages: value 1011=" + base + "/directory-2.htm",
        "zxpages: value 1012=" + base + "/directory-3.htm",
        "zxpages: value 1018=" + base + "/profile.htm",
        "zxpages: value 1020=" + base + "/games.htm",
        "zxpages: value 1021=" + base + "/community.htm",
    };
    EXPECT_EQ(valueLines, expected);
}

// The place link of a page's address, written out as the client's own scheme reads it.
std::string PlaceLinkOf(uint16_t port, const std::string& path)
{
    return "zx:///?place=http%3A%2F%2F127.0.0.2%3A" + std::to_string(port) + "%2F" + path.substr(1);
}

TEST_F(ZxPagesProgramTest, LobbyLinksToAnotherPlacePageAndByPlaceLinkToAThird)
{
    const std::string lobby = Get(port, "/lobby.htm");
    EXPECT_NE(lobby.find("<a href=\"" + base + "/garden.htm\">"), std::string::npos) << lobby;
    EXPECT_NE(lobby.find("<a href=\"" + PlaceLinkOf(port, "/rooftop.htm") + "\">"), std::string::npos) << lobby;
    // Every other place leads back to the lobby.
    EXPECT_NE(Get(port, "/garden.htm").find("<a href=\"" + base + "/lobby.htm\">"), std::string::npos);
}

// The Directory window follows no page: its places are place links, which move the member there.
TEST_F(ZxPagesProgramTest, TheDirectoryPagesNameTheirPlacesByPlaceLinks)
{
    struct Case
    {
        const char* page;
        std::vector<const char*> places;
    };
    const Case cases[] = {
        {"/directory.htm", {"/lobby.htm", "/garden.htm", "/rooftop.htm", "/auditorium.htm", "/closed.htm"}},
        {"/directory-2.htm", {"/auditorium.htm", "/closed.htm"}},
        {"/directory-3.htm", {"/garden.htm", "/rooftop.htm"}},
    };
    for (const Case& c : cases) {
        const std::string directory = Get(port, c.page);
        for (const char* place : c.places) {
            EXPECT_NE(directory.find("<a href=\"" + PlaceLinkOf(port, place) + "\">"), std::string::npos)
                << c.page << ": " << place << "\n" << directory;
            EXPECT_EQ(directory.find("<a href=\"" + base + place + "\">"), std::string::npos) << c.page << ": " << place;
        }
    }
}

// What a member opens these pages for is on them: help on the program's commands, the people of
// the run with where they are, the members with their profiles.
TEST_F(ZxPagesProgramTest, TheCommunityPagesHoldWhatAMemberOpensThemFor)
{
    struct Case
    {
        const char* page;
        std::vector<std::string> texts;
    };
    const std::string profile = base + "/profile.htm?user=";
    const Case cases[] = {
        {"/help.htm",
         {"Every web page is a chat room", "<b>Send</b>", "<b>Send Instant Message...</b>", "<b>Call</b>",
          "<b>Go, Favorite Places, Add To Favorites</b>", "<b>Tools, Quick Directory</b>",
          "<b>Games, Start a Game...</b>", "<b>Guided Tours, Guide a Tour</b>", "<b>Participate...</b>",
          "<b>LAUNCH BUDDY LIST</b>", "<a href=\"" + PlaceLinkOf(port, "/lobby.htm") + "\">Back to the Lobby</a>"}},
        {"/release-notes.htm", {"<h2>This release</h2>", "Voice calls and file transfer"}},
        {"/home.htm",
         {"<a href=\"" + PlaceLinkOf(port, "/lobby.htm") + "\">The Lobby</a>",
          "<a href=\"" + base + "/people.htm\">Who is online</a>", "<a href=\"" + base + "/help.htm\">"}},
        // The start place's people, Ann on the buddy list only, and no Partner without a second
        // kivrooms.
        {"/people.htm",
         {"4 people are online",
          "<td><a href=\"" + profile + "Mira\">Mira</a></td><td><a href=\"" + PlaceLinkOf(port, "/lobby.htm") +
              "\">in The Lobby</a></td>",
          "<td><a href=\"" + profile + "Runner\">Runner</a></td>",
          "<td><a href=\"" + profile + "Teo\">Teo</a></td>",
          "<td><a href=\"" + profile + "Ann\">Ann</a></td><td>on the buddy list, in no room</td>"}},
        {"/profile.htm",
         {"<a href=\"" + profile + "Mira\">Mira</a>: Illustrator", "<a href=\"" + profile + "Ann\">Ann</a>",
          "<a href=\"" + profile + "Partner\">Partner</a>"}},
        // Mira's profile is the one she answers with in the room.
        {"/profile.htm?user=Mira",
         {"<td>Female</td>", "<td>Painting, hiking</td>", "<td>Illustrator</td>", "<td>Colour outside the lines.</td>",
          "<a href=\"" + PlaceLinkOf(port, "/lobby.htm") + "\">Go to Mira</a>"}},
        {"/profile.htm?user=Partner", {"<td>not online</td>"}},
    };
    for (const Case& c : cases) {
        const std::string answer = Get(port, c.page);
        for (const std::string& text : c.texts)
            EXPECT_NE(answer.find(text), std::string::npos) << c.page << ": " << text << "\n" << answer;
    }
    EXPECT_EQ(Get(port, "/people.htm").find(">Partner<"), std::string::npos);
}

// Where the run puts its people: in the auditorium, Mira in row 1 and Teo on the stage; with a
// second kivrooms, Partner too.
TEST(RunPagesTest, ThePeoplePageFollowsTheRunsStartPlaceAndSecondKivrooms)
{
    const std::string base = "http://127.0.0.2:4000";
    const auto people = [&](const zxtest::RunCast& cast) {
        for (const zxtest::RunPage& p : zxtest::runPages(base, cast))
            if (p.path == "/people.htm")
                return p.html;
        return std::string();
    };
    const std::string auditorium = zxtest::placeLink(base + "/auditorium.htm");
    const std::string inAuditorium = people({"auditorium", true});
    for (const std::string& text :
         {std::string("5 people are online"), "<a href=\"" + auditorium + "\">in row 1 of Main Auditorium</a>",
          "<a href=\"" + auditorium + "\">on the stage of Main Auditorium, hosting the show</a>",
          "<a href=\"" + base + "/profile.htm?user=Partner\">Partner</a></td><td><a href=\"" + auditorium +
              "\">in Main Auditorium</a>"})
        EXPECT_NE(inAuditorium.find(text), std::string::npos) << text << "\n" << inAuditorium;
    EXPECT_EQ(zxtest::placeLink(base + "/lobby.htm"), "zx:///?place=http%3A%2F%2F127.0.0.2%3A4000%2Flobby.htm");
}

TEST_F(ZxPagesProgramTest, StopsOnTerminateListingTheRequestsItRead)
{
    Get(port, "/lobby.htm");
    Get(port, "/missing.htm");
    EXPECT_EQ(program.stop(), 0) << program.errorOutput();
    EXPECT_EQ(program.firstLine(), "zxpages: GET /lobby.htm");
    EXPECT_EQ(program.firstLine(), "zxpages: GET /missing.htm");
}

// A run keeps its pages' port: zxpages listens on the port asked for, also right after the last
// one on it ended with connections closed; when another program holds it, on a free one, saying so.
TEST(ZxPagesOptionsTest, ListensOnThePortAskedForOrOnAFreeOneWhileItIsTaken)
{
    const std::string error =
        (std::filesystem::temp_directory_path() / ("zxpages-port-" + std::to_string(::getpid()) + ".err"))
            .string();
    const auto listening = [](ServerProcess& program) -> unsigned {
        std::smatch m;
        const std::string line = program.firstLine();
        return std::regex_match(line, m, std::regex("zxpages: listening on 127\\.0\\.0\\.2:([0-9]+)"))
                   ? unsigned(std::stoul(m[1]))
                   : 0u;
    };
    ServerProcess first;
    ASSERT_TRUE(first.start(ZX_PAGES_PROGRAM, {"--address", kAddress}, error));
    const unsigned kept = listening(first);
    ASSERT_NE(kept, 0u) << first.errorOutput();
    ASSERT_NE(Get(uint16_t(kept), "/lobby.htm"), "");
    {
        ServerProcess taken;
        ASSERT_TRUE(taken.start(ZX_PAGES_PROGRAM, {"--address", kAddress, "--port", std::to_string(kept)}, error));
        const unsigned other = listening(taken);
        EXPECT_NE(other, 0u);
        EXPECT_NE(other, kept);
        EXPECT_NE(taken.errorOutput().find("zxpages: port " + std::to_string(kept) +
                                           " on 127.0.0.2 is taken; listening on a free one"),
                  std::string::npos)
            << taken.errorOutput();
        EXPECT_EQ(taken.stop(), 0);
    }
    EXPECT_EQ(first.stop(), 0);
    ServerProcess again;
    ASSERT_TRUE(again.start(ZX_PAGES_PROGRAM, {"--address", kAddress, "--port", std::to_string(kept)}, error));
    EXPECT_EQ(listening(again), kept) << again.errorOutput();
    EXPECT_NE(Get(uint16_t(kept), "/garden.htm").find("<title>The Garden</title>"), std::string::npos);
    EXPECT_EQ(again.stop(), 0);
    std::filesystem::remove(error);
}

TEST(ZxPagesOptionsTest, RefusesUnknownOptionsAndUnusableAddresses)
{
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        const char* error;
    };
    const Case cases[] = {
        {{"--port", "65536"}, 2, "zxpages: unknown option \"--port\""},
        {{"--port", "80x"}, 2, "zxpages: unknown option \"--port\""},
        {{"--port"}, 2, "zxpages: unknown option \"--port\""},
        {{"--place", "garden"}, 2, "zxpages: unknown option \"--place\""},
        {{"--address"}, 2, "zxpages: unknown option \"--address\""},
        {{"--address", "not-an-address"}, 1, "zxpages: cannot listen on not-an-address"},
        {{"--address", "192.0.2.1"}, 1, "zxpages: cannot listen on 192.0.2.1"},
    };
    const std::string error =
        (std::filesystem::temp_directory_path() / ("zxpages-" + std::to_string(::getpid()) + ".err"))
            .string();
    for (const Case& c : cases) {
        ServerProcess program;
        ASSERT_TRUE(program.start(ZX_PAGES_PROGRAM, c.args, error));
        EXPECT_EQ(program.exitCode(), c.exitCode) << c.args[0];
        EXPECT_NE(program.errorOutput().find(c.error), std::string::npos) << program.errorOutput();
    }
    std::filesystem::remove(error);
}

} // namespace

// Place links, command lines and hand-over files, with the community check against a small
// server list.

#include "client/browser/links/CPlaceAddress.h"
#include "client/core/programs/IBuddyListNotice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Feeds links, command lines and files on disk to CPlaceAddress and checks the place, community,
// server and layout it keeps. The fixture writes a small server list into a temporary folder for
// each test, builds addresses that look communities up in it, and removes the folder afterwards.
// The buddy list double records each announced community with name and password, joined by '|'.
struct RecordingBuddyList : IBuddyListNotice
{
    void SendBuddyListConnect(const std::string& community, const std::string& name,
                              const std::string& password) override
    {
        calls.push_back(community + "|" + name + "|" + password);
    }
    std::vector<std::string> calls;
};

class CPlaceAddressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/placeaddressXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The community "chat.example" is only part of a listed host and of a community name.
        write("zxserver.hst", "Home\tserver.example\r\n"
                              "chat.example fans\tchat.example.org\r\n"
                              "\t\t\r\n"
                              "No tab here other.example\n"
                              "  Listed  \t  Listed.Example  ");
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder + "/" + name;
        // Binary mode keeps the mixed "\r\n" and "\n" line ends as given. The temporary stream
        // closes at the end of the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    CPlaceAddress address(bool withList = true)
    {
        PlaceAddressContext context;
        context.servers.defaultServer = "default.example";
        // Without the list the path names a file that is not created, which stands for a failed
        // read.
        context.serverListPath = withList ? folder + "/zxserver.hst" : folder + "/missing.hst";
        context.buddyList = &buddy;
        return CPlaceAddress(context);
    }

    std::string folder;
    RecordingBuddyList buddy;
};

TEST_F(CPlaceAddressTest, PlaceLinks)
{
    struct Case
    {
        const char* link;
        const char* place;
        const char* community;
        const char* server;
        // A link without the matching keys leaves 0, 1 and 1000 here.
        int replicated, replica, layout;
        const char* game;
    };
    // A place runs to the end of the link, so "&b=2" stays part of it; with ZXURL=1 it is the text
    // before that key, and a later Place is ignored. A community must equal a whole host of the
    // list, apart from case and surrounding blanks: "chat.example" and the name "Home" both give
    // the default with an empty server. Places with a zx, zxs, zxm, javascript or file scheme are
    // dropped, also when the scheme shows only after decoding, as in "%6Aavascript%3Ax".
    const Case cases[] = {
        {"zx:///?rep=2&place=http%3A//h/r.htm?a=1&b=2", "http://h/r.htm?a=1&b=2", "", "", 1, 2, 1000, ""},
        {"zx:///?place=http:/host/r.htm", "http://host/r.htm", "", "", 0, 1, 1000, ""},
        {"zx:///?place=http://host/r.htm", "http://host/r.htm", "", "", 0, 1, 1000, ""},
        {"room.htm?ZXURL=1&Community=listed.example", "room.htm?", "listed.example", "listed.example", 0, 1, 1000, ""},
        {"room.htm?ZXURL=1&Community=LISTED.EXAMPLE&Place=x", "room.htm?", "LISTED.EXAMPLE",
         "LISTED.EXAMPLE", 0, 1, 1000, ""},
        {"zx:///?Community=localhost", "", "default.example", "", 0, 1, 1000, ""},
        {"zx:///?Community=127.0.0.1", "", "default.example", "", 0, 1, 1000, ""},
        {"zx:///?Community=LOCALHOST", "", "default.example", "", 0, 1, 1000, ""},
        {"zx:///?Community=server.example", "", "server.example", "server.example", 0, 1, 1000, ""},
        {"zx:///?Community=chat.example", "", "default.example", "", 0, 1, 1000, ""},
        {"zx:///?Community=Home", "", "default.example", "", 0, 1, 1000, ""},
        {"zx:///?Replicated=-3", "", "", "", 1, 1, 1000, ""},
        {"zx:///?Replicated=abc", "", "", "", 1, 0, 1000, ""},
        {"zx:///?Layout=t", "", "", "", 0, 1, 3, ""},
        {"zx:///?Layout=x", "", "", "", 0, 1, 1000, ""},
        {"zx:///?GameName=Chess/", "", "", "", 0, 1, 1000, "Chess"},
        {"zx:///?place=Main%20Lobby", "Main Lobby", "", "", 0, 1, 1000, ""},
        {"zx:///?place=http://h/r.htm", "http://h/r.htm", "", "", 0, 1, 1000, ""},
        {"zx:///?place=zxs://x/?Guest=yes", "", "", "", 0, 1, 1000, ""},
        {"zx:///?place=ZXM://x/?Action=1", "", "", "", 0, 1, 1000, ""},
        {"zx:///?place=zx://x/?place=y", "", "", "", 0, 1, 1000, ""},
        {"zx:///?place=javascript:alert(1)", "", "", "", 0, 1, 1000, ""},
        {"zx:///?place=file:///etc/passwd", "", "", "", 0, 1, 1000, ""},
        {"zx:///?place=zxs%3A//x/", "", "", "", 0, 1, 1000, ""},
        {"zx:///?place=%6Aavascript%3Ax", "", "", "", 0, 1, 1000, ""},
    };
    for (const auto& c : cases) {
        CPlaceAddress a = address();
        // True means that the text is a place link, not that it names a place: the rows with a
        // dropped place also return true.
        ASSERT_TRUE(a.ParsePlaceUrl(c.link)) << c.link;
        EXPECT_EQ(a.GetPlaceUrl(), c.place) << c.link;
        EXPECT_EQ(a.GetCommunity(), c.community) << c.link;
        EXPECT_EQ(a.GetServer(), c.server) << c.link;
        EXPECT_EQ(a.IsReplicated(), c.replicated) << c.link;
        EXPECT_EQ(a.GetReplica(), c.replica) << c.link;
        EXPECT_EQ(a.GetLayout(), c.layout) << c.link;
        EXPECT_EQ(a.GetGameName(), c.game) << c.link;
    }
}

TEST_F(CPlaceAddressTest, NotPlaceLinksLeaveTheRecordResetAndSendNothing)
{
    for (const char* link : {"room.htm?ZXURL=0&Community=x", "http://h/r.htm", "zxs://x/", ""}) {
        CPlaceAddress a = address();
        EXPECT_FALSE(a.ParsePlaceUrl(link)) << link;
        EXPECT_FALSE(a.HasPlaceUrl() || a.HasCommunity() || a.HasLayout());
    }
    // The addresses of the loop share one buddy list, so this covers the four refused links
    // together.
    EXPECT_TRUE(buddy.calls.empty());
    CPlaceAddress a = address();
    a.ParsePlaceUrl("zx:///?Community=server.example");
    // The contrast to the refused links: an accepted community is announced once, here with empty
    // name and password.
    EXPECT_EQ(buddy.calls, std::vector<std::string>{"server.example||"});
}

TEST_F(CPlaceAddressTest, MissingListTurnsEveryOtherCommunityIntoTheDefault)
{
    CPlaceAddress a = address(/*withList=*/false);
    // This host is in the fixture's list and is accepted by the other tests; only the missing file
    // turns it into the default.
    a.ParsePlaceUrl("zx:///?Community=server.example");
    EXPECT_EQ(a.GetCommunity(), "default.example");
    EXPECT_EQ(a.GetServer(), "");
    // The default server's own name needs no list entry.
    a.ParsePlaceUrl("zx:///?Community=default.example");
    EXPECT_EQ(a.GetCommunity(), "default.example");
}

TEST_F(CPlaceAddressTest, CommandLines)
{
    struct Case { const char* line; const char* place; const char* community; int replica; };
    // Plain words end at a blank, so "next" is not part of the place, but '&' and '#' are. Their
    // values are not decoded: "%41+b" stays. In a link the value is decoded only after the keys
    // are found, so "%26Community%3Dx" becomes place text and sets no community.
    const Case cases[] = {
        {"Community=server.example Place=http://h/r.htm?a=1&b=2#t next", "http://h/r.htm?a=1&b=2#t",
         "server.example", 1},
        {"zx:///?rep=3&place=Main%20Lobby%26Community%3Dx", "Main Lobby&Community=x", "", 3},
        {"ZX:///?place=x", "x", "", 1},
        {"Place=%41+b", "%41+b", "", 1},
    };
    for (const auto& c : cases) {
        CPlaceAddress a = address();
        a.ParseCommandLine(c.line);
        EXPECT_EQ(a.GetPlaceUrl(), c.place) << c.line;
        EXPECT_EQ(a.GetCommunity(), c.community) << c.line;
        EXPECT_EQ(a.GetReplica(), c.replica) << c.line;
    }
}

TEST_F(CPlaceAddressTest, HandOverFileIsReadAndDeleted)
{
    // The first word has 208 characters and is passed over without stopping the reading of the
    // next line.
    const std::string path = write("handover", std::string(200, 'P') + "=skipped\n"
                                               "Community=server.example Place=page.htm?x=1 Layout=b\n");
    CPlaceAddress a = address();
    // The leading blanks must not keep the rest from being taken as a file name.
    a.ParseCommandLine("  " + path);
    // The file reader gives "1" for "Place=page.htm?x=1", whereas a command line keeps a further
    // '=' inside the value.
    EXPECT_EQ(a.GetPlaceUrl(), "1");
    EXPECT_EQ(a.GetCommunity(), "server.example");
    EXPECT_EQ(a.GetServer(), "server.example");
    EXPECT_EQ(a.GetLayout(), 1);
    // A file that supplied a key counts as handed over and is removed after reading.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(CPlaceAddressTest, LongWordIsSkippedWhole)
{
    // 6 characters of "Place=" and 194 more make a word of exactly 200, which is already too long.
    // It is dropped rather than cut, so no shortened place appears.
    const std::string path = write("handover", "Place=" + std::string(194, 'x'));
    CPlaceAddress a = address();
    // The result tells that the file could be read, even though nothing was taken from it.
    EXPECT_TRUE(a.ParsePlaceFile(path));
    EXPECT_FALSE(a.HasPlaceUrl());
    EXPECT_TRUE(fs::exists(path)); // no key read: not a hand-over
}

TEST_F(CPlaceAddressTest, ForeignFilesStayUntouched)
{
    const std::string keyless = write("notes.txt", "just some words\n");
    const std::string target = write("target", "Place=room\n");
    const std::string link = folder + "/link";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

    CPlaceAddress a = address();
    a.ParseCommandLine(keyless);
    EXPECT_EQ(a.GetPlaceUrl(), "");
    EXPECT_TRUE(fs::exists(keyless));

    // A symbolic link is refused before its target counts: the target holds a valid Place, yet no
    // place is set, and neither the link nor the target is removed.
    EXPECT_FALSE(a.ParsePlaceFile(link));
    EXPECT_FALSE(a.HasPlaceUrl());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(target));

    EXPECT_FALSE(a.ParsePlaceFile(folder)); // a folder is no hand-over file

    // Giving a file to another user needs root, so for other users this part is skipped and the
    // test still passes.
    if (geteuid() == 0) {
        const std::string foreign = write("foreign", "Place=room\n");
        ASSERT_EQ(chown(foreign.c_str(), 1234, 1234), 0);
        // A file owned by someone else is read like any other, but it is not deleted.
        EXPECT_TRUE(a.ParsePlaceFile(foreign));
        EXPECT_EQ(a.GetPlaceUrl(), "room");
        EXPECT_TRUE(fs::exists(foreign));
    }
}

} // namespace

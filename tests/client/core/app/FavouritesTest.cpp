// The favourites menu: the community's favourites file served by a loopback HTTP peer, the
// entries and menu items it gives, when it is not taken, and the default entries.

#include "testing/support/Deadline.h"
#include "tests/client/core/CoreTestKit.h"

#include "platform/base/Trace.h"
#include "platform/shell/Shell.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/LocalHttpPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <utility>

namespace coretest {
namespace {

using win::test::LocalHttpPeer;

constexpr unsigned kChatMenu = 128;
constexpr int kFavouritesPopup = 8; // "Kiv&chat" in the chat window's menu bar

using MenuItems = std::vector<std::pair<unsigned, std::string>>;

// A fetcher that holds each download until the test opens the gate, then fetches for real. The
// hold is bounded so that a download made inside the sign-on callback fails the test instead of
// hanging it.
class Gate
{
public:
    HttpWorker::Fetch Fetch()
    {
        return [this](const win::HttpTransferRequest& request) {
            {
                std::unique_lock lock(m_mutex);
                if (!m_changed.wait_for(lock, win::test::Scaled(std::chrono::seconds(30)),
                                        [this] { return m_open; }))
                    m_timedOut = true;
            }
            return win::HttpTransfer(request);
        };
    }
    void Set(bool open)
    {
        std::lock_guard lock(m_mutex);
        m_open = open;
        m_changed.notify_all();
    }
    bool TimedOut()
    {
        std::lock_guard lock(m_mutex);
        return m_timedOut;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_timedOut = false;
};

class FavouritesTest : public CoreTest
{
protected:
    LocalHttpPeer peer;
    win::HMENU bar = nullptr;
    win::HMENU favouritesMenu = nullptr;
    Gate gate;
    HttpFavouritesDownload gated{gate.Fetch()};

    ~FavouritesTest() override { gate.Set(true); }

    void UseGatedDownload()
    {
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.favourites = &gated;
        app->SetNeighbours(neighbours);
    }

    void SetUp() override
    {
        CoreTest::SetUp();
        ASSERT_NE(peer.Port(), 0);
        bar = win::LoadMenu(win::AfxGetResourceHandle(), win::MAKEINTRESOURCE(kChatMenu));
        ASSERT_TRUE(win::SetMenu(fakes.GetChatWindowResult, bar));
        favouritesMenu = win::GetSubMenu(bar, kFavouritesPopup);
        ASSERT_EQ(win::GetMenuItemID(favouritesMenu, 0), 32882u);
        edition.editionStrings[2] = "http://chat.example.net";
        edition.editionStrings[3] = "http://chat.example.net/members";
        app->m_signOn.authenticationUrl = peer.Url("/login");
        app->m_signOn.favouritesUrl = peer.Url("/fav.ini");
        fakes.Take();
    }

    MenuItems Items() const
    {
        MenuItems items;
        for (int i = 0; i < win::GetMenuItemCount(favouritesMenu); ++i) {
            char text[300] = {};
            win::GetMenuString(favouritesMenu, static_cast<win::UINT>(i), text, sizeof text,
                               win::MF_BYPOSITION);
            items.emplace_back(win::GetMenuItemID(favouritesMenu, i), text);
        }
        return items;
    }
    static MenuItems OriginalItems()
    {
        MenuItems items;
        for (unsigned i = 0; i <= 10; ++i)
            items.emplace_back(32882 + i, "OPEN_" + std::to_string(i));
        return items;
    }
    static MenuItems DefaultItems() { return {{32882, "VOzeda"}, {32883, "Member Directory"}}; }
    void ExpectDefaultEntries()
    {
        EXPECT_EQ(app->m_favourites[0].text, "VOzeda");
        EXPECT_EQ(app->m_favourites[0].url, "http://chat.example.net");
        EXPECT_EQ(app->m_favourites[1].text, "Member Directory");
        EXPECT_EQ(app->m_favourites[1].url, "http://chat.example.net/members");
        for (size_t i = 2; i < app->m_favourites.size(); ++i)
            EXPECT_TRUE(app->m_favourites[i].text.empty() && app->m_favourites[i].url.empty()) << i;
    }
    bool TableEmpty() const
    {
        for (const auto& entry : app->m_favourites)
            if (!entry.text.empty() || !entry.url.empty())
                return false;
        return true;
    }
    void Serve(const std::string& ini) { peer.Set("/fav.ini", {200, ini}); }
    // Starts the download, waits for the worker and runs what it posted back.
    bool Load()
    {
        if (!app->LoadFavourites())
            return false;
        favourites.Wait();
        RunPosted();
        return true;
    }
    // Nothing of a download is left in the private folder.
    bool NoTemporaryFile() const
    {
        const std::string tmp = folder.path("tmp");
        return !std::filesystem::exists(tmp) || std::filesystem::is_empty(tmp);
    }
};

TEST_F(FavouritesTest, FileFillsTwentyFiveEntriesAndElevenMenuItemsAtMost)
{
    // A bullet takes an entry but no item, a "version" section takes neither; so the eleventh
    // linked section is entry 11 and gets no item although entries remain.
    std::string ini = "[News]\r\nurl=http://h/news\r\n[Heading]\r\nbul=Channels\r\n[Ver]\r\nversion=3\r\n";
    for (int i = 2; i <= 30; ++i)
        ini += "[L" + std::to_string(i) + "]\r\nurl=http://h/" + std::to_string(i) + "\r\n";
    Serve(ini);
    app->m_programVersion = 7;
    app->m_favourites[24] = {"stale", "http://stale/"};

    ASSERT_TRUE(Load());
    EXPECT_EQ(app->m_programVersion, 180);
    MenuItems expected = {{32882, "News"}};
    for (unsigned n = 2; n <= 10; ++n)
        expected.emplace_back(32882 + n, "L" + std::to_string(n));
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(app->m_favourites[0].url, "http://h/news");
    EXPECT_EQ(app->m_favourites[1].text, "Heading");
    EXPECT_EQ(app->m_favourites[1].url, "ChannelsEXBULLET");
    for (size_t n = 2; n < 25; ++n) {
        EXPECT_EQ(app->m_favourites[n].text, "L" + std::to_string(n)) << n;
        EXPECT_EQ(app->m_favourites[n].url, "http://h/" + std::to_string(n)) << n;
    }
    EXPECT_EQ(app->CountLinkEntries(), 24);
    EXPECT_EQ(app->CountBulletEntries(), 1);
    EXPECT_EQ(fakes.Take(), "HideBroadcast()");
    EXPECT_TRUE(std::filesystem::exists(folder.path("tmp")));
    EXPECT_TRUE(NoTemporaryFile()) << "the downloaded file goes with the load";
}

TEST_F(FavouritesTest, ValuesAndLimitsOfOneEntry)
{
    const std::string longName(300, 'n');
    const std::string longBullet(600, 'b');
    Serve("[" + longName + "]\r\nurl=http://h/long\r\n"
          "[Bullet]\r\nbul=" + longBullet + "\r\n"
          "[Both]\r\nbul=ignored\r\nurl=http://h/both\r\n"
          "[Missing]\r\nurl=ERROR\r\n"
          "[Empty]\r\nurl=\r\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(app->m_favourites[0].text, std::string(254, 'n'));
    // The mark stays at the end of a bullet cut to the address limit.
    EXPECT_EQ(app->m_favourites[1].url, std::string(503, 'b') + "EXBULLET");
    EXPECT_EQ(app->m_favourites[2].url, "http://h/both");
    EXPECT_EQ(app->m_favourites[3].text, "Empty") << "a key reading \"ERROR\" is missing";
    EXPECT_EQ(app->m_favourites[3].url, "");
    EXPECT_EQ(Items(), (MenuItems{{32882, std::string(254, 'n')}, {32884, "Both"}, {32885, "Empty"}}));
    EXPECT_EQ(app->CountLinkEntries(), 2);

    // The menu, whose first item is now entry 0's, is found again at the next sign-on; so is one
    // that begins with entry 1 because entry 0 is a bullet.
    Serve("[Heading]\r\nbul=x\r\n[A]\r\nurl=http://h/a\r\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Items(), (MenuItems{{32883, "A"}}));
    Serve("[B]\r\nurl=http://h/b\r\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Items(), (MenuItems{{32882, "B"}}));
}

// The broadcast page lists the marked entries in table order, whatever links stand between them.
TEST_F(FavouritesTest, BulletEntriesAreTheMarkedOnesInTableOrder)
{
    Serve("[A]\r\nurl=http://h/a\r\n[Games]\r\nbul=http://games/\r\n[B]\r\nurl=http://h/b\r\n"
          "[Music]\r\nbul=Tunes\r\n[C]\r\nurl=http://h/c\r\n");
    ASSERT_TRUE(Load());
    std::vector<std::string> marked;
    for (const auto& entry : app->GetBulletEntries())
        marked.push_back(entry.text + " " + entry.url);
    EXPECT_EQ(marked, (std::vector<std::string>{"Games http://games/EXBULLET", "Music TunesEXBULLET"}));
    EXPECT_EQ(app->CountBulletEntries(), 2);
}

TEST_F(FavouritesTest, AFileWithoutLinksGivesTheDefaults)
{
    Serve("[Heading]\r\nbul=Channels\r\n[Ver]\r\nversion=2\r\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Items(), DefaultItems());
    ExpectDefaultEntries();
    EXPECT_EQ(fakes.Take(), "HideBroadcast()");
}

TEST_F(FavouritesTest, FavouritesNotAskedForLeaveTheMenuAndADownloadThatGivesNoneEndsInTheDefaults)
{
    const std::string port = std::to_string(peer.Port());
    peer.Set("/big.ini", {200, "[A]\r\nurl=http://h/a\r\n" + std::string(300 * 1024, ';')});
    peer.Set("/empty.ini", {200, "no sections here\r\n"});
    peer.Set("/gone.ini", {404, "[A]\r\nurl=http://h/a\r\n"});
    struct Case
    {
        std::string favourites;
        std::string authentication;
        bool asked; // whether the peer was asked for the file
    };
    const Case cases[] = {
        {"", peer.Url("/login"), false},
        // "http://no..." switches the favourites off before anything else.
        {"http://none.example/fav.ini", "http://none.example/", false},
        // Only the community's own web server is asked.
        {"http://localhost:" + port + "/fav.ini", peer.Url("/login"), false},
        {peer.Url("/fav.ini"), "http://127.0.0.1/login", false},
        {"http://127.0.0.1:" + port + "@evil.example/fav.ini", peer.Url("/login"), false},
        {peer.Url("/fav.ini"), "", false},
        {peer.Url("/big.ini"), peer.Url("/login"), true},
        {peer.Url("/empty.ini"), peer.Url("/login"), true},
        {peer.Url("/gone.ini"), peer.Url("/login"), true},
    };
    Serve("[A]\r\nurl=http://h/a\r\n");
    for (const Case& c : cases) {
        app->m_favourites[0] = {"old", "http://old/"};
        app->m_signOn.favouritesUrl = c.favourites;
        app->m_signOn.authenticationUrl = c.authentication;
        const size_t requestsBefore = peer.Requests().size();
        EXPECT_EQ(Load(), c.asked) << c.favourites;
        EXPECT_EQ(peer.Requests().size() > requestsBefore, c.asked) << c.favourites;
        if (c.asked) {
            // A download that gives nothing ends in the default menu once it comes back.
            EXPECT_EQ(Items(), DefaultItems()) << c.favourites;
            ExpectDefaultEntries();
            EXPECT_EQ(fakes.Take(), "HideBroadcast()") << c.favourites;
        } else {
            EXPECT_TRUE(TableEmpty()) << c.favourites;
            EXPECT_EQ(Items(), OriginalItems()) << c.favourites;
            EXPECT_EQ(fakes.Take(), "") << c.favourites;
        }
        EXPECT_TRUE(NoTemporaryFile()) << c.favourites;
    }
}

// The sign-on callback starts the download and returns; the menu changes only once the worker
// has posted the file back and the message loop runs.
TEST_F(FavouritesTest, TheDownloadLeavesTheSignOnCallbackAndItsFileComesBackThroughTheMessageLoop)
{
    UseGatedDownload();
    Serve("[A]\r\nurl=http://h/a\r\n");
    app->GetConnection().connected();
    EXPECT_FALSE(gate.TimedOut()) << "the callback waited for the download";
    EXPECT_EQ(Items(), OriginalItems());
    EXPECT_EQ(fakes.Take(),
              "OpenUrl(\"" + peer.Url("/login") + "?nickname=&ver=180\", 1) | SetHistoryRecording(0)")
        << "the sign-on goes on meanwhile";

    gate.Set(true);
    gated.Wait();
    EXPECT_EQ(Items(), OriginalItems()) << "posted back, not run yet";
    RunPosted();
    EXPECT_EQ(Items(), (MenuItems{{32882, "A"}}));
    EXPECT_EQ(app->m_favourites[0].url, "http://h/a");
    EXPECT_EQ(fakes.Take(), "HideBroadcast()");
    EXPECT_TRUE(NoTemporaryFile());
}

// A file that comes back after its sign-on is over changes nothing, and its temporary file goes.
TEST_F(FavouritesTest, AFileOfAnEarlierSignOnIsDropped)
{
    UseGatedDownload();
    peer.Set("/old.ini", {200, "[Old]\r\nurl=http://h/old\r\n"});
    peer.Set("/new.ini", {200, "[New]\r\nurl=http://h/new\r\n"});
    struct Case
    {
        const char* what;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"a new sign-on whose own file is still on its way",
         [&] {
             gate.Set(false);
             app->m_signOn.favouritesUrl = peer.Url("/new.ini");
             EXPECT_TRUE(app->LoadFavourites());
         }},
        {"a switch to another server", [&] { app->ResetSessionTexts(); }},
        {"the session ended", [&] { app->SetPlace(nullptr); }},
    };
    for (const Case& c : cases) {
        const MenuItems before = Items();
        app->m_signOn.authenticationUrl = peer.Url("/login");
        app->m_signOn.favouritesUrl = peer.Url("/old.ini");
        gate.Set(true);
        ASSERT_TRUE(app->LoadFavourites()) << c.what;
        gated.Wait();
        c.meanwhile();
        RunPosted();
        EXPECT_EQ(Items(), before) << c.what;
        EXPECT_TRUE(TableEmpty()) << c.what;
        EXPECT_TRUE(NoTemporaryFile()) << c.what;
        // The new sign-on's own file is taken when it comes.
        gate.Set(true);
        gated.Wait();
        RunPosted();
    }
    EXPECT_EQ(Items(), (MenuItems{{32882, "New"}}));
}

TEST_F(FavouritesTest, AnAddressWithoutSchemeIsFetchedOverHttp)
{
    Serve("[A]\r\nurl=http://h/a\r\n");
    app->m_signOn.favouritesUrl = "127.0.0.1:" + std::to_string(peer.Port()) + "/fav.ini";
    ASSERT_TRUE(Load());
    EXPECT_EQ(Items(), (MenuItems{{32882, "A"}}));
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].target, "/fav.ini");
}

TEST_F(FavouritesTest, SignOnWithoutFavouritesSetsTheDefaults)
{
    app->m_signOn.favouritesUrl.clear();
    app->m_directoryAtStart = 1;
    fakes.answers["OpenDirectoryWindow"] = true;
    app->GetConnection().connected();
    EXPECT_EQ(Items(), DefaultItems());
    ExpectDefaultEntries();
    // The favourites come first, then the sign-on page, then the directory.
    EXPECT_EQ(fakes.Take(), "HideBroadcast() | OpenUrl(\"" + peer.Url("/login") +
                                "?nickname=&ver=180\", 1) | SetHistoryRecording(0) | "
                                "OpenDirectoryWindow(1, 1) | NavigateDirectoryWindow(\"\")");
}

TEST_F(FavouritesTest, ResetWithoutTheMenuChangesNothing)
{
    win::SetMenu(fakes.GetChatWindowResult, nullptr);
    app->m_favourites[5] = {"kept", "http://kept/"};
    app->ResetFavouritesMenu();
    EXPECT_EQ(app->m_favourites[5].url, "http://kept/");
    EXPECT_EQ(fakes.Take(), "");
    win::DestroyMenu(bar);
}

TEST_F(FavouritesTest, OpeningAFavouriteGoesThroughTheAddressPolicy)
{
    std::vector<std::string> traces;
    win::trace::SetCallback([&](std::string_view line) { traces.emplace_back(line); });
    std::vector<std::vector<std::string>> spawned;
    win::SetShellSpawnHook([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return win::ERROR_SUCCESS;
    });
    app->m_favourites[0] = {"Web", "http://chat.example.net/page"};
    app->m_favourites[1] = {"Local", "file:///etc/passwd"};
    app->m_favourites[2] = {"Place", "zx:///?place=Lobby"};
    for (int i = 0; i < 3; ++i)
        app->OnOpenFavourite(i);
    win::SetShellSpawnHook(nullptr);
    win::trace::ResetToEnvironment();
    EXPECT_EQ(traces, std::vector<std::string>{"Address refused: scheme \"file\", host \"\", 18 bytes"});
    EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", "http://chat.example.net/page"}}));
    EXPECT_EQ(fakes.Take(), "HandleLink(\"zx:///?place=Lobby\")");
}

} // namespace
} // namespace coretest

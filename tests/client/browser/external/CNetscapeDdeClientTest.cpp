/*
 * Runs the DDE bridge against a fake browser and checks both directions: the transactions it sends
 * when views attach and pages open, and its answers and posts when the browser calls back. The
 * slot number AttachView returns leads to the view's record in the later calls. A test makes the
 * fake act through script, compares the answer it gives back, and calls DispatchPosted before it
 * looks at a view's messages. The list parser and the slot limit are tested without the fake.
 */
#include "client/browser/external/CNetscapeDdeClient.h"

#include "client/browser/external/ExternalBrowserMessages.h"
#include "tests/client/browser/external/FakeExternalBrowserRig.h"

#include <gtest/gtest.h>

namespace {

using namespace win;
using namespace win::test;

// What the bridge sends when the first view attaches, in this order: a poke with the client's
// name, then one request for each protocol word. A second view adds none of these.
const std::vector<std::string> kRegistration = {
    "poke WWW_RegisterURLEcho Razerer Chat <null>\\x00", "request WWW_RegisterProtocol Razerer Chat,ZX",
    "request WWW_RegisterProtocol Razerer Chat,ZXS",     "request WWW_RegisterProtocol Razerer Chat,ZXM",
    "request WWW_RegisterProtocol Razerer Chat,KWO",
};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CNetscapeDdeClientTest : public FakeExternalBrowserFixture
{
protected:
    // What reached the fake, in order, once count transactions have.
    std::vector<std::string> transactions(size_t count)
    {
        // Too few transactions are a failure but do not stop the helper, so the caller's
        // comparison still shows which ones are absent.
        EXPECT_TRUE(PumpUntil([&] { return reports("poke ").size() + reports("request ").size() >= count; }));
        std::vector<std::string> out;
        // Both kinds are picked from the one list of lines, since two separate queries would lose
        // the order between pokes and requests.
        for (const std::string& line : m_lines.texts())
            if (line.rfind("poke ", 0) == 0 || line.rfind("request ", 0) == 0)
                out.push_back(line);
        return out;
    }

    CNetscapeDdeClient m_bridge;
};

TEST_F(CNetscapeDdeClientTest, OutgoingTransactionsInOrder)
{
    RecordingNetscapeView first, second;
    const int a = m_bridge.AttachView(&first);
    const int b = m_bridge.AttachView(&second);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // A slot's first open knows no window and sends 0xFFFFFFFF. The browser answers window 1, so
    // the second open for the same slot names 0x1, while the other view's slot starts with
    // 0xFFFFFFFF again.
    m_bridge.OpenUrl("http://pages.test/a", a);
    EXPECT_EQ(m_bridge.Record(a)->windowId, 1u) << "the window the browser answered";
    m_bridge.OpenUrl("http://pages.test/b", a);
    m_bridge.OpenUrl("http://pages.test/c", b);
    auto expected = Concat(kRegistration,
                           {
                               "request WWW_OpenURL \"http://pages.test/a\",,0xFFFFFFFF,0x3,,,Razerer Chat",
                               "request WWW_OpenURL \"http://pages.test/b\",,0x1,0x3,,,Razerer Chat",
                               "request WWW_OpenURL \"http://pages.test/c\",,0xFFFFFFFF,0x3,,,Razerer Chat",
                           });
    EXPECT_EQ(transactions(expected.size()), expected);

    // The last detach stops the service; the next attach registers everything again.
    m_bridge.DetachView(a);
    EXPECT_TRUE(m_bridge.IsRegistered()) << "one view is left";
    m_bridge.DetachView(b);
    EXPECT_FALSE(m_bridge.IsRegistered());
    EXPECT_EQ(m_bridge.AttachView(&first), 0);
    // Five registrations, three opens and five registrations again: 13 transactions in all.
    EXPECT_EQ(transactions(expected.size() + kRegistration.size()), Concat(expected, kRegistration));
}

TEST_F(CNetscapeDdeClientTest, WindowInformationAndItsTitleRule)
{
    RecordingNetscapeView view;
    const int slot = m_bridge.AttachView(&view);
    m_bridge.OpenUrl("http://pages.test/room", slot);
    CNetscapeWindowRecord* record = m_bridge.Record(slot);
    struct Case
    {
        const char* title;
        const char* stored;
    };
    // The stored title is the text between the brackets. Without a closing bracket the whole title
    // stays, even after an opening one; without an opening bracket the text starts at the
    // beginning, so "a]b" gives "a". In "x]y[z]" the first closing bracket stands before the
    // opening one and does not end the text.
    const Case cases[] = {
        {"News [Room 5]", "Room 5"},  {"Plain title", "Plain title"}, {"a]b", "a"}, {"x]y[z]", "z"},
        {"Only [open", "Only [open"},
    };
    for (const Case& c : cases) {
        script(std::string("title 1 ") + c.title);
        // Emptied so that the URL compared below can only come from this call's answer.
        record->url.clear();
        EXPECT_EQ(m_bridge.GetWindowInfo(record), 1) << c.title;
        EXPECT_EQ(record->title, c.stored) << c.title;
        EXPECT_EQ(record->url, "http://pages.test/room");
    }
    EXPECT_EQ(reports("request WWW_GetWindowInfo", std::size(cases)).back(), "request WWW_GetWindowInfo 0x1");
    EXPECT_EQ(m_bridge.GetWindowInfo(nullptr), 0);
}

TEST_F(CNetscapeDdeClientTest, AUrlWithCommasAndQuotesSurvivesTheRoundTrip)
{
    RecordingNetscapeView view;
    const int slot = m_bridge.AttachView(&view);
    // The URL travels in quotes, which keeps its commas from splitting the list, and its own
    // quotes and backslashes each get a backslash in front. The fake prints a backslash as \x5c,
    // so the one in b\c shows up twice in its report.
    const std::string url = "http://pages.test/q?a=\"1,2\",b\\c";
    m_bridge.OpenUrl(url, slot);
    EXPECT_EQ(
        reports("request WWW_OpenURL", 1).back(),
        "request WWW_OpenURL \"http://pages.test/q?a=\\x5c\"1,2\\x5c\",b\\x5c\\x5cc\",,0xFFFFFFFF,0x3,,,"
        "Razerer Chat");
    CNetscapeWindowRecord* record = m_bridge.Record(slot);
    // Emptied again: the URL has to come back from the browser's answer, with the quoting undone.
    record->url.clear();
    ASSERT_EQ(m_bridge.GetWindowInfo(record), 1);
    EXPECT_EQ(record->url, url);
    EXPECT_EQ(record->title, "Page");
}

TEST_F(CNetscapeDdeClientTest, TheBrowserOpensUrlsOfTheClientsProtocols)
{
    RecordingNetscapeView zx("zx"), other;
    const int slot = m_bridge.AttachView(&zx);
    m_bridge.AttachView(&other);
    // This page becomes the record's URL and is what the link's origin is compared with below.
    m_bridge.OpenUrl("http://pages.test/lobby", slot);
    // The answer as the fake prints it: the number from the request's third field as hex text,
    // here 0x7, filled up with zero bytes to 255.
    const std::string answer7 = "0x7" + [] {
        std::string zeros;
        for (int i = 0; i < 252; ++i)
            zeros += "\\x00";
        return zeros;
    }();
    EXPECT_EQ(script("request WWW_OpenURL \"zx://place,\\\"5\\\"\",,7"), answer7);
    DispatchPosted();
    EXPECT_EQ(zx.messages, (std::vector<UINT>{kNetscapeProtocolUrl}));
    EXPECT_EQ(m_bridge.Record(slot)->url, "zx://place,\"5\"");
    EXPECT_EQ(m_bridge.Record(slot)->linkOrigin, "http://pages.test/lobby") << "the page the link was on";

    // A protocol word no view has, and a URL without any: answered, nothing posted.
    EXPECT_EQ(script("request WWW_OpenURL kwo2://elsewhere,,7"), answer7);
    EXPECT_EQ(script("request WWW_OpenURL ZX://place,,7"), answer7) << "the word's case counts";
    // Dispatched before the counts are compared, so that a message posted by mistake would show.
    DispatchPosted();
    EXPECT_EQ(zx.messages.size(), 1u);
    EXPECT_TRUE(other.messages.empty());
}

TEST_F(CNetscapeDdeClientTest, ProgressAndEchoes)
{
    RecordingNetscapeView view;
    const int slot = m_bridge.AttachView(&view);
    m_bridge.OpenUrl("http://pages.test/a", slot);
    CNetscapeWindowRecord* record = m_bridge.Record(slot);
    script("title 1 Chat [Lobby]");

    // The id comes back as four bytes, low byte first: 1 here and 2 for the next call.
    EXPECT_EQ(script("request WWW_BeginProgress 1,\"Loading\""), "\\x01\\x00\\x00\\x00");
    EXPECT_EQ(script("request WWW_BeginProgress 99,\"Loading\""), "\\x02\\x00\\x00\\x00")
        << "an unknown window still takes an id";
    EXPECT_EQ(script("request WWW_MakingProgress 1,\"x\",5,10"), "\\x00\\x00");
    EXPECT_EQ(script("request WWW_Unknown 1"), "none");
    DispatchPosted();
    EXPECT_EQ(record->progressId, 1u);
    EXPECT_EQ(record->url, "") << "progress empties the URL";
    // One message only: the progress of window 99, which belongs to no view, reached nobody and
    // left the record's id at 1.
    EXPECT_EQ(view.messages, (std::vector<UINT>{kNetscapeProgressBegin}));
    view.messages.clear();

    struct Case
    {
        // The fields are the URL, its content type and the window number.
        const char* item;
        std::vector<UINT> posted;
        const char* url; // the record's URL afterwards
        std::vector<std::string> status;
    };
    // The order counts, as each case starts from the URL the one before it left. An unknown
    // window, an empty URL and <NULL> change nothing, and an image only reaches the status text. A
    // page's type is matched in either case; its echo is news once, and the repeat posts nothing.
    const std::vector<Case> cases = {
        {"http://pages.test/b,text/html,99", {}, "", {}},
        {",text/html,1", {}, "", {}},
        {"<NULL>", {}, "", {}},
        {"http://pages.test/i.gif,image/gif,1", {}, "", {"http://pages.test/i.gif"}},
        // After the progress emptied the URL, the echo of the same page counts as new.
        {"http://pages.test/a,TEXT/HTML,1",
         {kNetscapeProgressBegin, kNetscapeRecordRefreshed},
         "http://pages.test/a",
         {}},
        {"http://pages.test/a,text/html,1", {}, "http://pages.test/a", {}},
        // The record takes what the window information reports: the page the window shows now.
        {"http://pages.test/c,internal/parser,1",
         {kNetscapeProgressBegin, kNetscapeRecordRefreshed},
         "http://pages.test/c",
         {}},
    };
    for (const Case& c : cases) {
        view.messages.clear();
        view.statusTexts.clear();
        EXPECT_EQ(script(std::string("poke WWW_URLEcho ") + c.item), "1") << c.item;
        // The posts of an echo may still be on their way when the fake's ack line comes back.
        PumpUntil([&] { return view.messages.size() >= c.posted.size(); });
        DispatchPosted();
        EXPECT_EQ(view.messages, c.posted) << c.item;
        EXPECT_EQ(record->url, c.url) << c.item;
        EXPECT_EQ(view.statusTexts, c.status) << c.item;
    }
    EXPECT_EQ(record->title, "Lobby") << "the window information was read";

    view.messages.clear();
    // Both ends are acknowledged but only one message follows, because id 2 was given out for the
    // unknown window 99.
    EXPECT_EQ(script("poke WWW_EndProgress 2"), "1");
    EXPECT_EQ(script("poke WWW_EndProgress 1"), "1");
    DispatchPosted();
    EXPECT_EQ(view.messages, (std::vector<UINT>{kNetscapeContentChanged}));
}

TEST(CNetscapeDdeClientFieldsTest, ListFields)
{
    struct Case
    {
        const char* list;
        int n;
        const char* field;
    };
    // Fields count from 0 and one past the end is empty. Quotes are taken off, a comma between
    // them does not split, and a backslash makes the next character plain. A quote left open runs
    // to the end of the list, a backslash at the very end stands for itself, and text between a
    // closing quote and the next comma is dropped.
    const Case cases[] = {
        {"a,b,c", 0, "a"},
        {"a,b,c", 2, "c"},
        {"a,b,c", 3, ""},
        {"a,,c", 1, ""},
        {"", 0, ""},
        {"\"quoted\",next", 0, "quoted"},
        {"\"a,b\",c", 0, "a,b"},
        {"\"a,b\",c", 1, "c"},
        {"\"say \\\"hi\\\"\",x", 0, "say \"hi\""},
        {"\"back\\\\slash\"", 0, "back\\slash"},
        {"\"", 0, ""},
        {"x,\"", 1, ""},
        {"\"open,to the end", 0, "open,to the end"},
        {"\"ends in escape\\", 0, "ends in escape\\"},
        {"\"a\"tail,b", 0, "a"},
        {"\"a\"tail,b", 1, "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNetscapeDdeClient::ListField(c.list, c.n), c.field) << c.list << " #" << c.n;

    struct Number
    {
        const char* list;
        int32_t value;
    };
    // Leading blanks and a sign are accepted, reading stops at the first character that is no
    // digit, and no digits give 0. Large values wrap at 32 bits: 99999999999 less 23 times
    // 4294967296 leaves 1215752191.
    const Number numbers[] = {
        {"12", 12},
        {"  -7", -7},
        {"+3x", 3},
        {"abc", 0},
        {"", 0},
        {"4294967295", -1},
        {"99999999999", int32_t(1215752191)},
    };
    for (const Number& c : numbers)
        EXPECT_EQ(CNetscapeDdeClient::ListNumber(c.list, 0), c.value) << c.list;
}

class CNetscapeDdeClientSlotsTest : public DdeLayerFixture
{
};

TEST_F(CNetscapeDdeClientSlotsTest, AViewBeyondTheLastSlotHasNoRecord)
{
    // No browser runs: the registration fails and the slots are handed out all the same.
    CNetscapeDdeClient bridge;
    RecordingNetscapeView view;
    // One view may take several slots; each attach gets the next number.
    for (int i = 0; i < kNetscapeSlots; ++i)
        ASSERT_EQ(bridge.AttachView(&view), i);
    EXPECT_EQ(bridge.AttachView(&view), -1);
    // The -1 of the refused attach is passed on to the other calls, as a caller that does not
    // check it would do.
    bridge.OpenUrl("http://pages.test/", -1);
    bridge.DetachView(-1);
    EXPECT_EQ(bridge.Record(-1), nullptr);
    // Slot 5 lies in the middle of a full table, so the next attach has to find the gap.
    bridge.DetachView(5);
    EXPECT_EQ(bridge.AttachView(&view), 5) << "a freed slot is taken again";
    for (int i = 0; i < kNetscapeSlots; ++i)
        bridge.DetachView(i);
    EXPECT_FALSE(bridge.IsRegistered());
}

} // namespace

// The automation service's table and the topic and item objects built from it, asked directly
// (the DDE library plays no part here).

#include "client/browser/dde/TmblDdeServer.h"
#include "client/browser/dde/TmblDdeTableItem.h"
#include "client/browser/dde/TmblDdeTableTopic.h"
#include "client/browser/dde/ZxDdeServiceTable.h"
#include "tests/client/browser/DdeLayerTestSupport.h"

#include <string>
#include <vector>

namespace win::test {
namespace {

// Calls the server's request, poke and advise methods directly, without init() and on a single
// thread. Before each test buildTopics() turns the static table into linked topic and item
// objects, and the lookups then work on those. A request or poke that finds its item goes on to
// the recording owner with the item's code, while advise data comes from bytes stored earlier by
// postAdvise(). The tests therefore check both what comes back and what the owner was or was not
// asked.
class ZxDdeServiceTableTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(server.buildTopics(), 1); }

    // A request as the table handler makes it; the owner's answer, or "<failed>".
    std::string ask(const char* topic, const char* item, UINT format = CF_TEXT)
    {
        // A successful request hands over an array that the caller must delete; the text is copied
        // out before that happens.
        uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!server.request(format, topic, item, &data, &length))
            return "<failed>";
        std::string text = Bytes(data, length);
        delete[] data;
        return text;
    }

    std::string adviseBytes(const char* topic, const char* item)
    {
        // Unlike in ask(), the bytes are only borrowed from the server and must not be deleted
        // here.
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!server.adviseRequest(CF_TEXT, topic, item, &data, &length))
            return "<failed>";
        return Bytes(data, length);
    }

    // Declared before the server, which is given its address: the owner is built first and
    // destroyed last.
    RecordingServerOwner owner;
    TmblDdeServer server{&owner};
};

// A code is the topic's position times 256 plus the item's position within the topic: GameState,
// third item of the tenth topic, is 9 * 256 + 2 = 2306. A topic's mask is the union of its items'
// event bits: for ZX_Message 0x100, 0x200 and 0x400 give 0x700. Inserting a topic or item anywhere
// but at the end would shift the codes after it.
TEST_F(ZxDdeServiceTableTest, HoldsTheTenTopicsAndThirtyItemsWithTheirCodes)
{
    struct Item
    {
        const char* topic;
        uint32_t mask;
        const char* item;
        int32_t code;
        uint32_t eventBit;
    };
    const Item table[] = {
        {"ZX_Place", 0xF, "ConnectCommunity", 0, 0x1},
        {"ZX_Place", 0xF, "Navigate", 1, 0x2},
        {"ZX_Place", 0xF, "DisconnectCommunity", 2, 0x4},
        {"ZX_Place", 0xF, "PlaceInfo", 3, 0},
        {"ZX_Place", 0xF, "QueryPlaces", 4, 0x8},
        {"ZX_Movemant", 0xF0, "EnterRoom", 256, 0x10},
        {"ZX_Movemant", 0xF0, "LeaveRoom", 257, 0x20},
        {"ZX_Movemant", 0xF0, "Move", 258, 0x40},
        {"ZX_Movemant", 0xF0, "MoveError", 259, 0x80},
        {"ZX_Message", 0x700, "Say", 512, 0x100},
        {"ZX_Message", 0x700, "Send", 513, 0x200},
        {"ZX_Message", 0x700, "Alert", 514, 0x400},
        {"ZX_Group", 0x3F800, "Start1on1", 768, 0x800},
        {"ZX_Group", 0x3F800, "Break1on1", 769, 0x1000},
        {"ZX_Group", 0x3F800, "StartGroup", 770, 0x2000},
        {"ZX_Group", 0x3F800, "BreakGroup", 771, 0x4000},
        {"ZX_Group", 0x3F800, "JoinGroup", 772, 0x8000},
        {"ZX_Group", 0x3F800, "LeaveGroup", 773, 0x10000},
        {"ZX_Group", 0x3F800, "GroupError", 774, 0x20000},
        {"ZX_MyInfo", 0, "MyPosition", 1024, 0},
        {"ZX_MyInfo", 0, "MyInfo", 1025, 0},
        {"ZX_PresenceInfo", 0xC0000, "SetPresenceIdentity", 1280, 0x40000},
        {"ZX_PresenceInfo", 0xC0000, "SetPresenceFace", 1281, 0x80000},
        {"ZX_PresenceInfo", 0xC0000, "ParametersList", 1282, 0},
        {"ZX_GroupInfo", 0, "ParametersList", 1536, 0},
        {"ZX_IdInfo", 0, "ParametersList", 1792, 0},
        {"ZX_Version", 0, "ParametersList", 2048, 0},
        {"ZX_GameInfo", 0x100000, "GameHandle", 2304, 0},
        {"ZX_GameInfo", 0x100000, "GameSlots", 2305, 0},
        {"ZX_GameInfo", 0x100000, "GameState", 2306, 0x100000},
    };
    EXPECT_STREQ(kZxDdeServiceTable.serviceName, "Rarozed");
    EXPECT_STREQ(kZxDdeServiceTable.markerName, "RarozedRun");

    // The built objects, walked in list order, against the table.
    std::vector<std::string> built;
    // The names are collected in list order and compared as a whole, so a changed order fails as
    // well as a missing or extra item.
    for (TmblPtrNode* t = server.topics().head(); t; t = t->next) {
        auto* topic = static_cast<TmblDdeTableTopic*>(t->item);
        for (TmblPtrNode* i = topic->items().head(); i; i = i->next) {
            auto* item = static_cast<TmblDdeTableItem*>(i->item);
            built.push_back(std::string(topic->name().c_str()) + "/" + item->name().c_str() + "=" +
                            std::to_string(item->typeCode()));
            // Looking the code up must lead back to the very same object. Names could not do this,
            // since "ParametersList" occurs in four topics.
            EXPECT_EQ(server.findItem(item->typeCode()), item) << built.back();
        }
    }
    std::vector<std::string> expected;
    for (const Item& e : table)
        expected.push_back(std::string(e.topic) + "/" + e.item + "=" + std::to_string(e.code));
    EXPECT_EQ(built, expected);
    EXPECT_EQ(server.topics().count(), 10u);

    // The masks and event bits the table keeps beside the names.
    size_t row = 0;
    // Topics and items both end at a record with a null name.
    for (const ZxDdeTopicRecord* r = kZxDdeServiceTable.topics; r->name; ++r) {
        EXPECT_EQ(r->enabled, 1u) << r->name;
        for (const ZxDdeItemRecord* i = r->items; i->name; ++i, ++row) {
            // Stops before the expected rows are overrun if the table has grown; the check after
            // the loops catches one that has shrunk.
            ASSERT_LT(row, std::size(table));
            EXPECT_EQ(r->itemMask, table[row].mask) << r->name;
            EXPECT_EQ(i->eventBit, table[row].eventBit) << i->name;
        }
    }
    EXPECT_EQ(row, std::size(table));
}

// A listed item is found first and gives parameter 0. Otherwise, if the topic has
// "ParametersList", the item name is read as a number and the request goes out under that item's
// code: "  12abc" gives 12, stopping at the first letter, and "x" gives 0. An owner thus cannot
// tell "x" from a real 0 by the parameter. In other topics an unlisted name fails.
TEST_F(ZxDdeServiceTableTest, RequestsFindNamesInAnyCaseAndReadParametersFromOtherItemNames)
{
    struct Case
    {
        const char* topic;
        const char* item;
        int32_t code; // -1: the request fails and the owner is not asked
        int32_t parameter;
    };
    const Case cases[] = {
        {"ZX_Place", "PlaceInfo", 3, 0},
        {"zx_place", "PLACEINFO", 3, 0},
        {"Zx_MyInfo", "myposition", 1024, 0},
        {"ZX_IdInfo", "ParametersList", 1792, 0},
        {"ZX_IdInfo", "1234", 1792, 1234},
        {"ZX_GroupInfo", "77", 1536, 77},
        {"ZX_Version", "-5", 2048, -5},
        {"zx_presenceinfo", "  12abc", 1282, 12},
        {"ZX_IdInfo", "x", 1792, 0},
        {"ZX_IdInfo", "", 1792, 0},
        // Topics without "ParametersList" know only their own items.
        {"ZX_Place", "77", -1, 0},
        {"ZX_Movemant", "Nothing", -1, 0},
        {"ZX_Message", "12", -1, 0},
        {"ZX_Group", "Start", -1, 0},
        {"ZX_MyInfo", "1", -1, 0},
        {"ZX_GameInfo", "0", -1, 0},
        {"ZX_Nothing", "PlaceInfo", -1, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the size checks below count this request alone.
        owner.requests.clear();
        std::string label = std::string(c.topic) + "|" + c.item;
        if (c.code < 0) {
            EXPECT_EQ(ask(c.topic, c.item), "<failed>") << label;
            EXPECT_TRUE(owner.requests.empty()) << label;
            continue;
        }
        EXPECT_EQ(ask(c.topic, c.item), "answer") << label;
        ASSERT_EQ(owner.requests.size(), 1u) << label;
        EXPECT_EQ(owner.requests[0].typeCode, c.code) << label;
        EXPECT_EQ(owner.requests[0].parameter, c.parameter) << label;
    }
    // The format plays no part in a request.
    EXPECT_EQ(ask("ZX_Place", "PlaceInfo", CF_BITMAP), "answer");
}

TEST_F(ZxDdeServiceTableTest, PokesGoToListedItemsOnlyWithTheirCodes)
{
    EXPECT_EQ(server.poke(CF_TEXT, "zx_message", "say", reinterpret_cast<const uint8_t*>("hi"), 2), 1);
    // No "ParametersList" way for pokes, not even in topics that have that item.
    EXPECT_EQ(server.poke(CF_TEXT, "ZX_IdInfo", "77", nullptr, 0), 0);
    EXPECT_EQ(server.poke(CF_TEXT, "ZX_Message", "Nothing", nullptr, 0), 0);
    EXPECT_EQ(server.poke(CF_TEXT, "ZX_Nothing", "Say", nullptr, 0), 0);
    // The three failed pokes were turned away by the lookup and never reached the owner.
    ASSERT_EQ(owner.pokes.size(), 1u);
    EXPECT_EQ(owner.pokes[0].typeCode, 512);
    EXPECT_EQ(owner.pokes[0].bytes, "hi");
    // From here the item is found but the owner refuses, and the refusal becomes the result of the
    // poke.
    owner.acceptPokes = false;
    EXPECT_EQ(server.poke(CF_TEXT, "ZX_Message", "Say", nullptr, 0), 0);
}

TEST_F(ZxDdeServiceTableTest, PostedBytesServeAdviseRequestsUntilReplaced)
{
    const auto* first = reinterpret_cast<const uint8_t*>("first");
    const auto* second = reinterpret_cast<const uint8_t*>("2nd");
    EXPECT_EQ(adviseBytes("ZX_GameInfo", "GameState"), "<failed>"); // nothing posted yet

    EXPECT_EQ(server.postAdvise(2306, first, 5), 1);
    EXPECT_EQ(adviseBytes("ZX_GameInfo", "GameState"), "first");
    // The new block is shorter than the old one; reading back exactly "2nd" shows that the length
    // is replaced with the bytes.
    EXPECT_EQ(server.postAdvise(2306, second, 3), 1);
    EXPECT_EQ(adviseBytes("zx_gameinfo", "gamestate"), "2nd");

    // Codes that name no item.
    for (int32_t code : {2307, 2560, -1, 5, 775})
        EXPECT_EQ(server.postAdvise(code, first, 5), 0) << code;
    // Null bytes change nothing; a non-null empty block leaves advise requests failing.
    EXPECT_EQ(server.postAdvise(256, nullptr, 5), 1);
    EXPECT_EQ(adviseBytes("ZX_Movemant", "EnterRoom"), "<failed>");
    EXPECT_EQ(server.postAdvise(512, first, 5), 1);
    // The empty block replaces "first" rather than being ignored, which is how it differs from the
    // null case above.
    EXPECT_EQ(server.postAdvise(512, first, 0), 1);
    EXPECT_EQ(adviseBytes("ZX_Message", "Say"), "<failed>");
    EXPECT_EQ(adviseBytes("ZX_Message", "Nothing"), "<failed>");
}

TEST_F(ZxDdeServiceTableTest, AdviseLinksStartOnlyForListedItemsInText)
{
    EXPECT_EQ(server.adviseStart(CF_TEXT, "ZX_Movemant", "EnterRoom"), 1);
    // Starting the same link again succeeds, here with the names in another case.
    EXPECT_EQ(server.adviseStart(CF_TEXT, "zx_movemant", "enterroom"), 1);
    for (UINT format : {CF_BITMAP, CF_UNICODETEXT, CF_OEMTEXT, 0u})
        EXPECT_EQ(server.adviseStart(format, "ZX_Movemant", "EnterRoom"), 0) << format;
    EXPECT_EQ(server.adviseStart(CF_TEXT, "ZX_Movemant", "Nothing"), 0);
    EXPECT_EQ(server.adviseStart(CF_TEXT, "ZX_Nothing", "EnterRoom"), 0);
}

} // namespace
} // namespace win::test

// The resources of ZxRes: menu 128 and accelerator table 128 pinned, the version block, and the
// list of resources still to come kept in step with the script.

#include "platform/resources/Resources.h"
#include "testing/support/ZxResLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace win;
using win::test::ZxResLibrary;

namespace {

using Ids = std::set<unsigned>;

// "128-182, 187, 191" -> ids; ranges are inclusive.
Ids ParseIds(const std::string& text)
{
    // Blanks around a number do no harm, since std::stoul skips leading ones and stops at the
    // first character that is not a digit. An empty text gives an empty set, but a part holding
    // only blanks makes std::stoul throw.
    Ids ids;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        // For " 247-249" the dash is at 4, so first is read from " 247" and last from "249".
        // Without a dash find gives npos, substr(0, npos) is the whole part, and the range is that
        // one id.
        size_t dash = part.find('-');
        unsigned first = unsigned(std::stoul(part.substr(0, dash)));
        unsigned last = dash == std::string::npos ? first : unsigned(std::stoul(part.substr(dash + 1)));
        // A range written backwards adds nothing and reports nothing. An id named twice, alone or
        // through overlapping ranges, fails the test but stays in the set once.
        for (unsigned id = first; id <= last; ++id)
            EXPECT_TRUE(ids.insert(id).second) << id << " twice in \"" << text << "\"";
    }
    return ids;
}

// The library's inventory: every resource the chat client asks it for, with strings 581 (the
// broadcast that could not go out) and 1329 (the web browser that could not be started) added where
// the list left a number free.
std::map<std::string, Ids> Inventory()
{
    // The keys are the kind names that StillToCome.txt and inScript() must use too, because the
    // inventory test joins the three by them. Strings are listed by their own ids, not by the
    // blocks they are stored in.
    return {
        {"string",
         ParseIds(
             "128-182, 187, 191, 193-194, 196-199, 202-212, 214-218, 220, 222-223, 228, 230-232, 234, "
             "236-238, "
             "247-249, 260-267, 269-313, 316-319, 321-330, 332-354, 357-378, 380-408, 413-490, 493-499, 502, "
             "504-540, 542-550, 555, 557-581, 583-587, 1300-1303, 1305-1329, 1336, 32629-32634, 32637-32638, "
             "32669, 32775, 32777-32787, 32789-32790, 32793-32795, 32797-32798, 32800-32801, 32805-32807, "
             "32809-32811, 32813-32817, 32819-32829, 32831-32843, 32845, 32847-32851, 32857, 32859-32864, "
             "32866-32868, 32875, 32881, 32895-32896, 57344-57346, 57633-57635, 57637, 57643, 57665-57666, "
             "57668-57670, 61184-61190, 61202-61203, 61222, 61230-61267, 61269, 61440-61443, 61446, 61457, "
             "61472-61476, 61696-61710, 61712-61724, 61728-61734, 61744-61745, 61836-61837, 61840-61842, "
             "61856-61870, 61872-61879, 61888, 62177-62179")},
        {"dialog",
         ParseIds(
             "100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 112, 113, 114, 115, 116, 117, 118, 119, "
             "120, 121, 122, 123, 124, 125, 130, 300, 309, 320, 321, 325, 340, 342, 359, 360, 361, 362, 363, "
             "407, 409, 410, 432, 435, 440, 441, 443, 444, 476, 492, 500, 501, 551, 565, 566, 567, 568, 569, "
             "570, 571, 572, 573, 574, 575, 576, 577, 30721")},
        {"menu",
         ParseIds("128, 250, 251, 252, 253, 254, 255, 256, 358, 428, 430, 431, 434, 439, 440, 441, 442, 479, "
                  "527, 562")},
        {"accelerators", ParseIds("128")},
        {"bitmap",
         ParseIds(
             "143, 189, 191-192, 210, 213, 218, 264-272, 275-280, 282, 286, 292-294, 299, 318, 325, 332, "
             "347-348, 351, 356, 384, 388-393, 399-401, 404-408, 412, 415, 421-423, 425-426, 436, 438-440, "
             "442-446, 449-459, 464-466, 468-470, 480-487, 505-526, 528-531, 550-553, 801, 30994, 30996")},
        {"cursor", ParseIds("258-263, 442, 464, 30977, 30998-31011")},
        {"icon", ParseIds("128")},
        {"version", ParseIds("1")},
    };
}

// Reads the list line by line: a kind, then its ids in the form ParseIds takes, with '#' starting
// a remark. A kind may take several lines, and their ids are gathered in one set.
std::map<std::string, Ids> StillToCome()
{
    std::map<std::string, Ids> list;
    std::ifstream in(ZX_SOURCE_DIR "/resources/StillToCome.txt");
    // A function that returns a value cannot use ASSERT, so reading goes on after a failed open
    // and gives an empty list. The inventory test then also reports each wanted resource that the
    // script does not hold.
    EXPECT_TRUE(in) << "resources/StillToCome.txt";
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#' find gives npos and the line stays whole. The remark goes first, so a line
        // holding nothing else counts as blank below.
        line = line.substr(0, line.find('#'));
        // '\r' counts as blank so that empty lines are still skipped when the file has CRLF
        // endings and the platform does not translate them.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Extracting the kind leaves the stream just behind that word, so getline then takes the
        // rest of the line, commas and blanks included, for ParseIds.
        std::stringstream words(line);
        std::string kind;
        words >> kind;
        std::string rest;
        std::getline(words, rest);
        // ParseIds reports an id repeated within one line; the insert here reports one repeated
        // across two lines of the same kind.
        for (unsigned id : ParseIds(rest))
            EXPECT_TRUE(list[kind].insert(id).second) << kind << " " << id << " twice in the list";
    }
    return list;
}

// Called back by EnumResourceNames once for each resource of a type. The param carries the address
// of the caller's set, and returning TRUE keeps the enumeration going to the end.
BOOL CollectNumber(HMODULE, ResourceId, ResourceId name, LONG_PTR param)
{
    EXPECT_TRUE(name.isNumber()) << name.name();
    reinterpret_cast<Ids*>(param)->insert(name.number());
    return TRUE;
}

// The set can live on the stack because the enumeration is over before EnumResourceNames returns.
// A type with no resources gives an empty set, not a failure here.
Ids NamesOf(HMODULE m, ResourceId type)
{
    Ids ids;
    EnumResourceNames(m, type, CollectNumber, LONG_PTR(&ids));
    return ids;
}

class ZxResScriptTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use m_lib
    // without checking it again.
    void SetUp() override { ASSERT_NE(m_lib, nullptr); }

    // Gathers what the built library really holds, under the same kind names as Inventory(), so
    // that the two can be compared set by set.
    std::map<std::string, Ids> inScript() const
    {
        std::map<std::string, Ids> have;
        // Strings are stored in blocks of 16, and the enumeration names blocks, not strings. Block
        // n covers ids (n - 1) * 16 to n * 16 - 1: string 466 lies in block 30, which covers 464
        // to 479. Each slot is therefore tried, and only those that give a text are counted.
        for (unsigned block : NamesOf(m_lib, RT_STRING))
            for (unsigned id = (block - 1) * 16; id < block * 16; ++id)
                if (LoadStringView(m_lib, id))
                    have["string"].insert(id);
        have["dialog"] = NamesOf(m_lib, RT_DIALOG);
        have["menu"] = NamesOf(m_lib, RT_MENU);
        have["accelerators"] = NamesOf(m_lib, RT_ACCELERATOR);
        have["bitmap"] = NamesOf(m_lib, RT_BITMAP);
        // Cursors and icons are listed by their group, whose number is the one LoadCursor and
        // LoadIcon take. RT_CURSOR and RT_ICON would list the single images, which the resource
        // compiler numbers by itself.
        have["cursor"] = NamesOf(m_lib, RT_GROUP_CURSOR);
        have["icon"] = NamesOf(m_lib, RT_GROUP_ICON);
        have["version"] = NamesOf(m_lib, RT_VERSION);
        return have;
    }

    // Must stay declared before m_lib, which is initialised from it, and it must live as long as
    // the handle is used.
    ZxResLibrary m_zxres;
    const HMODULE m_lib = m_zxres.get();
};

TEST_F(ZxResScriptTest, ScriptAndStillToComeListTogetherHoldTheInventoryOnce)
{
    // The counts guard the id lists typed above against a slip. For cursors, 258-263 gives 6, then
    // 442, 464 and 30977 give 3, and 30998-31011 gives 14, together 23. A change to one of these
    // lists needs its count changed too.
    auto inventory = Inventory();
    EXPECT_EQ(inventory["dialog"].size(), 66u);
    EXPECT_EQ(inventory["menu"].size(), 20u);
    EXPECT_EQ(inventory["bitmap"].size(), 124u);
    EXPECT_EQ(inventory["cursor"].size(), 23u);

    auto have = inScript();
    auto toCome = StillToCome();
    // The loop below walks only the inventory's kinds, so a misspelt kind in the file would have
    // its ids passed over there.
    for (const auto& [kind, ids] : toCome)
        EXPECT_TRUE(inventory.count(kind)) << "unknown kind \"" << kind << "\" in StillToCome.txt";
    for (const auto& [kind, wanted] : inventory) {
        // An id may be in the script or on the list but not in both, so adding a resource to the
        // script means taking its id off StillToCome.txt in the same change.
        for (unsigned id : have[kind])
            EXPECT_FALSE(toCome[kind].count(id))
                << kind << " " << id << " is in the script: take it off the list";
        // The union is compared with the inventory both ways: first for wanted ids found in
        // neither place, then for ids in either place that the inventory does not know.
        Ids together = have[kind];
        together.insert(toCome[kind].begin(), toCome[kind].end());
        for (unsigned id : wanted)
            EXPECT_TRUE(together.count(id))
                << kind << " " << id << " is neither in the script nor on the list";
        for (unsigned id : together)
            EXPECT_TRUE(wanted.count(id)) << kind << " " << id << " is not one of the library's resources";
    }
    // The two start-up messages stay in the chat client's own module.
    EXPECT_FALSE(LoadStringView(m_lib, 1));
    EXPECT_FALSE(LoadStringView(m_lib, 2));
}

TEST_F(ZxResScriptTest, MainMenu128)
{
    using M = MenuItemTemplate;
    // Flags 0 mean a plain text item, enabled and unchecked.
    auto item = [](UINT id, const char* text) { return M{0, id, text, {}}; };
    const M separator{MF_SEPARATOR, 0, "", {}};
    auto popup = [](const char* text, std::vector<M> items) {
        return M{MF_POPUP, 0, text, std::move(items)};
    };
    std::vector<M> favourites;
    // Eleven items, from 32882 "OPEN_0" to 32892 "OPEN_10"; the upper bound is inclusive.
    for (UINT i = 0; i <= 10; ++i)
        favourites.push_back(item(32882 + i, ("OPEN_" + std::to_string(i)).c_str()));
    MenuTemplate expected;
    // The key name after \t is only a label. The key itself is bound by accelerator table 128, so
    // the two must be changed together: "Ctrl+I" here goes with the row that sends 32797 there.
    expected.items = {
        popup("&File", {item(32851, "&Back to KWO"), item(32859, "&Open Location"),
                        item(32798, "&Close Instant Message"), item(32790, "&Save Dialog As..."),
                        item(32896, "&Reconnect To Server"), separator, item(57665, "E&xit")}),
        popup("&Edit", {item(57643, "&Undo\tCtrl+Z"), separator, item(57635, "Cu&t\tCtrl+X"),
                        item(57634, "&Copy\tCtrl+C"), item(57637, "&Paste\tCtrl+V"), separator,
                        item(57633, "Clear &All")}),
        popup(
            "G&o",
            {item(32782, "&Enter Chat Room"), separator, item(32629, "&Back"), item(32630, "&Forward"),
             item(32631, "&Home"), item(32632, "&Reload"), item(32634, "&Stop Loading"), separator,
             popup("Favorite Places", {item(32855, "Add To Favorites"), item(32856, "Organize Favorites..."),
                                       item(32832, "&Directory..."), separator})}),
        popup("&Avatars", {item(32775, "&Edit Identity..."), separator, item(32779, "&Show Avatars"),
                           item(32805, "Show Large &Avatars")}),
        popup("&Guided Tours", {item(32789, "&Guide a Tour"), item(32777, "&Set Up Tour..."),
                                item(32817, "S&ynchronize with Tour")}),
        popup("Ga&mes", {item(32833, "&Start a Game..."), item(32864, "S&ynchronize with Game")}),
        popup("&Tools",
              {item(32787, "&Community Servers..."), item(32797, "Send an &Instant Message\tCtrl+I"),
               item(32810, "&Locate..."), item(32778, "&Preferences..."), item(32874, "&Quick Directory"),
               item(61263, "&Ignore List"), item(32897, "&Member Directory")}),
        popup("&View",
              {item(32828, "&Reset Layout"), item(32829, "&Save Layout"), item(32837, "Show &My Row"),
               separator, item(32847, "Classic"), item(32848, "&KWO Classic"), item(32849, "Avatars &Only"),
               item(32850, "&Browser Only")}),
        popup("Kiv&chat", favourites),
        popup("Raruviz &Help", {item(32827, "How to use Raruviz"), item(32826, "&Release Notes"),
                                item(32870, "Tip of the &Day..."), separator, item(32780, "&About Raruviz")}),
    };
    auto menu = LoadMenuTemplate(m_lib, 128);
    ASSERT_TRUE(menu);
    EXPECT_EQ(*menu, expected);
    // The chat window finds these popups by position.
    EXPECT_EQ(menu->items.at(0).text, "&File");
    EXPECT_EQ(menu->items.at(3).text, "&Avatars");
    EXPECT_EQ(menu->items.at(4).text, "&Guided Tours");
    EXPECT_EQ(menu->items.at(5).text, "Ga&mes");
    EXPECT_EQ(menu->items.at(6).text, "&Tools");
}

// The context and mode menus: the first popup's commands in order (0 marks a separator), and
// the nested seat popup of the game menu.
TEST_F(ZxResScriptTest, OtherMenusHoldTheirCommands)
{
    // With menu 128 these 19 rows cover the 20 menu ids of the inventory. A nested popup has no
    // command and also reads as 0, so the last 0 of menu 439 is checked further down.
    const std::map<unsigned, std::vector<UINT>> expected = {
        {250, {57634, 57633, 32790}},
        {251, {32795, 32781}},
        {252, {32775, 32782, 32789, 32833}},
        {253, {32801, 32783, 32784, 32831, 32809, 32781, 32820, 32858, 32895}},
        {254, {57643, 0, 57635, 57634, 57637, 0, 57633}},
        {255, {32782, 32787}},
        {256, {32821, 32822, 32825, 32637, 32823, 32824}},
        {358, {32839}},
        {428, {32853}},
        {430, {32855, 32856, 0}},
        {431, {431}},
        {434, {32847, 32848, 32849, 32850}},
        {439, {32638, 32781, 32669, 0 /* the seat popup */}},
        {440, {32789, 32777, 32817}},
        {441, {32833, 32864}},
        {442, {32835, 32836, 32844, 32854}},
        {479, {32865}},
        {527, {32789, 32777, 32817}},
        {562, {32893, 32894}},
    };
    for (const auto& [id, commands] : expected) {
        auto menu = LoadMenuTemplate(m_lib, id);
        ASSERT_TRUE(menu) << id;
        // Fatal, because items[0] is read next and must exist. Each of these menus has one
        // top-level popup that holds its commands.
        ASSERT_EQ(menu->items.size(), 1u) << id;
        ASSERT_TRUE(menu->items[0].flags & MF_POPUP) << id;
        std::vector<UINT> got;
        for (const auto& item : menu->items[0].items)
            got.push_back(item.id);
        EXPECT_EQ(got, commands) << id;
    }
    // Reached only if the loop loaded menu 439 and found its popup. The item list was checked
    // without stopping, hence at(3), which throws if the popup is too short. The seats reference
    // points into game, which must outlive it.
    auto game = LoadMenuTemplate(m_lib, 439);
    const auto& seats = game->items[0].items.at(3);
    EXPECT_EQ(seats.flags, MF_POPUP);
    EXPECT_EQ(seats.text, "Join Game As");
    ASSERT_EQ(seats.items.size(), 20u);
    for (UINT i = 0; i < 20; ++i) {
        // Ids count from 0 and texts from 1: the first seat is 32644 "Slot 1", the last 32663
        // "Slot 20".
        EXPECT_EQ(seats.items[i].id, 32644 + i);
        EXPECT_EQ(seats.items[i].text, "Slot " + std::to_string(i + 1));
    }
    EXPECT_EQ(LoadMenuTemplate(m_lib, 254)->items[0].items.back().text, "Clear All ")
        << "the trailing blank stays";
    EXPECT_EQ(LoadMenuTemplate(m_lib, 479)->items[0].text, "&Return");
    EXPECT_EQ(LoadMenuTemplate(m_lib, 442)->items[0].text, "Au&ditorium");
}

TEST_F(ZxResScriptTest, AcceleratorTable128)
{
    // With FVIRTKEY the key is a virtual-key code, which for letters equals the capital letter.
    // Among the others 0x2D is Insert, 0x2E Delete, 0x08 Backspace, 0x70 F1 and 0x75 F6. A command
    // may have two keys, as 57634 has Ctrl+C and Ctrl+Insert.
    const BYTE V = FVIRTKEY, C = FCONTROL, S = FSHIFT, A = FALT;
    const ACCEL expected[] = {
        {BYTE(V | C), 'C', 57634},  {BYTE(V | C), 0x2D, 57634}, {BYTE(V | C), 'V', 57637},
        {BYTE(V | S), 0x2D, 57637}, {BYTE(V | C), 'X', 57635},  {BYTE(V | S), 0x2E, 57635},
        {BYTE(V | C), 'Z', 57643},  {BYTE(V | A), 0x08, 57643}, {BYTE(V | C), 'N', 57600},
        {BYTE(V | C), 'O', 57601},  {BYTE(V | C), 'S', 57603},  {V, 0x70, 57670},
        {BYTE(V | S), 0x70, 57669}, {V, 0x75, 57680},           {BYTE(V | S), 0x75, 57681},
        {BYTE(V | C), 'I', 32797},
    };
    auto table = LoadAcceleratorTable(m_lib, 128);
    ASSERT_TRUE(table);
    // Compared as vectors, so the order and the number of rows must match as well.
    EXPECT_EQ(*table, std::vector<ACCEL>(std::begin(expected), std::end(expected)));
}

TEST_F(ZxResScriptTest, VersionBlock)
{
    auto v = LoadVersionInfo(m_lib);
    ASSERT_TRUE(v);
    // The version stands in the block twice, as numbers here and as text below, and both must be
    // raised together. The extra parentheses keep the macro from splitting its arguments at the
    // commas.
    EXPECT_EQ(v->fileVersion, (std::array<WORD, 4>{2, 1, 0, 0}));
    EXPECT_EQ(v->productVersion, (std::array<WORD, 4>{2, 1, 0, 0}));
    ASSERT_NE(v->value("FileDescription"), nullptr);
    EXPECT_EQ(*v->value("FileDescription"), "Pomerly Resources Dll");
    EXPECT_EQ(*v->value("OriginalFilename"), "ZxRes.dll");
    EXPECT_EQ(*v->value("FileVersion"), "2, 1, 0, 0");
    EXPECT_EQ(*v->value("ProductVersion"), "2, 1, 0, 0");
}

TEST_F(ZxResScriptTest, ChatInputPageDialog104)
{
    // Window and button styles as the script compiler writes them.
    constexpr DWORD kChild = 0x40000000, kPopup = 0x80000000, kCaption = 0x00C00000, kVisible = 0x10000000,
                    kDisabled = 0x08000000, kOwnerDraw = 0x0B;
    auto d = LoadDialogTemplate(m_lib, 104);
    ASSERT_TRUE(d);
    // Only the masked bits are compared: child must be set, popup and caption clear, and other
    // style bits are free to change.
    EXPECT_EQ(d->style & (kChild | kPopup | kCaption), kChild) << "a page inside the tab host";
    struct Item
    {
        WORD id;
        const char* className;
        const char* text;
    };
    const Item expected[] = {{1106, "Static", ""},     {1105, "Edit", ""},      {1109, "Button", ":-)"},
                             {1108, "Button", "Gestures"}, {1107, "Button", "Send"}, {1113, "Button", "Make Tab"}};
    // Fatal, because the loop runs over the template's items and would read past the end of
    // expected if the template held more. Items are matched by position, and in a dialog that
    // order is also the tab order.
    ASSERT_EQ(d->items.size(), std::size(expected));
    for (size_t i = 0; i < d->items.size(); ++i) {
        const DialogItemTemplate& item = d->items[i];
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.className, expected[i].className) << item.id;
        EXPECT_EQ(item.text, expected[i].text) << item.id;
        if (item.className == "Button") {
            // The low four bits of a button's style hold its type as one value, not as separate
            // flags, so the whole field is compared.
            EXPECT_EQ(item.style & 0x0F, kOwnerDraw) << item.id << ": skinned buttons draw themselves";
        }
    }
    // The last item is 1113, "Make Tab". With both bits masked the result must be kDisabled alone,
    // so the button starts hidden as well as disabled.
    EXPECT_EQ(d->items.back().style & (kVisible | kDisabled), kDisabled) << "Make Tab waits for a tear-off";
    // A string that is not found compares unequal and fails the check. The %d and the blank that
    // ends 333 are part of the texts and must stay.
    EXPECT_EQ(LoadStringView(m_lib, 203), "Please enter no more than %d characters.");
    EXPECT_EQ(LoadStringView(m_lib, 323), "You are temporarily not allowed to speak to the auditorium.");
    EXPECT_EQ(LoadStringView(m_lib, 333), "You have now left Private Room : ");
}

} // namespace

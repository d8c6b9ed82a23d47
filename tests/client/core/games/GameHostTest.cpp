// The game host against a real game plug-in: the sample control, built like a game and registered
// under the games key in the test's own home.

#include "client/core/games/CGameDetailsDlg.h"
#include "client/core/games/CGameHost.h"
#include "client/core/games/GameRegistry.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxServiceRecord.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "platform/com/PluginFolder.h"
#include "platform/com/Registration.h"
#include "platform/com/ServerModule.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListControls.h"
#include "platform/profile/Profile.h"
#include "platform/shell/Shell.h"
#include "tests/client/core/CoreTestKit.h"
#include "tests/client/core/HexText.h"
#include "tests/client/core/games/SampleGameProbe.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

using namespace win;

// The registry entry and the lookups are compared as exact text, so the tests use this one
// spelling throughout. It is also the text expected back in attribute 1 of an opened table.
const std::string kSampleClsid = GuidToString(samplegame::CLSID_SampleGame);

// Builds 256 bytes from 0x00 to 0xFF. The zero comes first, so a path that treated the data as
// zero-terminated text would lose everything.
std::string EveryByte()
{
    std::string bytes;
    // The counter is an int because a one-byte type could not reach 256, and the loop would not
    // end.
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// Each test starts with the sample game registered but no control created. Tests that need one
// create it through Host() and drop the creation's log entries where they compare exact logs.
class GameHostTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // A failed registration is a fatal failure in SetUp, so GoogleTest does not run the test
        // body.
        ASSERT_EQ(com::RegisterServerModule(samplegame::kModuleName, false), S_OK);
    }

    // The host belongs to the fakes, so the requests they record come from the same host the test
    // drives.
    CGameHost& Host() { return fakes.gameHost; }

    // Reading the log also empties it. Calling this and ignoring the result is how a test discards
    // entries it does not want to compare.
    std::string PluginLog() { return samplegame::TakePluginLog(); }
    // Makes the control itself issue the request named by what. The control logs that it was
    // asked, then calls back into the host, so one Ask can leave traces in both PluginLog() and
    // fakes.Take().
    void Ask(const std::string& what, uint32_t toId = 0, int16_t sendType = 0, const std::string& data = "")
    {
        samplegame::Ask(Host(), what, toId, sendType, data);
    }
};

TEST_F(GameHostTest, CallsReachTheControlByNameAndAnUnknownMethodIsSkipped)
{
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    EXPECT_EQ(Host().Details().ClsidText, kSampleClsid);
    // Drops whatever creation logged, so that the first case is compared with its own call alone.
    PluginLog();
    struct Case
    {
        std::function<void(CGameHost&)> call;
        const char* reached;
    };
    const Case cases[] = {
        {[](CGameHost& h) { h.StartGame(5, "ann", 40, "ann's Chess", 5, 2, 1); },
         "StartGame(5, ann, 40, ann's Chess, 5, 2, 1)"},
        // The sample control has no JoinGroup.
        {[](CGameHost& h) { h.JoinGroup(6, "bob", 2, 0, 40, "ann's Chess"); }, ""},
        {[](CGameHost& h) { h.LeaveGroup(6, "bob", 40, "ann's Chess"); },
         "LeaveGroup(6, bob, 40, ann's Chess)"},
        {[](CGameHost& h) { h.EnumMembers(1, 1, 6, "bob", 512, 2, 0); },
         "EnumMembers(1, 1, 6, bob, 512, 2, 0)"},
        {[](CGameHost& h) { h.EndGame(); }, "EndGame()"},
    };
    for (const Case& c : cases) {
        c.call(Host());
        EXPECT_EQ(PluginLog(), c.reached) << c.reached;
    }
    // The log was last read in the loop, so the final check for an empty log covers this release
    // as well as the two calls after it. Without a control, StartGame and EndGame simply do
    // nothing.
    Host().Release();
    EXPECT_FALSE(Host().HasControl());
    Host().StartGame(5, "ann", 40, "t", 5, 2, 1);
    Host().EndGame();
    EXPECT_EQ(PluginLog(), "");
}

TEST_F(GameHostTest, GameBytesCrossUnchangedBothWays)
{
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    // The full byte range shows that no value is altered or cut. The empty string shows that zero
    // length still arrives as a call and is not dropped.
    for (const std::string& bytes : {EveryByte(), std::string()}) {
        fakes.Take();
        Ask("echo", 40, 0, bytes);
        EXPECT_EQ(PluginLog(), samplegame::Asked("echo", 40, 0, bytes));
        // The echo request sends its data in both of the first two arguments, so the same hex text
        // is expected twice before the recipient 40 and the type 0.
        EXPECT_EQ(fakes.Take(),
                  "CarryOutSend(" + coretest::HexText(bytes) + ", " + coretest::HexText(bytes) + ", 40, 0)");

        // A service reply goes through the place and the automation owner to the control.
        ZxServiceRecord games;
        // The record's id and number become the control's first two arguments, while the 9 given
        // first to serviceReplied arrives last: (9, {41, 328}, 3, "re", bytes) turns into (41,
        // 328, 3, re, bytes, 9).
        games.id = 41;
        games.number = 328;
        // The buffer gets its length explicitly, so the zero at the start of EveryByte() does not
        // end it.
        Place().serviceReplied(9, games, 3, "re", TmblBuffer(uint32_t(bytes.size()), bytes.data(), true));
        EXPECT_EQ(PluginLog(), "SendFromService(41, 328, 3, re, " + coretest::HexText(bytes) + ", 9)");
    }
}

TEST_F(GameHostTest, TheSinkServesTheControlsRequests)
{
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    // These are the member's texts the fake owner hands out. "bob" reaches the control as
    // 626F6200, and the empty Location as the single byte 00.
    fakes.texts = {{"Nickname", "bob"}, {"FullName", "Bob B"}, {"Location", ""}, {"Email", "b@x"}};
    fakes.numbers = {{"DupAvatar", 1}, {"SetAvatarPos", 0}};
    struct Case
    {
        const char* what;
        uint32_t toId;
        int16_t sendType;
        // What the fake answers to GetMemberPresence. With false, the presence request must give
        // four empty texts even though fakes.texts is still filled.
        bool member;
        std::string owner;   // what the automation owner was asked
        std::string control; // what the control got back
    };
    const Case cases[] = {
        {"leave", 0, 0, false, "CarryOutLeaveGroup()", ""},
        {"enum", 40, 0, false, "EnumGroupMembers(40, 1)", ""},
        // Nothing asked: 1, both left as they were; an unknown service: 703.
        {"query", 0, 0, false, "", "QueryService -> 1 0 0"},
        {"query", 77, 0, false, "", "QueryService -> 703 77 0"},
        {"query", 0, 328, false, "", "QueryService -> 703 0 328"},
        // Each text with its terminating zero; a non-member's texts are empty.
        {"presence", 6, 0, true, "GetMemberPresence(6)",
         "GetPresenceInfo -> 626F6200 426F62204200 00 62407800"},
        {"presence", 99, 0, false, "GetMemberPresence(99)", "GetPresenceInfo -> 00 00 00 00"},
        {"avatar", 2, 0, false, "DupAvatar(" + std::string("CHAT") + ", 2) | SetAvatarPos(2, 24, 32, -1, 16)",
         "DupAvatar -> 1 | SetAvatarPos -> 0"},
        // Not signed on: the library's result 2.
        {"service", 41, 5, false, "", "SendToService -> 2"},
        {"nickname", 0, 0, false, "", "GetNickname -> " + Place().name()},
    };
    for (const Case& c : cases) {
        // The answer must be in place before Ask, because the control's request is served while
        // Ask is still running.
        fakes.answers["GetMemberPresence"] = c.member;
        fakes.Take();
        PluginLog();
        Ask(c.what, c.toId, c.sendType);
        std::string owner = c.owner;
        // CHAT in the table stands for the chat window's handle, whose value differs from run to
        // run. The length 4 in the replacement is that of the placeholder, so both must change
        // together.
        if (size_t at = owner.find("CHAT"); at != std::string::npos)
            owner.replace(at, 4, coretest::HandleText(fakes.GetChatWindowResult));
        EXPECT_EQ(fakes.Take(), owner) << c.what << " " << c.toId;
        const std::string asked = samplegame::Asked(c.what, c.toId, c.sendType);
        // An empty control text means the control logs only that it was asked. Otherwise its
        // result follows after a separator.
        EXPECT_EQ(PluginLog(), c.control.empty() ? asked : asked + " | " + c.control)
            << c.what << " " << c.toId;
    }
}

// The host and the control both have a string under kSharedStringId, with different texts. Which
// one AfxLoadString finds therefore shows whose resources are current at that moment.
TEST_F(GameHostTest, HostCodeInsideTheControlsCallsUsesTheHostsStrings)
{
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    std::string insideSink;
    // This runs while the control's own call is still on the stack, which is when the control's
    // resources could wrongly stay current for host code.
    fakes.onGameRequest = [&](const std::string&) {
        insideSink = AfxLoadString(samplegame::kSharedStringId);
    };
    Ask("strings");
    EXPECT_EQ(insideSink, "'s ");
    EXPECT_EQ(PluginLog(), samplegame::Asked("strings") + " | own " + samplegame::kOwnSharedString);
    // Once the call has returned, the host's strings must still be the ones found.
    EXPECT_EQ(AfxLoadString(samplegame::kSharedStringId), "'s ");
}

// Leaving the table from the control's own Exit releases the control inside the control's call.
TEST_F(GameHostTest, TheControlMayBeReleasedFromInsideItsOwnCall)
{
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    // The host gives up its control while Ask is still executing inside it, so the control's code
    // and resources must last until that call returns. The complete plug-in log below shows that
    // the call ran normally.
    fakes.onGameRequest = [&](const std::string&) { Host().Release(); };
    Ask("strings");
    EXPECT_FALSE(Host().HasControl());
    EXPECT_EQ(PluginLog(), samplegame::Asked("strings") + " | own " + samplegame::kOwnSharedString);
    EXPECT_EQ(fakes.Take(), "CarryOutLeaveGroup()");
}

TEST_F(GameHostTest, OnlyARegisteredGameIsCreated)
{
    struct Case
    {
        std::string text;
        bool created;
        // Tells two refusals apart: a well-formed class id that is not listed brings a message
        // box, while text that is no class id at all is refused silently.
        bool refusedWithBox;
    };
    // This case needs at least one letter in the class id. With digits only, the lower-case text
    // would equal the registered one and be accepted.
    std::string lower = kSampleClsid;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {kSampleClsid, true, false},
        {"{00000000-0000-0000-0000-000000000001}", false, true},
        // The games key holds the text exactly; another spelling of the same class is not listed.
        {lower, false, true},
        {"Chess", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        fakes.Take();
        EXPECT_EQ(Host().CreateFromClsidText(c.text), c.created) << c.text;
        EXPECT_EQ(Host().HasControl(), c.created) << c.text;
        // The box is looked for only after posted work has run, since reading the fakes' log
        // earlier could miss it.
        RunPosted();
        EXPECT_EQ(fakes.Take(),
                  c.refusedWithBox ? "box: The game of this table is not installed on this computer." : "")
            << c.text;
        // Without this, a control created by one case would still be there when the next case
        // checks HasControl().
        Host().Release();
    }
    EXPECT_TRUE(IsGameRegistered(kSampleClsid));
    // The entry is removed by the game's name but looked up by its class id text, so this also
    // checks that the two belong to one entry.
    ASSERT_EQ(com::RemoveGameEntry(samplegame::kGameName), S_OK);
    EXPECT_FALSE(IsGameRegistered(kSampleClsid));
    CLSID clsid;
    CLSIDFromString(kSampleClsid.c_str(), &clsid);
    // Create is given the binary class id and must refuse it too, so the registration check does
    // not depend on coming in through the text.
    EXPECT_FALSE(Host().Create(clsid));
}

// The Game List: the games key's entries, or "Get games here!", which opens the games page.
TEST_F(GameHostTest, TheGameListOffersTheRegisteredGamesOrTheGamesPage)
{
    app->m_signOn.gamesPageUrl = "http://games.example/";
    std::vector<std::string> listed;
    SetDialogScript([&](const DialogShown& shown) {
        // The script runs for each dialog shown, so the list is emptied first and holds only the
        // latest dialog's entries.
        listed.clear();
        const DialogItemShown* list = shown.find(778);
        ASSERT_NE(list, nullptr);
        const int count = int(SendMessage(list->hwnd, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            SendMessage(list->hwnd, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            listed.push_back(text);
        }
        // The script presses OK without selecting anything, so the game that starts is the one the
        // dialog offers by itself.
        shown.click(IDOK);
    });
    // A game whose class text cannot be read is not offered.
    const std::string huge(2000, 'x');
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, (std::string(com::kGamesKey) + "\\Huge").c_str(), REG_SZ,
                          huge.c_str(), 0),
              ERROR_SUCCESS);
    EXPECT_TRUE(Host().ChooseAndStart());
    EXPECT_EQ(listed, std::vector<std::string>{samplegame::kGameName});
    EXPECT_TRUE(Host().HasControl());
    Host().Release();
    fakes.Take();

    ASSERT_EQ(com::RemoveGameEntry(samplegame::kGameName), S_OK);
    // Huge has to go as well, so that the key holds no entry at all when the list is built again.
    ASSERT_EQ(com::RemoveGameEntry("Huge"), S_OK);
    // Records the launch in the fakes' log instead of starting a browser, so the command and the
    // page address can be compared as one entry.
    win::SetShellSpawnHook([this](const std::vector<std::string>& argv) {
        fakes.log.push_back("spawn: " + argv.at(0) + " " + argv.at(1));
        return win::DWORD(0);
    });
    // Opening the games page counts as no game started: the result is false and no control exists,
    // although OK was pressed.
    EXPECT_FALSE(Host().ChooseAndStart());
    win::SetShellSpawnHook(nullptr);
    EXPECT_EQ(listed, std::vector<std::string>{"Get games here!"});
    EXPECT_FALSE(Host().HasControl());
    EXPECT_EQ(fakes.Take(), "spawn: xdg-open http://games.example/");
    // The script refers to the local list of this test, so it must be removed before the test
    // returns.
    SetDialogScript(nullptr);
}

TEST_F(GameHostTest, OpeningATableDescribesItForEveryClient)
{
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    PluginLog();
    std::string range;
    // Both attempts happen in a single showing of the dialog. The first OK, with 1 player, is
    // rejected against the range 2 to 6; the script then enters 2 and presses OK again, which
    // closes it.
    SetDialogScript([&](const DialogShown& shown) {
        range = shown.find(789)->text;
        shown.setText(765, "good game");
        // Outside the range the dialog says so and stays open.
        shown.setText(764, "1");
        shown.click(IDOK);
        shown.setText(764, "2");
        shown.click(IDOK);
    });
    ZxGroupInfo info;
    ASSERT_TRUE(Host().StartGameFromDetails(info));
    SetDialogScript(nullptr);
    EXPECT_EQ(range, "[ 2 - 6 ]");
    // The details go in with their terminating zeros, the picture as one zero.
    EXPECT_EQ(PluginLog(), "GetGameDetails(" + coretest::HexText(std::string("ZxGame", 7)) + ", 00, 2, 3)");
    RunPosted();
    EXPECT_EQ(fakes.Take(),
              "box:  Please enter a value between 2 and 6 for number of players | CreatePictureAttr()");
    // The table is named after the local member, with the game's title behind the possessive
    // ending.
    EXPECT_EQ(info.name(), Place().myself()->name() + "'s Chess");
    // The seats come from the accepted second entry, not from the rejected 1 or the game's maximum
    // of 6.
    EXPECT_EQ(info.seatCount(), 2);
    EXPECT_EQ(info.groupFlags(), kZxDissolveWhenEmpty | kZxDissolveWhenOwnerLeaves);
    ASSERT_NE(info.pictureData(), nullptr);
    EXPECT_EQ(info.pictureData()->length(), 35u);
    struct Attribute
    {
        uint16_t key;
        std::string text;
    };
    const Attribute attributes[] = {
        {1, kSampleClsid},
        {2, "good game"},
        {3, "1,2,3,4,white;5,6,7,8,black"},
        {4, "http://games.example/chess"},
        {5, "34"},
        {6, "34"},
        {7, "Y"},
        {8, "N"},
        {10, "N"},
    };
    // Together with the search for each key below, the equal count proves that the group carries
    // these attributes and no others; key 9, for example, is absent.
    EXPECT_EQ(info.attributeCount(), std::size(attributes));
    for (const Attribute& a : attributes) {
        const ZxAttribute* found = info.findAttribute(a.key);
        ASSERT_NE(found, nullptr) << a.key;
        EXPECT_EQ(found->text, a.text) << a.key;
    }
    EXPECT_TRUE(Host().Details().Avatar.empty());
}

// The dialog's two forms: what may be edited and what shows.
TEST_F(GameHostTest, TheGameDetailsFormsShowWhatMayBeEdited)
{
    struct Case
    {
        bool opening;
        int16_t min, max;
        const char* info;
        // Passed only to the form for an existing table. The form for opening one does not take
        // it, so its value has no effect in the first two rows.
        bool commentEditable;
        // Enabled: name, participants; visible: Cancel, the information address; read-only comment.
        bool name, participants, cancel, address, readOnlyComment;
    };
    // The second row has equal limits, 4 and 4, which leaves nothing to choose, so the
    // participants field is disabled even when opening. An empty information address hides all
    // three controls that belong to it.
    const Case cases[] = {
        {true, 2, 6, "http://games.example/", true, true, true, true, true, false},
        {true, 4, 4, "", true, true, false, true, false, false},
        {false, 2, 6, "http://games.example/", true, false, false, true, true, false},
        {false, 2, 6, "", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        CGameDetails details;
        details.MinParticipants = c.min;
        details.MaxParticipants = c.max;
        details.Info = c.info;
        // Stays empty if no dialog appears, so the assertion after DoModal stops the test before
        // the fields are read.
        std::optional<DialogShown> seen;
        SetDialogScript([&](const DialogShown& shown) {
            seen = shown;
            shown.click(IDOK);
        });
        // The constructor chooses the form: the one taking the host opens a table, the other only
        // shows the details of one.
        if (c.opening)
            CGameDetailsDlg(Host(), details).DoModal();
        else
            CGameDetailsDlg(details, c.commentEditable).DoModal();
        SetDialogScript(nullptr);
        ASSERT_TRUE(seen) << c.opening;
        const std::string label = std::to_string(c.opening) + " " + std::to_string(c.min) + " " + c.info;
        EXPECT_EQ(seen->find(763)->enabled, c.name) << label;
        EXPECT_EQ(seen->find(764)->enabled, c.participants) << label;
        EXPECT_EQ(seen->find(IDCANCEL)->visible, c.cancel) << label;
        for (int id : {793, 794, 795})
            EXPECT_EQ(seen->find(id)->visible, c.address) << label << " " << id;
        EXPECT_EQ((seen->find(765)->style & ES_READONLY) != 0, c.readOnlyComment) << label;
    }
}

TEST_F(GameHostTest, CancelWhenOpeningATableEndsTheGameAndReleasesTheControl)
{
    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    PluginLog();
    SetDialogScript([&](const DialogShown& shown) { shown.click(IDCANCEL); });
    ZxGroupInfo info;
    EXPECT_FALSE(Host().StartGameFromDetails(info));
    SetDialogScript(nullptr);
    EXPECT_FALSE(Host().HasControl());
    // The log is kept in a variable because reading empties it, and the failure message needs it
    // again. It is searched, not compared whole, as other calls may be logged before EndGame.
    const std::string log = PluginLog();
    EXPECT_NE(log.find("EndGame()"), std::string::npos) << log;
}

// Whether the platform's message core is a shared library of the process (one window table).
bool PlatformIsShared()
{
    bool found = false;
    // Visits every object loaded in the process. The callback has to be a plain function pointer,
    // so it cannot capture, and the result travels through the void pointer.
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* out) {
            if (object->dlpi_name && std::strstr(object->dlpi_name, "zx_platform_user_core"))
                *static_cast<bool*>(out) = true;
            // Zero tells dl_iterate_phdr to go on to the next object; any other value would end
            // the walk.
            return 0;
        },
        &found);
    return found;
}

// The shared libraries a module needs, and the names its dynamic symbol table defines.
struct DynamicSection
{
    std::vector<std::string> needed;
    std::set<std::string> defined;
};

// Reads the whole file and walks its section headers. It expects a 64-bit ELF file in the
// machine's own byte order, and returns an empty result when the header or the section table does
// not fit in the file.
DynamicSection ReadDynamicSection(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    DynamicSection out;
    // Also catches a file that could not be opened, since its image is empty.
    if (image.size() < sizeof(Elf64_Ehdr))
        return out;
    Elf64_Ehdr header;
    // Copied out instead of cast in place, because the bytes of the string need not be aligned for
    // the ELF structures. The entries below are read the same way.
    std::memcpy(&header, image.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (header.e_shoff + sections.size() * sizeof(Elf64_Shdr) > image.size())
        return out;
    std::memcpy(sections.data(), image.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNAMIC && section.sh_type != SHT_DYNSYM)
            continue;
        // In both kinds of section sh_link is the index of the string table that its names point
        // into.
        const char* strings = image.data() + sections.at(section.sh_link).sh_offset;
        if (section.sh_type == SHT_DYNAMIC) {
            for (size_t at = 0; at + sizeof(Elf64_Dyn) <= section.sh_size; at += sizeof(Elf64_Dyn)) {
                Elf64_Dyn entry;
                std::memcpy(&entry, image.data() + section.sh_offset + at, sizeof entry);
                // The value of a DT_NEEDED entry is an offset into that string table, not the name
                // itself.
                if (entry.d_tag == DT_NEEDED)
                    out.needed.push_back(strings + entry.d_un.d_val);
            }
        } else {
            // Starts at the second entry because ELF reserves the first as a null symbol. With
            // 24-byte entries, a section of 72 bytes yields the symbols at 24 and 48.
            for (size_t at = sizeof(Elf64_Sym); at + sizeof(Elf64_Sym) <= section.sh_size;
                 at += sizeof(Elf64_Sym)) {
                Elf64_Sym symbol;
                std::memcpy(&symbol, image.data() + section.sh_offset + at, sizeof symbol);
                // Weak definitions are the standard library's template copies that every module may
                // carry; only strong ones would be a private copy of the platform.
                if (symbol.st_shndx != SHN_UNDEF && ELF64_ST_BIND(symbol.st_info) == STB_GLOBAL)
                    out.defined.insert(strings + symbol.st_name);
            }
        }
    }
    return out;
}

TEST_F(GameHostTest, ThePluginSharesTheHostsPlatform)
{
    if (!PlatformIsShared())
        GTEST_SKIP()
            << "the platform is still linked statically: a plug-in carries a window table of its own "
               "until the platform's modules are shared libraries";
    // The plug-in needs the platform's libraries and defines none of their symbols itself.
    const DynamicSection plugin = ReadDynamicSection(com::PluginFolder() + "/" + samplegame::kModuleName);
    // These exports must be found first. They prove that the plug-in's symbol table was really
    // read, so the checks below for absent symbols do not succeed on an empty set.
    for (const char* exported :
         {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"})
        EXPECT_TRUE(plugin.defined.count(exported)) << exported;
    // Guards the loop: with no platform library among the needed ones, it would check nothing and
    // still pass.
    bool needsPlatform = false;
    for (const std::string& library : plugin.needed) {
        if (library.find("zx_") == std::string::npos)
            continue;
        needsPlatform = true;
        // The platform's libraries are read from the executable's folder. A strong symbol defined
        // both there and in the plug-in would mean the plug-in carries its own copy.
        for (const std::string& symbol : ReadDynamicSection(com::ExecutableFolder() + "/" + library).defined)
            EXPECT_FALSE(plugin.defined.count(symbol)) << symbol << " of " << library;
    }
    EXPECT_TRUE(needsPlatform);

    ASSERT_TRUE(Host().CreateFromClsidText(kSampleClsid));
    // Clears the owner's log, so that only the window attached by the board request is compared
    // further down.
    fakes.Take();
    Ask("board");
    EXPECT_EQ(PluginLog(), samplegame::Asked("board") + " | board made");
    // The plug-in made the board, yet the host's GetWindow finds it as a child of the chat window.
    // That works only if both use the same window table.
    const HWND board = GetWindow(fakes.GetChatWindowResult, GW_CHILD);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(IsChild(fakes.GetChatWindowResult, board));
    EXPECT_EQ(fakes.Take(), "AttachGameWindow(" + coretest::HandleText(board) + ")");
    // The board's timer runs on the test clock, so nothing fires until the clock is advanced and
    // the messages are pumped. The single log entry shows that the host's pump reaches a window of
    // the plug-in.
    clock::Advance(80);
    test::Pump();
    EXPECT_EQ(PluginLog(), "board timer 7");
}

} // namespace

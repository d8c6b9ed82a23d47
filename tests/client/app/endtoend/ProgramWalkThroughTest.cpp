// The whole program walked through, headless, against the test server: every command of the chat
// window's menus (the menu bar as it opens, and the room-mode menus it switches in), of its tool
// bar and of the own avatar's menu is sent, every dialog, sheet, file dialog and box answered with
// Cancel or its default; then a round of another member's doings (entering, a line, a whisper to
// the local member, a move, a tour, a game table the local member joins with a line at the table,
// leaving). Every stand-in the run passes through must name its neighbour by the enumeration, and
// what a member sees of the face, the own line and the saved transcript comes out right.

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/CommandIds.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/place/CPlace.h"
#include "client/room/avatars/AvatarMenuIds.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/chatwnd/IChatWndSite.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/ZxTypeWord.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxGroupInfo.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Trace.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/PropertySheet.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/StandardIds.h"
#include "platform/shell/Shell.h"
#include "platform/user/core/WinUser.h"
#include "testing/member/ChatMember.h"
#include "server/wire/HexText.h"
#include "server/wire/WireWriter.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/FirstScreenKit.h"
#include "tests/client/room/TinyGif.h"
#include "widgets/TranscriptExport.h"
#include "widgets/TranscriptModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace programwalk {
namespace {

using namespace firstscreen;

// ---- the trace ----

// Every line the process traces while it lives (the sink may be called from other threads).
class TraceCapture
{
public:
    TraceCapture()
    {
        win::trace::SetCallback([this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_lines.emplace_back(line);
        });
    }
    ~TraceCapture() { win::trace::ResetToEnvironment(); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> LinesWith(std::string_view text) const
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> found;
        for (const std::string& line : m_lines)
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

constexpr std::string_view kNotBuiltYet = " not built yet";

// ---- the commands ----

// A command and where it was read, for the failure messages.
struct WalkCommand
{
    win::UINT id;
    std::string from;
    // Checked when its menu opened.
    bool checked = false;
};

// The commands of a menu and its sub-menus, in order (separators and popups themselves left out).
void CollectMenuCommands(win::HMENU menu, const std::string& from, std::vector<WalkCommand>& out)
{
    for (int i = 0; i < win::GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        win::GetMenuString(menu, win::UINT(i), text, sizeof text, win::MF_BYPOSITION);
        if (win::HMENU sub = win::GetSubMenu(menu, i)) {
            CollectMenuCommands(sub, from + " > " + text, out);
            continue;
        }
        const win::UINT state = win::GetMenuState(menu, win::UINT(i), win::MF_BYPOSITION);
        if (state & win::MF_SEPARATOR)
            continue;
        out.push_back({win::GetMenuItemID(menu, i), from + " > " + text, (state & win::MF_CHECKED) != 0});
    }
}

// Opens each popup of the window's menu bar as a member would (WM_INITMENUPOPUP: the items named,
// added and removed by where the member stands), sub-menus too, and reads its commands.
void OpenAndCollect(win::HWND window, win::HMENU popup, win::UINT index, const std::string& from,
                    std::vector<WalkCommand>& out)
{
    win::SendMessage(window, win::WM_INITMENUPOPUP, reinterpret_cast<win::WPARAM>(popup),
                     win::MAKELPARAM(index, FALSE));
    for (int i = 0; i < win::GetMenuItemCount(popup); ++i)
        if (win::HMENU sub = win::GetSubMenu(popup, i))
            win::SendMessage(window, win::WM_INITMENUPOPUP, reinterpret_cast<win::WPARAM>(sub),
                             win::MAKELPARAM(i, FALSE));
    CollectMenuCommands(popup, from, out);
}

// Commands that end the run itself are left out: the walk goes on through the session, and the
// program's end is the test's last step (Stop closes the window as a member does).
bool EndsTheRun(win::UINT id)
{
    // Exit ends the program; Quit is Exit under another name; Reconnect To Server drops the
    // session (the server's connection with it) before it signs on again.
    return id == win::ID_APP_EXIT || id == kCmdQuit || id == kCmdReconnectToServer;
}

// Commands that switch a state the rest of the walk stands on: sent twice, so that the second
// puts back what the first changed.
bool TogglesBack(win::UINT id)
{
    return id == kCmdShowAvatars || id == kCmdShowLargeAvatars || id == kCmdShowMyRow;
}

// ---- the wire ----

std::string Hex32(uint32_t v)
{
    return zxserver::hexText(zxserver::WireWriter().u32(v).take());
}

std::string Joined(const std::vector<std::string>& lines, const char* prefix = "\n  ")
{
    std::string out;
    for (const std::string& line : lines)
        out += prefix + line;
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ProgramWalkThroughTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Whatever the walk opens is answered at once: a dialog with Cancel, a sheet with its
        // Cancel button, a file dialog with Cancel unless the test names a file; the kit answers
        // boxes with their default button.
        win::SetDialogScript([this](const win::DialogShown& dialog) {
            dialogs.push_back(dialog.caption);
            dialog.end(win::IDCANCEL);
        });
        win::SetPropertySheetScript([this](const win::PropertySheetShown& sheet) {
            dialogs.push_back("sheet " + sheet.caption);
            win::SendMessage(sheet.sheet, win::PSM_PRESSBUTTON, win::PSBTN_CANCEL, 0);
        });
        win::SetFileDialogScript([this](const win::FileDialogShown& shown) {
            dialogs.push_back("file " + shown.title);
            win::FileDialogAnswer answer;
            answer.name = saveTo;
            answer.button = saveTo.empty() ? win::IDCANCEL : win::IDOK;
            return answer;
        });
        // Pages and programs the commands open are not started on the test's machine.
        win::SetShellSpawnHook([this](const std::vector<std::string>& argv) {
            spawned.push_back(Joined(argv, " "));
            return win::DWORD(0);
        });
    }

    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        win::SetPropertySheetScript(nullptr);
        win::SetFileDialogScript(nullptr);
        win::SetShellSpawnHook(nullptr);
    }

    CRarozedApp& App() { return scenario->Program().App(); }
    CPlace& Place() { return *App().GetPlace(); }
    ZxMember* Me() { return Place().myself(); }
    CChatWnd* Window() { return scenario->Program().Program().ChatWindow().Window(); }
    bool Until(const std::function<bool()>& pred) { return scenario->Until(pred); }
    // Lets the program take what the last step set off (posted messages, the server's answers
    // already in).
    void Settle() { scenario->Program().PumpFor(40); }

    bool InRoom() { return Place().entered() && Me()->parent() == Place().list0(); }
    bool OwnAvatarStands()
    {
        CMemberWnd* wnd = InRoom() ? CMemberWnd::WindowOf(Me()) : nullptr;
        return wnd && wnd->m_hWnd && wnd->IsWindowVisible();
    }

    // Sends the command to the window as a menu pick; whatever modal it opens is answered inside.
    void Send(win::HWND window, const WalkCommand& command)
    {
        sent.push_back(std::to_string(command.id) + " " + command.from);
        win::SendMessage(window, win::WM_COMMAND, win::MAKEWPARAM(command.id, 0), 0);
        Settle();
    }

    // The commands of the chat window: its menu bar, the room-mode menus it switches in, and its
    // tool bar; each command once.
    std::vector<WalkCommand> ChatWindowCommands()
    {
        std::vector<WalkCommand> commands;
        CChatWnd* window = Window();
        win::HMENU bar = win::GetMenu(window->m_hWnd);
        for (int i = 0; i < win::GetMenuItemCount(bar); ++i) {
            char text[64] = {};
            win::GetMenuString(bar, win::UINT(i), text, sizeof text, win::MF_BYPOSITION);
            if (win::HMENU popup = win::GetSubMenu(bar, i))
                OpenAndCollect(window->m_hWnd, popup, win::UINT(i), text, commands);
        }
        for (win::UINT menuId : {CChatWnd::kToursMenu, CChatWnd::kGamesMenu, CChatWnd::kAuditoriumMenu}) {
            win::CMenu loaded;
            if (!loaded.LoadMenu(menuId)) {
                ADD_FAILURE() << "menu " << menuId << " is not in the resources";
                continue;
            }
            CollectMenuCommands(loaded.GetSafeHmenu(), "menu " + std::to_string(menuId), commands);
            loaded.DestroyMenu();
        }
        ToolBarItem item;
        IChatWndSite& chatSite = *scenario->Program().Program().ChatWindow().Site();
        for (int bar = 0; bar < 2; ++bar)
            for (int index = 0; chatSite.GetToolBarItem(bar, index, item) && item.command != 0; ++index, item = {})
                commands.push_back({item.command, "tool bar " + std::to_string(bar) + " button " +
                                                      std::to_string(index)});
        std::set<win::UINT> seen;
        std::vector<WalkCommand> once;
        for (const WalkCommand& c : commands)
            if (seen.insert(c.id).second)
                once.push_back(c);
        return once;
    }

    // The own avatar's menu as it opens where the member stands (the flips and faces added).
    std::vector<WalkCommand> OwnAvatarCommands()
    {
        std::vector<WalkCommand> commands;
        CMemberWnd* own = CMemberWnd::WindowOf(Me());
        win::CMenu loaded;
        if (!own || !loaded.LoadMenu(avatarmenu::kOwnMenu)) {
            ADD_FAILURE() << "no own avatar's window, or no menu " << avatarmenu::kOwnMenu;
            return commands;
        }
        win::CMenu* popup = loaded.GetSubMenu(0);
        static_cast<CZxWnd*>(own)->PrepareMenu(popup, 0, 0);
        CollectMenuCommands(popup->GetSafeHmenu(), "own avatar", commands);
        loaded.DestroyMenu();
        return commands;
    }

    // Leaving or entering the room, guiding or ending a tour: the command is sent again once its
    // effect is in, so that the rest of the walk finds the member in the room as before. When the
    // second does not bring it back (its road still ends in a stand-in), the member walks back
    // itself, and the walk notes it.
    void SendAndReturn(win::HWND window, const WalkCommand& command)
    {
        const ZxGroup* before = Me()->parent();
        const ZxLocator where = Me()->locator();
        Send(window, command);
        if (!scenario->Program().PumpUntil([&] { return Me()->parent() != before; }, kEffectMs))
            return; // nothing changed (a dialog cancelled): nothing to put back
        Send(window, command);
        if (scenario->Program().PumpUntil([&] { return OwnAvatarStands(); }, kEffectMs))
            return;
        notBack.push_back(command.from);
        if (ZxGroup* group = Me()->parent(); group && group != Place().list0() && group != Place().list1())
            Me()->leaveGroup();
        Until([&] { return Me()->parent() == Place().list0() || Me()->parent() == Place().list1(); });
        if (Me()->parent() != Place().list0())
            Me()->requestMove(Place().list0()->id(), where, 1);
        ASSERT_TRUE(Until([&] { return OwnAvatarStands(); })) << command.from << ": the member cannot get back";
    }

    void Walk(win::HWND window, const std::vector<WalkCommand>& commands)
    {
        for (const WalkCommand& command : commands) {
            if (EndsTheRun(command.id))
                continue;
            SCOPED_TRACE(command.from);
            if (command.id == kCmdEnterChatRoom || command.id == kCmdGuideTour) {
                SendAndReturn(window, command);
                continue;
            }
            Send(window, command);
            if (TogglesBack(command.id))
                Send(window, command);
            ASSERT_TRUE(scenario->Program().Running()) << command.from << " ended the program";
            ASSERT_FALSE(App().IsModal()) << command.from << " left the program modal";
        }
    }

    // The face frames the server read from the own member: operation 19 (an attribute set) on
    // the own element.
    std::vector<std::string> OwnAttributeFrames()
    {
        return scenario->Server().FramesOf(scenario->Options().nickname,
                                           "00 0f 00 00 01 " + Hex32(Me()->id()) + " 00 13");
    }

    win::test::TempFolder folder{"program-walk"};
    std::unique_ptr<FirstScreenScenario> scenario;
    std::vector<std::string> dialogs;
    std::vector<std::string> spawned;
    std::vector<std::string> sent;
    std::string saveTo;
    std::vector<std::string> notBack;
    // Bound of a command's effect that may not come (the command's road ends in a stand-in).
    static constexpr int kEffectMs = 3000;
};

// A member of the test in this process, a second client in the start place: it does what the
// zxmember programs cannot (whisper, move, make and leave groups).
class Visitor
{
public:
    Visitor(FirstScreenScenario& scenario, const std::string& nickname, uint16_t x, uint16_t y)
    {
        zxmember::MemberOptions options;
        options.address = scenario.Options().address;
        options.port = scenario.Server().Port();
        options.nickname = nickname;
        options.place = scenario.Options().StartPlace();
        options.x = x;
        options.y = y;
        member = std::make_unique<zxmember::ChatMember>(
            options, [this](const std::string& line) { report.push_back(line); },
            [this](uint32_t reason) { report.push_back("ended " + std::to_string(reason)); });
    }
    ZxClnPlc& Place() { return member->place(); }
    ZxMember& Myself() { return *Place().myself(); }
    // A group of its own in the room at its spot, of the type, dissolved when its owner leaves.
    uint32_t Start(uint32_t type, const std::string& name, uint16_t seats)
    {
        ZxGroupInfo info;
        info.setName(name);
        info.setSeatCount(seats);
        info.setDissolveWhenEmpty(true);
        info.setDissolveWhenOwnerLeaves(true);
        return Myself().createGroup(info, type, Place().list0(), Myself().locator(), 1);
    }

    std::unique_ptr<zxmember::ChatMember> member;
    std::vector<std::string> report;
};

// A page of the chat window whose transcript holds the text, and the line's speaker name there;
// null when none.
CChatInputPage* PageShowing(CChatWnd* window, const std::string& text)
{
    CChatTabHost* host = window ? window->GetTabHost() : nullptr;
    for (int i = 0; host && i < host->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CChatInputPage*>(host->GetPage(i))) {
            const TranscriptModel& model = page->transcript.Model();
            for (size_t line = 0; line < model.LineCount(); ++line)
                if (model.Line(line).text.find(text) != std::string::npos)
                    return page;
        }
    return nullptr;
}

TEST_F(ProgramWalkThroughTest, EveryCommandAndAMembersRoundPassOnlyThroughBuiltNeighbours)
{
    TraceCapture trace;
    // The member keeps pictures for the normal and the happy face, so that a face chosen stays.
    const std::string faces = folder.path() + "/faces";
    std::filesystem::create_directories(faces);
    for (const char* face : {"normal", "happy"})
        std::ofstream(faces + "/" + face + ".gif", std::ios::binary) << roomtest::kTinyGif;
    FirstScreenOptions options;
    options.folder = folder.path();
    options.settings = {{"Identity", "Normal", faces + "/normal.gif"}, {"Identity", "Happy", faces + "/happy.gif"}};
    scenario = std::make_unique<FirstScreenScenario>(options);
    ASSERT_EQ(scenario->Start(), "");
    // The suite's other programs are looked for in an empty folder: none is started.
    std::filesystem::create_directories(folder.path() + "/programs");
    App().Programs().SetFolder(folder.path() + "/programs");
    ASSERT_EQ(scenario->WaitForRoom(), "");
    CChatWnd* window = Window();
    ASSERT_NE(window, nullptr);

    // Avatars > Happy: the server reads operation 19 on the own element, attribute 31 (the face
    // picture) set to "483", the happy face's picture, and nothing takes it back.
    const size_t attributesBefore = OwnAttributeFrames().size();
    Send(window->m_hWnd, {kCmdFaceHappy, "Avatars > Happy"});
    ASSERT_TRUE(Until([&] { return OwnAttributeFrames().size() > attributesBefore; })) << "no face reached the server";
    Settle();
    const std::vector<std::string> attributes = OwnAttributeFrames();
    EXPECT_EQ(std::vector<std::string>(attributes.begin() + long(attributesBefore), attributes.end()),
              std::vector<std::string>{"00 0f 00 00 01 " + Hex32(Me()->id()) + " 00 13 00 00 1f 00 03 34 38 33"});

    // The own line comes back once into the room page.
    ASSERT_EQ(scenario->TypeLine("walking through"), "");
    ASSERT_EQ(scenario->WaitForLine(-1, "walking through"), "");
    CChatInputPage* roomPage = scenario->RoomPage();
    ASSERT_NE(roomPage, nullptr);
    const auto timesShown = [&](const std::string& text) {
        const TranscriptModel& model = roomPage->transcript.Model();
        int shown = 0;
        for (size_t i = 0; i < model.LineCount(); ++i)
            shown += model.Line(i).text.find(text) != std::string::npos ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(timesShown("walking through"), 1);

    // The chat window's commands, then the own avatar's.
    const std::vector<WalkCommand> chatCommands = ChatWindowCommands();
    ASSERT_GT(chatCommands.size(), 40u);
    ASSERT_NO_FATAL_FAILURE(Walk(window->m_hWnd, chatCommands));
    // The layout the View menu showed checked comes back (Browser Only, the last, hides the room).
    for (const WalkCommand& command : chatCommands)
        if (command.checked && command.id >= kCmdLayoutClassic && command.id <= kCmdLayoutBrowserOnly)
            Send(window->m_hWnd, command);
    ASSERT_TRUE(Until([&] { return OwnAvatarStands(); })) << "the chat window's commands left the room";
    const std::vector<WalkCommand> ownCommands = OwnAvatarCommands();
    ASSERT_FALSE(ownCommands.empty());
    for (const WalkCommand& command : ownCommands) {
        CMemberWnd* own = CMemberWnd::WindowOf(Me());
        ASSERT_NE(own, nullptr) << "before " << command.from;
        ASSERT_NO_FATAL_FAILURE(Walk(own->m_hWnd, {command}));
    }
    ASSERT_TRUE(Until([&] { return OwnAvatarStands(); })) << "the own avatar's commands left the room";
    // The browser's commands (Home, the community's pages) took the member to their pages'
    // places: the start page brings the member back for the member's round.
    App().Browser().SetLocation(options.StartPlace(), 1);
    ASSERT_TRUE(Until([&] {
        return scenario->Server().Model()->placeOf(options.nickname) == options.StartPlace() && OwnAvatarStands();
    })) << "the start page did not bring the member back";

    // A member's round: Ada enters, says a line, whispers to the local member, moves.
    Visitor ada(*scenario, "Ada", 2000, 3000);
    ASSERT_TRUE(ada.member->start());
    ZxElement* adaHere = nullptr;
    const auto adaSeen = [&] {
        const uint32_t id = scenario->Server().Model()->memberId("Ada");
        adaHere = id ? Place().findById(id) : nullptr;
        return adaHere != nullptr;
    };
    ASSERT_TRUE(Until([&] {
        return ada.member->inRoom() && adaSeen() && CMemberWnd::WindowOf(adaHere) &&
               CMemberWnd::WindowOf(adaHere)->IsWindowVisible();
    })) << Joined(ada.report);
    const uint32_t adaId = adaHere->id();
    ASSERT_TRUE(ada.member->sayInRoom("Ada walks in"));
    EXPECT_TRUE(Until([&] { return timesShown("Ada walks in") == 1; }));
    ASSERT_EQ(ada.Place().whisper(Me()->id(), "psst, Runner", TmblBuffer()), 0u);
    // Where a whisper shows is the instant-message windows' business; the program takes it in.
    ASSERT_TRUE(Until([&] { return !scenario->Server().FramesOf("Ada", "00 05").empty(); }));
    Settle();
    const ZxLocator moved = ZxLocator::ofPair(6000, 2500);
    ASSERT_EQ(ada.Myself().requestMove(ada.Place().list0()->id(), moved, 1), 0u);
    EXPECT_TRUE(Until([&] { return adaSeen() && adaHere->locator() == moved; }));

    // She guides a tour, and ends it.
    ASSERT_EQ(ada.Start(kZxTourGroup, "Ada's tour", 4), 0u);
    ZxGroup* tour = nullptr;
    ASSERT_TRUE(Until([&] {
        tour = adaSeen() && adaHere->parent() != Place().list0() ? adaHere->parent() : nullptr;
        return tour && CMemberWnd::WindowOf(tour) && CMemberWnd::WindowOf(tour)->IsWindowVisible();
    })) << "no tour window";
    const uint32_t tourId = tour->id();
    ASSERT_EQ(ada.Myself().requestMove(ada.Place().list0()->id(), moved, 1), 0u);
    EXPECT_TRUE(Until([&] { return adaSeen() && adaHere->parent() == Place().list0() && !Place().findById(tourId); }));

    // She starts a game table; the local member takes seat 2 (as its element: the table's own
    // Join command wants the table's game registered, which this table names none of), and her
    // line at the table comes up in the program.
    ASSERT_EQ(ada.Start(kZxGameGroup, "Ada's table", 4), 0u);
    ZxGroup* table = nullptr;
    ASSERT_TRUE(Until([&] {
        table = adaSeen() && adaHere->parent() != Place().list0() ? adaHere->parent() : nullptr;
        return table && CMemberWnd::WindowOf(table) && CMemberWnd::WindowOf(table)->IsWindowVisible();
    })) << "no table window";
    const uint32_t tableId = table->id();
    ASSERT_EQ(Me()->requestMove(tableId, ZxLocator::ofNumber(2), 1), 0u);
    ASSERT_TRUE(Until([&] { return Me()->parent() && Me()->parent()->id() == tableId; })) << "not at the table";
    ASSERT_TRUE(Until([&] { return ada.Myself().parent()->findById(Me()->id()) != nullptr; }));
    ASSERT_EQ(ada.Myself().parent()->say(5, "your move", TmblBuffer()), 0u);
    EXPECT_TRUE(Until([&] { return PageShowing(Window(), "your move") != nullptr; })) << "the table's line is shown nowhere";

    // She leaves: her table goes with her, the local member back in the room.
    ada.member.reset();
    EXPECT_TRUE(Until([&] { return !Place().findById(adaId) && !Place().findById(tableId); }));
    EXPECT_TRUE(Until([&] { return OwnAvatarStands(); })) << "the local member stayed at a table that is gone";

    // Save Transcript As writes the room page's lines to the file named in the dialog.
    CChatTabHost* host = Window()->GetTabHost();
    host->ActivatePage(roomPage, true);
    Settle();
    saveTo = folder.path() + "/transcript.txt";
    Send(Window()->m_hWnd, {kCmdSaveDialogAs, "File > Save Dialog As"});
    const std::string saved = ReadFile(saveTo);
    const TranscriptModel& roomModel = roomPage->transcript.Model();
    EXPECT_EQ(saved, TranscriptExportBytes(roomModel.Names(), roomModel.Lines()));
    EXPECT_NE(saved.find("Runner\twalking through\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Ada\tAda walks in\r\n"), std::string::npos) << saved;

    // What the walk went through, for whoever reads a failure below.
    const std::string walked = "\nsent:" + Joined(sent) + "\ndialogs:" + Joined(dialogs) + "\nstarted:" +
                               Joined(spawned) + "\nboxes:" + Joined(scenario->Program().Boxes()) +
                               "\nnot brought back by their command:" + Joined(notBack);

    EXPECT_EQ(scenario->Stop(), "");
    // Every neighbour is built: nothing the walk passes through is a stand-in.
    EXPECT_EQ(Joined(trace.LinesWith(kNotBuiltYet)), "") << walked;
}

} // namespace
} // namespace programwalk

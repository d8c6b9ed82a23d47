#pragma once
// The first screen of the chat client, headless and in the test's process: the test server with
// the start place, the run home, the program on an 800 x 600 screen, and two members standing in
// the start place's room. The steps run in order, each answering what went wrong (empty when it
// went as it should): the client signs on and its avatar lands in the room beside the members',
// "Hello room" is typed into the chat input and comes back from the server, a member says a line.
// Rects() reads where everything stands on the screen, so that a run of the real program on a
// display with the same settings can be checked against the same rectangles.

#include "platform/base/WinTypes.h"
#include "tests/client/app/endtoend/FirstScreenServer.h"
#include "tests/client/app/endtoend/InProcessProgram.h"
#include "tests/client/app/endtoend/MemberProcess.h"
#include "tests/client/app/endtoend/RunHome.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CChatInputPage;
class ZxMember;

namespace firstscreen {

// A member standing in the room, and where.
struct MemberAt
{
    const char* nickname;
    uint16_t x;
    uint16_t y;
};
// The two members, left and right of the room's middle, as scripts/run places them.
inline constexpr std::array<MemberAt, 2> kMembers{{{"Mira", 3000, 5000}, {"Teo", 7000, 5000}}};

struct FirstScreenOptions
{
    // A folder of the test's own: the home, the rendezvous folder and the members' reports go
    // below it.
    std::string folder;
    std::string address = "127.0.0.2";
    std::string nickname = "Runner";
    std::string placePage = "lobby.htm";
    WindowPlace window{0, 0, 800, 600};
    int screenWidth = 800;
    int screenHeight = 600;
    // The own avatar's saved room position: where it lands (not the spread start position).
    uint16_t ownX = 5000;
    uint16_t ownY = 7500;
    // The balloons' lifetime setting (BalloonTime): 2, the longest (about 16 s on the real clock),
    // so that both balloons still stand when a slow machine shows the member's.
    int balloonTime = 2;
    // The server's clock (default: the platform clock), and the step the pumps move the virtual
    // clock by when it is on (0: the real clock runs).
    std::function<uint64_t()> serverClock;
    uint64_t virtualStepMs = 0;
    // How many of kMembers come, in order: none on the virtual clock, which the member programs
    // (processes of their own) do not follow.
    int memberCount = int(kMembers.size());
    // What a member does beyond standing and talking (an instant message, its profile), by its
    // index in kMembers; none: nothing more.
    std::function<void(int member, MemberSettings& settings)> prepareMember;
    // Settings of the run's kivrooms.ini beyond those the kit writes, as a member's earlier runs
    // left them.
    struct Setting
    {
        std::string section, key, value;
    };
    std::vector<Setting> settings;
    // Keys of the run home's TMBLDEBUG.INI (section Debug) beyond the server's port.
    std::vector<std::pair<std::string, std::string>> debugKeys;
    // The server's model as it stands before the program signs on (what the server's records say
    // of members, such as their member types); none: the start place alone.
    std::function<void(zxserver::PlaceModel&)> prepareModel;
    // With rows the start place is an auditorium (its room the stage); none: an ordinary place.
    std::optional<zxserver::AuditoriumRows> auditoriumRows;
    // The server offers the game service (328), as scripts/run's server does.
    bool gameService = false;
    // The directory page the server gives at sign-on (value 1002); empty: none.
    std::string directoryPage;
    // The program's pages in a real Chromium instead of the scripted fake control.
    bool realBrowser = false;
    // The players the program's gesture and message sounds go to; none: the program's own.
    IGestureSound* gestureSound = nullptr;
    // Bound of real time for each wait.
    int waitMs = 30000;

    // The host (and port) of the start place's page; empty: the server's address.
    std::string pageHost;

    std::string StartPlace() const { return "http://" + (pageHost.empty() ? address : pageHost) + "/" + placePage; }
};

// One row of the transcript as the screen shows it.
struct TranscriptBand
{
    win::RECT band{};
    win::COLORREF colour = 0;
    std::string text;
};

// Screen rectangles of the first screen (screen coordinates).
struct FirstScreenRects
{
    win::RECT window{};
    // The place's view: the page frame's content area.
    win::RECT view{};
    win::RECT ownAvatar{};
    std::array<win::RECT, 2> memberAvatars{};
    // The balloons that stood last by the own avatar and by the first member, and their sides
    // (0 above-left, 1 above-right, 2 below-left, 3 below-right; -1 when none stood there).
    win::RECT ownBalloon{};
    int ownBalloonSide = -1;
    win::RECT memberBalloon{};
    int memberBalloonSide = -1;
    // The room page's transcript (its client area) and its rows that hold text.
    win::RECT transcript{};
    std::vector<TranscriptBand> transcriptRows;
    // Where a click puts the focus into the chat input.
    win::POINT chatInput{};
    // The room page's tab.
    win::RECT roomTab{};
};

// Where an avatar of the screen's size (36 x 48 on a screen over 500 pixels high) stands for a
// locator: its top-left corner at the locator's share of the view, to the nearest pixel.
win::RECT LocatorRect(const win::RECT& view, uint16_t x, uint16_t y);

class FirstScreenScenario
{
public:
    explicit FirstScreenScenario(FirstScreenOptions options);
    // Whatever step it came to, everything ends: the program, the members, the server.
    ~FirstScreenScenario();
    FirstScreenScenario(const FirstScreenScenario&) = delete;
    FirstScreenScenario& operator=(const FirstScreenScenario&) = delete;

    // The server, the run home, the program with the start place, and the members.
    std::string Start();
    // Start's parts around the program, for a run of the real program as a process of its own
    // (with Home(), Runtime() and the start place): the server and the run home, then the members.
    std::string StartServerAndHome();
    std::string StartMembers();
    const std::string& Home() const { return m_home; }
    const std::string& Runtime() const { return m_runtime; }
    // Signed on, in the place, the own avatar and both members' avatars visible in the view; in
    // an auditorium whose stage the program may not take, the program in its audience instead.
    std::string WaitForRoom();
    // Clicks into the chat input and types the line and Enter.
    std::string TypeLine(const std::string& text);
    // The reflected line stands in the room page under the speaker's name, and its balloon by the
    // speaker's avatar; member -1 is the own avatar, 0 and 1 the members.
    std::string WaitForLine(int member, const std::string& text);
    // The server hands the member a line, which it says in the room.
    std::string MemberSays(int member, const std::string& text);
    FirstScreenRects Rects();
    // The program's end, the members' and the server's; an error text, empty when all ended
    // cleanly and no window was left.
    std::string Stop();

    const FirstScreenOptions& Options() const { return m_options; }
    // A member program for a game table at the start place: in game mode, standing out of the way.
    MemberSettings GameMemberSettings(const std::string& nickname);
    FirstScreenServer& Server() { return *m_server; }
    InProcessProgram& Program() { return *m_program; }
    MemberProcess& Member(int member) { return m_members[size_t(member)]; }
    // The member's element in the client's place (member -1: the own one); null when absent.
    ZxMember* MemberElement(int member);
    CChatInputPage* RoomPage();
    // The member's connection on the server (member -1: the program's).
    int ConnectionOf(int member);
    std::string NicknameOf(int member) const;
    // Pumps until pred holds (bounded by waitMs).
    bool Until(const std::function<bool()>& pred);

private:
    std::string Members() const;
    // The boxes the program showed, one a line.
    std::string Boxes() const;

    FirstScreenOptions m_options;
    std::string m_home, m_runtime;
    std::unique_ptr<FirstScreenServer> m_server;
    std::unique_ptr<InProcessProgram> m_program;
    std::array<MemberProcess, 2> m_members;
    bool m_stopped = false;
};

// Runs the first screen through the own line and the first member's line and answers where
// everything stood; an error text, empty when every step went as it should.
std::string FindFirstScreenRects(const FirstScreenOptions& options, FirstScreenRects& rects);

} // namespace firstscreen

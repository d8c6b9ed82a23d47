/*
 * Runs a whole first screen in a test: a server in the process, the program on a headless screen,
 * and member processes beside them. Start brings these up, WaitForRoom pumps the program until the
 * avatars stand, and TypeLine, MemberSays and WaitForLine then put chat through it. Rects reads
 * the live windows and gives their places on the screen. The steps return an empty string on
 * success and otherwise a text saying what failed. Nothing in the program moves on unless it is
 * pumped, so the waits go through Until. A member index below zero means the program's own member.
 */
#include "tests/client/app/endtoend/FirstScreenScenario.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/browser/spy/CSpyWnd.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/balloons/CBalloonManager.h"
#include "client/room/balloons/CBalloonWnd.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/input/CChatInputPage.h"
#include "client/room/tabrows/CTabRowBase.h"
#include "client/room/tabs/CChatTabHost.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/profile/Profile.h"
#include "platform/user/core/WinUser.h"
#include "widgets/CTranscriptRow.h"
#include "widgets/TranscriptModel.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace firstscreen {

namespace {

constexpr int kAvatarWidth = 36, kAvatarHeight = 48;

// A null window gives an all-zero rectangle, so callers may pass the handle of a window that is
// not there yet.
win::RECT ScreenRectOf(win::HWND hwnd)
{
    win::RECT rect{};
    if (hwnd)
        win::GetWindowRect(hwnd, &rect);
    return rect;
}

win::RECT ClientOnScreen(win::HWND hwnd)
{
    win::RECT rect{};
    if (!hwnd)
        return rect;
    win::GetClientRect(hwnd, &rect);
    // GetClientRect starts at (0, 0) of the window; the two corners are mapped as two points,
    // which works because a RECT is laid out as a pair of POINTs.
    win::MapWindowPoints(hwnd, nullptr, reinterpret_cast<win::POINT*>(&rect), 2);
    return rect;
}

// The own avatar's balloon or the member's: the last one whose owner is that window.
const CBalloonEntry* BalloonOf(CBalloonManager* balloons, const win::CWnd* owner)
{
    // Entries without a balloon window are passed over, so a caller may use entry->balloon on any
    // result that is not null. A later match replaces an earlier one.
    const CBalloonEntry* found = nullptr;
    if (balloons && owner)
        for (const CBalloonEntry& entry : balloons->Entries())
            if (entry.owner == owner && entry.balloon)
                found = &entry;
    return found;
}

} // namespace

// Only the top left corner scales with the view; the size stays fixed. With a view from 100 to 740
// and x 2000, left is 100 + (2000 * 640 + 5000) / 10000 = 228. The 5000 rounds half up: a width of
// 333 and x 5000 give 167, not 166.
win::RECT LocatorRect(const win::RECT& view, uint16_t x, uint16_t y)
{
    // Ten-thousandths of the view, to the nearest pixel.
    const int left = view.left + (int(x) * (view.right - view.left) + 5000) / 10000;
    const int top = view.top + (int(y) * (view.bottom - view.top) + 5000) / 10000;
    return win::RECT{left, top, left + kAvatarWidth, top + kAvatarHeight};
}

// Only works out the two paths; the folders are made by Start.
FirstScreenScenario::FirstScreenScenario(FirstScreenOptions options) : m_options(std::move(options))
{
    m_home = m_options.folder + "/home";
    m_runtime = m_options.folder + "/run";
}

FirstScreenScenario::~FirstScreenScenario()
{
    // Covers a test that returned early. After an explicit Stop this does nothing, and problems
    // found here are dropped, so a test that wants them calls Stop itself.
    Stop();
}

// The order matters: the home needs the port of a running server, the program reads the home, and
// the members come last. After an error, whatever did start stays up until Stop or the destructor
// ends it.
std::string FirstScreenScenario::Start()
{
    if (std::string error = StartServerAndHome(); !error.empty())
        return error;
    ProgramSettings program;
    program.home = m_home;
    program.runtime = m_runtime;
    program.arguments = {"Place=" + m_options.StartPlace()};
    program.screenWidth = m_options.screenWidth;
    program.screenHeight = m_options.screenHeight;
    program.virtualStepMs = m_options.virtualStepMs;
    program.realBrowser = m_options.realBrowser;
    program.gestureSound = m_options.gestureSound;
    m_program = std::make_unique<InProcessProgram>(program);
    if (std::string error = m_program->Start(); !error.empty())
        return error;
    return StartMembers();
}

std::string FirstScreenScenario::StartServerAndHome()
{
    std::error_code ec;
    std::filesystem::create_directories(m_home, ec);
    std::filesystem::create_directories(m_runtime, ec);
    if (ec)
        return "cannot make the folders below " + m_options.folder;
    ::chmod(m_runtime.c_str(), 0700);

    m_server = std::make_unique<FirstScreenServer>(m_options.address, m_options.StartPlace(), m_options.serverClock,
                                                   m_options.auditoriumRows);
    if (m_options.gameService)
        m_server->OfferGameService();
    if (!m_options.directoryPage.empty())
        m_server->GiveDirectoryPage(m_options.directoryPage);
    if (std::string error = m_server->Start(); !error.empty())
        return error;
    // Runs with the server started but the program not yet created, so places a test defines here
    // exist before the program signs on.
    if (m_options.prepareModel)
        m_options.prepareModel(*m_server->Model());

    RunHomeSettings settings;
    settings.address = m_options.address;
    // Asked of the started server, which is why the home is written after it.
    settings.port = m_server->Port();
    settings.nickname = m_options.nickname;
    settings.window = m_options.window;
    if (std::string error = MakeRunHome(m_home, settings); !error.empty())
        return error;
    // Where the own avatar lands.
    const std::string ini = m_home + "/kivrooms.ini";
    win::WritePrivateProfileString("Settings", "MyselfXPos", std::to_string(m_options.ownX).c_str(), ini.c_str());
    win::WritePrivateProfileString("Settings", "MyselfYPos", std::to_string(m_options.ownY).c_str(), ini.c_str());
    win::WritePrivateProfileString("Settings", "BalloonTime", std::to_string(m_options.balloonTime).c_str(),
                                   ini.c_str());
    // Written last, so a test's value replaces one set above under the same section and key: a
    // setting "Settings", "BalloonTime" wins over balloonTime.
    for (const FirstScreenOptions::Setting& s : m_options.settings)
        win::WritePrivateProfileString(s.section.c_str(), s.key.c_str(), s.value.c_str(), ini.c_str());
    const std::string debug = m_home + "/TMBLDEBUG.INI";
    for (const auto& [key, value] : m_options.debugKeys)
        win::WritePrivateProfileString("Debug", key.c_str(), value.c_str(), debug.c_str());
    return {};
}

// Only fills in the settings; the caller starts the process. Before the server exists the port is
// 0, so this is of use only after Start.
MemberSettings FirstScreenScenario::GameMemberSettings(const std::string& nickname)
{
    MemberSettings settings;
    settings.address = m_options.address;
    settings.port = m_server ? m_server->Port() : 0;
    settings.nickname = nickname;
    settings.place = m_options.StartPlace();
    settings.x = 2000;
    settings.y = 2000;
    settings.game = true;
    return settings;
}

std::string FirstScreenScenario::StartMembers()
{
    if (!m_server)
        return "the server did not start";
    // The index picks the name and position in kMembers and the process in m_members without a
    // bounds check, so memberCount must not exceed either.
    for (size_t i = 0; i < size_t(m_options.memberCount); ++i) {
        MemberSettings member;
        member.address = m_options.address;
        member.port = m_server->Port();
        member.nickname = kMembers[i].nickname;
        member.place = m_options.StartPlace();
        member.x = kMembers[i].x;
        member.y = kMembers[i].y;
        // Called after the defaults are set, so a test can change any of them. NicknameOf still
        // reads kMembers: a member given another nickname here is not found by MemberElement.
        if (m_options.prepareMember)
            m_options.prepareMember(int(i), member);
        if (!m_members[i].Start(member, m_options.folder + "/member-" + member.nickname + ".out"))
            return std::string("zxmember ") + member.nickname + " did not start";
    }
    return {};
}

// The limit waitMs holds for one call, so a step with several waits can take several times that
// long. Without a program the answer is false at once.
bool FirstScreenScenario::Until(const std::function<bool()>& pred)
{
    return m_program && m_program->PumpUntil(pred, m_options.waitMs, m_options.virtualStepMs);
}

std::string FirstScreenScenario::NicknameOf(int member) const
{
    return member < 0 ? m_options.nickname : kMembers[size_t(member)].nickname;
}

int FirstScreenScenario::ConnectionOf(int member)
{
    return m_server ? m_server->Server().memberConnection(NicknameOf(member)) : 0;
}

// Null until the place is entered. The server's model turns the nickname into an id, and the place
// is searched for that id. Other members count only when they stand directly in list0, which is
// checked before the cast; the own member is returned from whichever list holds it. m_server needs
// no check because the program is created only after the server started.
ZxMember* FirstScreenScenario::MemberElement(int member)
{
    if (!m_program || !m_program->Running())
        return nullptr;
    CPlace* place = m_program->App().GetPlace();
    if (!place || !place->entered())
        return nullptr;
    if (member < 0)
        return place->myself();
    const uint32_t id = m_server->Model()->memberId(NicknameOf(member));
    ZxElement* found = id ? place->findById(id) : nullptr;
    return found && found->parent() == place->list0() ? static_cast<ZxMember*>(found) : nullptr;
}

// Null as long as any link from the program to the page is missing, or when the room's page is of
// another class.
CChatInputPage* FirstScreenScenario::RoomPage()
{
    CChatWnd* window = m_program ? m_program->Program().ChatWindow().Window() : nullptr;
    CChatTabHost* host = window ? window->GetTabHost() : nullptr;
    return host ? dynamic_cast<CChatInputPage*>(host->GetRoomPage()) : nullptr;
}

std::string FirstScreenScenario::Members() const
{
    std::string text;
    for (const MemberProcess& member : m_members)
        text += member.Output();
    return text;
}

// Each box starts on a new line and no boxes give an empty string, so the result can be appended
// to an error message as it is.
std::string FirstScreenScenario::Boxes() const
{
    std::string text;
    if (m_program)
        for (const std::string& box : m_program->Boxes())
            text += "\n  box " + box;
    return text;
}

// Waits in the order things happen: sign-on, then the own member, then the others one by one. Each
// wait has the full time limit, and the message names the first one that failed.
std::string FirstScreenScenario::WaitForRoom()
{
    if (!m_program)
        return "the program did not start";
    CPlace* place = m_program->App().GetPlace();
    if (!place)
        return "the application has no place";
    if (!Until([place] { return place->signedOn(); }))
        return "the client did not sign on" + Boxes();
    auto standsInRoom = [this](int member) {
        ZxMember* element = MemberElement(member);
        // MemberElement returns the own member from the audience too, so the parent is checked
        // again here.
        if (!element || element->parent() != m_program->App().GetPlace()->list0())
            return false;
        CMemberWnd* wnd = CMemberWnd::WindowOf(element);
        // The element can be in the list before its window is made or shown; only a visible window
        // counts as standing.
        return wnd && wnd->m_hWnd && wnd->IsWindowVisible();
    };
    // An auditorium's stage takes only its hosts and guests: the server leaves anyone else in
    // the audience.
    auto inAudience = [place] {
        return place->id() != 0 && IsAuditoriumPlace(place) && place->myself() &&
               place->myself()->parent() == place->list1();
    };
    if (!Until([&] { return standsInRoom(-1) || inAudience(); }))
        return "the own avatar did not land in the room" + Boxes();
    // The audience is no substitute here: the other members must all be on the stage, or the wait
    // fails.
    for (int member = 0; member < m_options.memberCount; ++member)
        if (!Until([&] { return standsInRoom(member); }))
            return "the avatar of " + NicknameOf(member) + " does not stand in the room; members said:\n" + Members();
    // Whatever the arrivals set off is painted.
    m_program->PumpFor(200, m_options.virtualStepMs);
    return {};
}

std::string FirstScreenScenario::TypeLine(const std::string& text)
{
    CChatInputPage* page = RoomPage();
    if (!page || !page->chatLine.m_hWnd)
        return "the room page has no chat input";
    const win::POINT at = Rects().chatInput;
    win::present::HeadlessPresenter::Click(at);
    m_program->PumpFor(50, m_options.virtualStepMs);
    // Keys go to the window with the focus, so without this check the text could end up elsewhere
    // and the failure would show only in a later step.
    if (win::GetFocus() != page->chatLine.m_hWnd)
        return "a click into the chat input did not give it the focus";
    win::present::HeadlessPresenter::Type(text);
    win::present::HeadlessPresenter::KeyPress(win::VK_RETURN);
    // The keys are taken when the program pumps them.
    if (!Until([] { return !win::wm::InputPending(); }))
        return "the program did not take the keys";
    return {};
}

// Waits for the line in the transcript first, then for the balloon. The transcript needs only to
// contain the text, while the balloon must read exactly the same: "Hello" is found in the line
// "Hello room" but never matches its balloon.
std::string FirstScreenScenario::WaitForLine(int member, const std::string& text)
{
    CChatInputPage* page = RoomPage();
    if (!page)
        return "there is no room page";
    ZxMember* speaker = MemberElement(member);
    if (!speaker)
        return NicknameOf(member) + " is not in the room";
    const std::string name = m_program->App().GetMemberName(speaker);
    const TranscriptModel& model = page->transcript.Model();
    auto shown = [&] {
        for (size_t i = 0; i < model.LineCount(); ++i)
            if (model.Name(i) == name && model.Line(i).text.find(text) != std::string::npos)
                return true;
        return false;
    };
    if (!Until(shown))
        return "\"" + text + "\" did not come up in the room page under " + name;
    CBalloonManager* balloons = m_program->Program().ChatWindow().Balloons();
    CMemberWnd* owner = CMemberWnd::WindowOf(speaker);
    auto hasBalloon = [&] {
        const CBalloonEntry* entry = BalloonOf(balloons, owner);
        return entry && entry->balloon->text == text && entry->balloon->IsWindowVisible();
    };
    if (!Until(hasBalloon))
        return "no balloon reading \"" + text + "\" stands by " + name;
    m_program->PumpFor(100, m_options.virtualStepMs);
    return {};
}

// The text is handed to the server's model in the member's name, not typed by the member's
// process. It returns without waiting; WaitForLine tells when the line has arrived. The own member
// is refused, as TypeLine speaks for it.
std::string FirstScreenScenario::MemberSays(int member, const std::string& text)
{
    if (!m_server || member < 0 || member >= m_options.memberCount)
        return "no such member";
    m_server->Model()->serviceRequest(NicknameOf(member), m_options.nickname, 1, 1, text, "");
    return {};
}

// A snapshot of the moment: anything not there keeps its default value, and the result goes stale
// once the program is pumped and windows move.
FirstScreenRects FirstScreenScenario::Rects()
{
    FirstScreenRects rects;
    if (!m_program || !m_program->Running())
        return rects;
    ProgramChatWindow& chat = m_program->Program().ChatWindow();
    CChatWnd* window = chat.Window();
    if (!window)
        return rects;
    rects.window = ScreenRectOf(window->m_hWnd);
    // The room's windows stand in the page frame's content area.
    if (CSpyWnd* frame = chat.Spy()) {
        int x = 0, y = 0, cx = 0, cy = 0;
        frame->GetViewOrigin(x, y);
        frame->GetViewSize(cx, cy);
        // The view's origin is relative to the frame's client area, hence the shift by the client
        // corner on the screen.
        const win::RECT client = ClientOnScreen(frame->m_hWnd);
        rects.view = win::RECT{client.left + x, client.top + y, client.left + x + cx, client.top + y + cy};
    }

    auto avatar = [this](int member) {
        ZxMember* element = MemberElement(member);
        CMemberWnd* wnd = element ? CMemberWnd::WindowOf(element) : nullptr;
        return ScreenRectOf(wnd ? wnd->m_hWnd : nullptr);
    };
    rects.ownAvatar = avatar(-1);
    for (int member = 0; member < m_options.memberCount; ++member)
        rects.memberAvatars[size_t(member)] = avatar(member);

    CBalloonManager* balloons = chat.Balloons();
    auto balloon = [&](int member, win::RECT& rect, int& side) {
        ZxMember* element = MemberElement(member);
        const CBalloonEntry* entry = BalloonOf(balloons, element ? CMemberWnd::WindowOf(element) : nullptr);
        if (!entry)
            return;
        rect = ScreenRectOf(entry->balloon->m_hWnd);
        side = entry->balloon->side;
    };
    balloon(-1, rects.ownBalloon, rects.ownBalloonSide);
    balloon(0, rects.memberBalloon, rects.memberBalloonSide);

    if (CChatInputPage* page = RoomPage()) {
        CTranscriptView& transcript = page->transcript;
        rects.transcript = ClientOnScreen(transcript.m_hWnd);
        const TranscriptModel& model = transcript.Model();
        const TranscriptRows& rows = model.Shown();
        const int top = model.TopRow();
        // Walks only the rows scrolled into view, stopping early when the transcript holds fewer
        // rows than fit.
        for (int i = top; i < int(rows.size()) && i < top + model.VisibleRows(); ++i) {
            const CTranscriptRow& row = rows[size_t(i)];
            // A blank row is left out of the list but still takes up its height, since y is
            // reckoned from i and not from the number of rows collected.
            if (row.text.find_first_not_of(' ') == std::string::npos)
                continue;
            // With the transcript's top at 300, a margin of 2, a line height of 14 and top row 5,
            // row 7 stands at 300 + 2 + 2 * 14 = 330.
            const int y = rects.transcript.top + transcript.Margin() + (i - top) * transcript.LineHeight();
            rects.transcriptRows.push_back(
                {win::RECT{rects.transcript.left, y, rects.transcript.right, y + transcript.LineHeight()}, row.colour,
                 row.text});
        }
        const win::RECT input = ScreenRectOf(page->chatLine.m_hWnd);
        rects.chatInput = win::POINT{(input.left + input.right) / 2, (input.top + input.bottom) / 2};
        if (CChatTabHost* host = window->GetTabHost()) {
            const CPageTabRow::Entry* entry = host->GetEntry(host->IndexOfPage(page));
            if (entry) {
                win::RECT tab{};
                // The tab is looked up by its id, and its rectangle is in the host's client
                // coordinates until the mapping below.
                host->GetTabRect(tab, CTabRowBase::kByCommand, int(entry->tabId));
                win::MapWindowPoints(host->m_hWnd, nullptr, reinterpret_cast<win::POINT*>(&tab), 2);
                rects.roomTab = tab;
            }
        }
    }
    return rects;
}

// The program ends first, while its server still runs, then the members, then the server. Problems
// are gathered from all three and joined with "; " instead of stopping at the first. A second call
// returns an empty string even if the first had problems.
std::string FirstScreenScenario::Stop()
{
    if (m_stopped)
        return {};
    m_stopped = true;
    std::string problems;
    auto note = [&problems](const std::string& text) {
        if (!text.empty())
            problems += (problems.empty() ? "" : "; ") + text;
    };
    if (m_program)
        note(m_program->Stop(m_options.virtualStepMs));
    // A member that has already ended is passed over without a note.
    for (MemberProcess& member : m_members)
        if (member.Running() && member.Stop() != 0)
            note("zxmember " + member.Nickname() + " did not end cleanly");
    if (m_server && m_server->Running()) {
        // Read before the server is stopped.
        for (const std::string& problem : m_server->Server().problems())
            note("server: " + problem);
        m_server->Stop();
    }
    m_program.reset();
    return problems;
}

// Plays one fixed conversation and measures the result. It needs at least one member, because with
// memberCount 0 MemberSays fails with "no such member". The first failing step ends the run,
// leaves rects untouched, and the scenario's destructor cleans up.
std::string FindFirstScreenRects(const FirstScreenOptions& options, FirstScreenRects& rects)
{
    FirstScreenScenario scenario(options);
    for (const std::function<std::string()>& step : std::initializer_list<std::function<std::string()>>{
             [&] { return scenario.Start(); },
             [&] { return scenario.WaitForRoom(); },
             [&] { return scenario.TypeLine("Hello room"); },
             [&] { return scenario.WaitForLine(-1, "Hello room"); },
             [&] { return scenario.MemberSays(0, "Hello from Mira"); },
             [&] { return scenario.WaitForLine(0, "Hello from Mira"); },
         }) {
        if (std::string error = step(); !error.empty())
            return error;
    }
    // Taken before Stop, since Rects finds nothing without a running program. If Stop then reports
    // a problem, rects is filled although the returned text is not empty.
    rects = scenario.Rects();
    return scenario.Stop();
}

} // namespace firstscreen

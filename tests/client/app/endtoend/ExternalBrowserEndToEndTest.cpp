// The external browser in the running program, headless with the test server: with the setting
// "Netscape" on and the fake external browser registered under both class keys of the run home,
// the program launches it and asks it for the start place; a page the browser echoes moves the
// member and titles the chat window; a place link the browser hands back is carried out as a place
// command, never shown as a page; and the program's exit ends the browser it launched, once.
// Real clock: the fake is a process of its own, and the client's DDE waits are on the platform
// clock.

#include "client/browser/dde/ZxDdeClient.h"
#include "client/browser/external/BrowserDetection.h"
#include "client/browser/external/CNetscapeItem.h"
#include "client/browser/external/CNetscapeWWW.h"
#include "client/core/commands/CommandIds.h"
#include "platform/profile/Profile.h"
#include "testing/support/ReportPipe.h"
#include "tests/client/app/endtoend/VirtualClockRoomTest.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace externalbrowserrun {
namespace {

using namespace firstscreen;

const std::string kHost = "http://127.0.0.2/";
const std::string kSecond = kHost + "second.htm";
const std::string kLinked = kHost + "linked.htm";

// The test's own line to the fake's script topic.
class ScriptChannel : public ZxDdeClient
{
public:
    ScriptChannel() : ZxDdeClient(0) {}
};

class ExternalBrowserEndToEndTest : public VirtualClockRoomTest
{
protected:
    // The real clock; the fake loads every URL it is asked to open, as a browser does.
    void SetUp() override { ::setenv("ZX_FAKE_BROWSER_LOADS", "1", 1); }

    void TearDown() override
    {
        script.stop();
        VirtualClockRoomTest::TearDown();
        ::unsetenv("ZX_FAKE_BROWSER_LOADS");
    }

    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartInRoom(
            {{"Browser", "Netscape", "1"}},
            [this](zxserver::PlaceModel& model) {
                model.definePlace(kSecond, 30);
                model.definePlace(kLinked, 30);
                // The home's registry, before the program reads it at start-up.
                ::setenv("ZX_HOME", Home().c_str(), 1);
                for (const char* key : {kNetscapeServerKey, kNetscapeItemServerKey})
                    EXPECT_EQ(win::RegSetValue(win::HKEY_CLASSES_ROOT, key, win::REG_SZ,
                                               ZX_FAKE_EXTERNAL_BROWSER, 0),
                              win::LONG(win::ERROR_SUCCESS))
                        << key;
            },
            std::nullopt));
        // The fake holds the pipe's write end from here on: the lines end when it does.
        reports.CloseWriteEnd();
        ASSERT_TRUE(Saw("registered NETSCAPE")) << Lines();
        ASSERT_TRUE(script.start(nullptr, nullptr));
        ASSERT_TRUE(script.connect("NETSCAPE", "FakeBrowserScript", &scriptId));
    }

    // Takes the fake's report lines that came so far.
    void Collect()
    {
        while (reports.Readable()) {
            const std::string line = reports.ReadLine(1000);
            if (line.empty())
                return;
            lines.push_back(line);
        }
    }
    // Pumps the program until a line of the fake contains part.
    bool Saw(const std::string& part)
    {
        return scenario->Until([&] {
            Collect();
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(part) != std::string::npos; });
        });
    }
    std::vector<std::string> LinesOf(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    std::string Lines() const
    {
        std::string text;
        for (const std::string& line : lines)
            text += "\n  " + line;
        return text;
    }
    // A scripted action of the fake; a request or poke goes out from its loop afterwards.
    void Script(const std::string& command)
    {
        EXPECT_TRUE(script.execute(command.c_str(), scriptId)) << command;
    }
    // The item of WWW_OpenURL for the URL in the window, as the fake reports it.
    static std::string OpenUrl(const std::string& url, const std::string& window)
    {
        return "request WWW_OpenURL \"" + url + "\",," + window + ",0x3,,,Razerer Chat";
    }

    win::test::ReportPipe reports; // before the program launches the fake, which inherits it
    std::vector<std::string> lines;
    ScriptChannel script;
    int32_t scriptId = 0;
};

TEST_F(ExternalBrowserEndToEndTest, TheBrowserShowsThePlacesFollowsItsPagesAndEndsWithTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(dynamic_cast<CNetscapeWWW*>(Program().ChatWindow().Spy()->GetView()), nullptr)
        << "the page frame has no external browser view";
    const std::string start = scenario->Options().StartPlace();
    // The program registers for echoes and its protocols, then opens the start place in the window
    // the browser gave its first URL.
    ASSERT_TRUE(Saw(OpenUrl(start, "0x1"))) << Lines();
    EXPECT_EQ(LinesOf("poke WWW_RegisterURLEcho").size(), 1u) << Lines();
    EXPECT_EQ(LinesOf("request WWW_RegisterProtocol").size(), 4u) << Lines();
    const std::vector<std::string> opened = LinesOf("request WWW_OpenURL");
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened.front().find(",,0xFFFFFFFF,0x3,,,Razerer Chat"), std::string::npos) << Lines();

    // The member follows a link in the browser's window: the echo of the page moves the member and
    // the window's title reaches the caption.
    Script("title 1 Second Page");
    Script("poke WWW_URLEcho " + kSecond + ",text/html,1");
    EXPECT_TRUE(MovedTo(kSecond)) << PlaceOfRunner() << Lines();
    EXPECT_TRUE(scenario->Until([&] { return Caption().find("Second Page") != std::string::npos; }))
        << Caption();

    // The Directory's frame takes the browser's place links ("ZX", its mode's protocol word): the
    // link becomes the place command and the browser is only asked for the place's own page.
    Collect();
    const size_t before = LinesOf("request WWW_OpenURL").size();
    Window()->SendMessage(win::WM_COMMAND, kCmdDirectory, 0);
    ASSERT_TRUE(scenario->Until([&] {
        Collect();
        return LinesOf("request WWW_OpenURL").size() == before + 1;
    })) << Lines();
    EXPECT_NE(LinesOf("request WWW_OpenURL").back().find(",,0xFFFFFFFF,"), std::string::npos)
        << "the Directory's frame has a window of its own" << Lines();
    const std::string link = "ZX:///?place=" + kLinked;
    Script("request WWW_OpenURL " + link + ",,2");
    ASSERT_TRUE(Saw("answer WWW_OpenURL 0x2")) << Lines();
    EXPECT_TRUE(MovedTo(kLinked)) << PlaceOfRunner() << Lines();
    EXPECT_TRUE(Saw(OpenUrl(kLinked, "0x1"))) << Lines();
    for (const std::string& line : LinesOf("request WWW_OpenURL"))
        EXPECT_EQ(line.find("place="), std::string::npos) << "the place link was shown: " << line;
    EXPECT_TRUE(scenario->Program().Boxes().empty()) << Boxes();

    // The program's exit ends the browser it launched: its lines end, and it was reaped.
    const std::vector<std::string> pids = LinesOf("pid ");
    ASSERT_EQ(pids.size(), 1u) << "one browser for the run" << Lines();
    script.stop();
    EXPECT_EQ(scenario->Stop(), "");
    scenario.reset();
    while (!reports.ReadLine(10000).empty()) {
    }
    const pid_t pid = pid_t(std::stol(pids.front().substr(4)));
    EXPECT_EQ(::kill(pid, 0), -1) << "the browser still runs or was not reaped";
    EXPECT_EQ(errno, ESRCH);
}

} // namespace
} // namespace externalbrowserrun

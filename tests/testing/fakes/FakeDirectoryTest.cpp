// The directory program's stand-in sends the chat window what the directory program sends, when
// a test asks, and reports the chat window's answers. The chat window here is a window of the
// test's own, published under "ZXFrame", that answers each code with one record.

#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/ReportPipe.h"
#include "tests/platform/net/MessagePump.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace win::test {
namespace {

using namespace std::string_literals;

constexpr ULONG_PTR kSendRequest = 0x7F00;

// What the chat window stand-in received, as "CODE SIZE BYTES" (the bytes as they came).
std::vector<std::string>& frameReceived()
{
    static std::vector<std::string> records;
    return records;
}

// Each code's answer to the directory window: its code and text (sent with its zero).
const std::map<ULONG_PTR, std::pair<ULONG_PTR, std::string>> kAnswers = {
    {0x610, {0x608, ""}},
    {0x611, {0x60a, "zx://place"}},
    {0x612, {0x607, "http://shown/"}},
    {0x613, {0x607, "http://members/?nickname=a+b&place=x"}},
};

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    frameReceived().push_back(
        std::to_string(cds->dwData) + " " + std::to_string(cds->cbData) + " " +
        std::string(static_cast<const char*>(cds->lpData), cds->lpData ? cds->cbData : 0));
    auto answer = kAnswers.find(cds->dwData);
    if (answer != kAnswers.end()) {
        std::string text = answer->second.second;
        COPYDATASTRUCT reply{};
        reply.dwData = answer->second.first;
        reply.cbData = static_cast<DWORD>(text.size() + 1);
        reply.lpData = text.data();
        SendProgramMessage(FindProgramWindow("ZXDirectory", nullptr), WM_COPYDATA,
                           reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&reply));
    }
    return 7;
}

class FakeDirectoryTest : public ProgramsFixture
{
protected:
    FakeDirectoryTest() : ProgramsFixture("zxfakedir") {}

    void SetUp() override
    {
        ProgramsFixture::SetUp();
        frameReceived().clear();
        WNDCLASS wc;
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = "ZXFrame";
        RegisterClass(&wc);
        frame =
            CreateWindowEx(0, "ZXFrame", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(PublishProgramWindow(frame));
    }
    void TearDown() override
    {
        if (frame)
            DestroyWindow(frame);
        ProgramsFixture::TearDown();
    }

    // The fake's next report line, while this thread answers the fake's sends.
    std::string nextLine()
    {
        if (!pump.until([&] { return reports.Readable(); }))
            return "(no line)";
        return reports.ReadLine(5000);
    }

    // Asks the fake to send; true when it took the request.
    bool ask(const std::string& request)
    {
        HWND directory = FindProgramWindow("ZXDirectory", nullptr);
        COPYDATASTRUCT cds{};
        cds.dwData = kSendRequest;
        cds.cbData = static_cast<DWORD>(request.size());
        cds.lpData = const_cast<char*>(request.data());
        return directory && SendProgramMessage(directory, WM_COPYDATA, reinterpret_cast<WPARAM>(frame),
                                               reinterpret_cast<LPARAM>(&cds)) == 1;
    }

    MessagePump pump;
    ReportPipe reports;
    HWND frame = nullptr;
};

TEST_F(FakeDirectoryTest, SendsTheDirectoryCodesToTheChatWindowAndReportsItsAnswers)
{
    keepProgram(SpawnProcess({ZX_FAKE_DIRECTORY, "Directory"}));
    reports.CloseWriteEnd();
    ASSERT_EQ(nextLine().rfind("pid ", 0), 0u);
    ASSERT_EQ(nextLine(), "argv Directory");
    ASSERT_EQ(nextLine(), "ready");

    struct Case
    {
        const char* request;
        std::string frameGot;              // what the chat window received
        std::vector<std::string> reported; // the fake's reports after the request's own
    };
    // clang-format off
    const Case cases[] = {
        {"0x610 http://home/", "1552 13 http://home/\0"s, {"copydata 1544 1 \\x00", "sent 1552 7"}},
        {"0x611 zx://place", "1553 11 zx://place\0"s, {"copydata 1546 11 zx://place\\x00", "sent 1553 7"}},
        {"1554 http://shown/",
         "1554 14 http://shown/\0"s, {"copydata 1543 14 http://shown/\\x00", "sent 1554 7"}},
        {"0x613", "1555 0 "s, {"copydata 1543 37 http://members/?nickname=a+b&place=x\\x00", "sent 1555 7"}},
        {"0x14e1 -place lobby", "5345 13 -place lobby\0"s, {"sent 5345 7"}},
        {"0x613 ",
         "1555 1 \0"s, {"copydata 1543 37 http://members/?nickname=a+b&place=x\\x00", "sent 1555 7"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        frameReceived().clear();
        ASSERT_TRUE(ask(c.request)) << c.request;
        EXPECT_EQ(nextLine().rfind("copydata 32512 ", 0), 0u) << c.request;
        std::vector<std::string> reported;
        for (size_t i = 0; i < c.reported.size(); ++i)
            reported.push_back(nextLine());
        EXPECT_EQ(reported, c.reported) << c.request;
        EXPECT_EQ(frameReceived(), std::vector<std::string>{c.frameGot}) << c.request;
    }

    // A request it cannot read is refused; without a chat window the send is reported undone.
    EXPECT_FALSE(ask("x610 text"));
    EXPECT_EQ(nextLine(), "copydata 32512 9 x610 text");
    DestroyWindow(frame);
    frame = nullptr;
    ASSERT_TRUE(ask("0x610 http://home/"));
    EXPECT_EQ(nextLine(), "copydata 32512 18 0x610 http://home/");
    EXPECT_EQ(nextLine(), "unsent 1552 no ZXFrame window");
}

} // namespace
} // namespace win::test

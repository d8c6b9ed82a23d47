#pragma once
// The fake external browser (testing/fakes/fakeexternalbrowser) as a separate process, its
// report lines collected by a thread of their own that wakes this thread's loop for each, a
// script channel to it, and views that record the bridge's messages. Real clock, as every test
// with an outside program.

#include "client/browser/external/CNetscapeDdeClient.h"
#include "client/browser/external/INetscapeView.h"
#include "tests/client/browser/DdeLayerTestSupport.h"
#include "testing/support/ReportPipe.h"

#include <memory>
#include <string>
#include <vector>

namespace win::test {

// A view whose window records the messages it is posted.
class RecordingNetscapeView : public INetscapeView
{
public:
    explicit RecordingNetscapeView(std::string protocolWord = {}) : m_protocolWord(std::move(protocolWord))
    {
        m_window = MakeTopWindow("ZxTestNetscapeView", "", &m_fn);
    }
    ~RecordingNetscapeView() override { DestroyWindow(m_window); }

    HWND NetscapeViewWindow() override { return m_window; }
    std::string NetscapeProtocolWord() override { return m_protocolWord; }
    void NetscapeStatusText(const std::string& text) override { statusTexts.push_back(text); }

    std::vector<UINT> messages;
    std::vector<std::string> statusTexts;

private:
    std::string m_protocolWord;
    MessageFn m_fn = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message >= 0x1d69 && message <= 0x1d73)
            messages.push_back(message);
        return DefWindowProc(hwnd, message, wParam, lParam);
    };
    HWND m_window = nullptr;
};

class FakeExternalBrowserFixture : public DdeLayerFixture
{
protected:
    void SetUp() override
    {
        DdeLayerFixture::SetUp();
        // The write end stays open for the fakes the code under test starts.
        m_fake = spawn({ZX_FAKE_EXTERNAL_BROWSER});
        const DWORD self = GetCurrentThreadId();
        m_reader = CreateThread(
            [this, self] {
                for (std::string line; !(line = m_reports.ReadLine()).empty();) {
                    m_lines.add(line);
                    PostThreadMessage(self, WM_NULL, 0, 0);
                }
                return DWORD(0);
            },
            0, nullptr);
        ASSERT_TRUE(waitFor("registered NETSCAPE"));
        ASSERT_TRUE(m_script.start(nullptr, nullptr));
        ASSERT_TRUE(m_script.connect("NETSCAPE", "FakeBrowserScript", &m_scriptId));
    }

    void TearDown() override
    {
        m_script.stop();
        DdeLayerFixture::TearDown(); // ends the fake
        m_reports.CloseWriteEnd();   // the reader's lines end with the last writer
        WaitForSingleObject(m_reader, INFINITE);
        CloseHandle(m_reader);
    }

    // Dispatches this thread's messages until a report line contains part.
    bool waitFor(const std::string& part)
    {
        return PumpUntil([&] { return m_lines.contains(part); });
    }

    // The fake's report lines of one kind ("request ", "poke ", ...), in order.
    std::vector<std::string> reports(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : m_lines.texts())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    // The same, once at least count lines of the kind have come: a line the fake wrote before
    // it answered may still be on its way through the reader.
    std::vector<std::string> reports(const std::string& prefix, size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return reports(prefix).size() >= count; })) << prefix << count;
        return reports(prefix);
    }

    // A scripted action of the fake (see FakeExternalBrowser.cpp); for a request or poke, waits
    // until it went out and came back, and returns the fake's line about it.
    std::string script(const std::string& command)
    {
        const size_t verbEnd = command.find(' ');
        const std::string verb = command.substr(0, verbEnd);
        const std::string topic = command.substr(verbEnd + 1, command.find(' ', verbEnd + 1) - verbEnd - 1);
        const std::string prefix = (verb == "request" ? "answer " : "acked ") + topic + " ";
        // Counted before the fake can answer: its line may come back before execute returns.
        const size_t before = reports(prefix).size();
        EXPECT_TRUE(m_script.execute(command.c_str(), m_scriptId)) << command;
        if (verb == "title")
            return {};
        EXPECT_TRUE(PumpUntil([&] { return reports(prefix).size() > before; })) << command;
        auto lines = reports(prefix);
        return lines.size() > before ? lines[before].substr(prefix.size()) : "<none>";
    }

    // Lets messages the bridge posted reach the views.
    static void DispatchPosted()
    {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }

    ReportPipe m_reports; // before the fake starts, so it inherits the write end
    HANDLE m_fake = nullptr;
    HANDLE m_reader = nullptr;
    TextLog m_lines;
    RecordingDdeClient m_script{0};
    int32_t m_scriptId = 0;
};

} // namespace win::test

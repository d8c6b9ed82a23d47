#pragma once
// A top window of this process published under the window class of another program of the
// suite (the buddy list, the directory): it records every WM_COPYDATA record it is sent as
// "CODE BYTES", the block's bytes with its terminating zero. Its messages are handled on the
// thread that made it, so a sender waits until that thread dispatches.

#include "platform/ipc/Ipc.h"
#include "testing/support/UiThread.h"

#include <string>
#include <vector>

namespace coretest {

class RecordingProgramWindow
{
public:
    explicit RecordingProgramWindow(const char* className)
    {
        m_fn = [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
            if (m != win::WM_COPYDATA)
                return win::DefWindowProc(h, m, w, l);
            const auto* cds = reinterpret_cast<const win::COPYDATASTRUCT*>(l);
            records.push_back(std::to_string(cds->dwData) + " " +
                              std::string(static_cast<const char*>(cds->lpData), cds->cbData));
            return 1;
        };
        m_hwnd = win::test::MakeTopWindow(className, "", &m_fn);
        m_published = m_hwnd && win::PublishProgramWindow(m_hwnd);
    }
    ~RecordingProgramWindow()
    {
        win::UnpublishProgramWindow(m_hwnd);
        win::DestroyWindow(m_hwnd);
    }
    RecordingProgramWindow(const RecordingProgramWindow&) = delete;
    RecordingProgramWindow& operator=(const RecordingProgramWindow&) = delete;

    bool Published() const { return m_published; }

    std::vector<std::string> records;

private:
    win::test::MessageFn m_fn;
    win::HWND m_hwnd = nullptr;
    bool m_published = false;
};

} // namespace coretest

#pragma once
// The windows this process published for other programs, and the handles by which this process
// names the windows of other programs (a tag bit no window of the message core carries, and an
// index; the same remote window always gets the same handle).

#include "platform/base/WinTypes.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win::ipc {

class WindowRegistry
{
public:
    static WindowRegistry& Get();

    bool publish(HWND hwnd, const std::string& className);
    bool unpublish(HWND hwnd);
    // A live published window.
    bool isPublished(HWND hwnd);
    // The first live published window whose class and title match (ASCII case ignored; an empty
    // optional matches any); windows that died meanwhile are dropped from the list.
    HWND find(const std::optional<std::string>& className, const std::optional<std::string>& title);
    HWND first();

    static bool IsRemote(HWND hwnd);
    HWND remoteHandle(DWORD pid, uint64_t window);
    // The process and the window value of a remote handle.
    bool resolve(HWND hwnd, DWORD& pid, uint64_t& window);

private:
    struct Entry
    {
        HWND hwnd;
        std::string className;
    };

    void pruneLocked();

    std::mutex m_mutex;
    std::vector<Entry> m_published;
    std::vector<std::pair<DWORD, uint64_t>> m_remotes;
    std::map<std::pair<DWORD, uint64_t>, size_t> m_remoteIndex;
};

} // namespace win::ipc

/*
 * Keeps two tables under one mutex: the local windows published to other programs, and the remote
 * windows this process has met, each a process id and window value. Published entries are pruned
 * of dead windows before they are searched or added to, while remote entries stay for good,
 * because their position in the vector is what a handle encodes.
 */
#include "platform/ipc/WindowRegistry.h"

#include "platform/base/StrCase.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>

namespace win::ipc {
namespace {

// The message core never makes a handle with this bit, and hands one that has it to our hooks.
constexpr uintptr_t kRemoteTag = win::detail::kForeignWindowTag;

// The buffer has one extra character for the terminating null, and the final resize trims to what
// was really copied, as the title may change between the two calls.
std::string titleOf(HWND hwnd)
{
    int n = GetWindowTextLength(hwnd);
    std::string text(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

} // namespace

WindowRegistry& WindowRegistry::Get()
{
    static WindowRegistry* r = new WindowRegistry;
    return *r;
}

bool WindowRegistry::publish(HWND hwnd, const std::string& className)
{
    std::lock_guard lock(m_mutex);
    pruneLocked();
    // Publishing a window again only updates its class name, so it keeps its place in the order
    // that find and first go by.
    for (Entry& e : m_published) {
        if (e.hwnd == hwnd) {
            e.className = className;
            return true;
        }
    }
    m_published.push_back({hwnd, className});
    return true;
}

bool WindowRegistry::unpublish(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    return std::erase_if(m_published, [hwnd](const Entry& e) { return e.hwnd == hwnd; }) > 0;
}

void WindowRegistry::pruneLocked()
{
    std::erase_if(m_published, [](const Entry& e) { return !IsWindow(e.hwnd); });
}

bool WindowRegistry::isPublished(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    pruneLocked();
    return std::any_of(m_published.begin(), m_published.end(),
                       [hwnd](const Entry& e) { return e.hwnd == hwnd; });
}

HWND WindowRegistry::find(const std::optional<std::string>& className,
                          const std::optional<std::string>& title)
{
    std::vector<Entry> candidates;
    {
        std::lock_guard lock(m_mutex);
        pruneLocked();
        candidates = m_published;
    }
    // Titles are read outside the lock: reading one may wait for the window's thread.
    for (const Entry& e : candidates) {
        // The class is compared first because it is already at hand, which spares reading the
        // titles of windows that cannot match.
        if (className && !EqualsNoCase(*className, e.className))
            continue;
        if (title && !EqualsNoCase(*title, titleOf(e.hwnd)))
            continue;
        return e.hwnd;
    }
    return nullptr;
}

HWND WindowRegistry::first()
{
    std::lock_guard lock(m_mutex);
    pruneLocked();
    return m_published.empty() ? nullptr : m_published.front().hwnd;
}

bool WindowRegistry::IsRemote(HWND hwnd)
{
    return (reinterpret_cast<uintptr_t>(hwnd) & kRemoteTag) != 0;
}

HWND WindowRegistry::remoteHandle(DWORD pid, uint64_t window)
{
    std::lock_guard lock(m_mutex);
    auto key = std::make_pair(pid, window);
    auto it = m_remoteIndex.find(key);
    size_t index;
    if (it != m_remoteIndex.end()) {
        index = it->second;
    } else {
        index = m_remotes.size();
        m_remotes.push_back(key);
        m_remoteIndex.emplace(key, index);
    }
    // The index is stored plus one, so the tag alone never names a window: the first remote window
    // gets the tag with 1, the second the tag with 2.
    return reinterpret_cast<HWND>(kRemoteTag | (index + 1));
}

bool WindowRegistry::resolve(HWND hwnd, DWORD& pid, uint64_t& window)
{
    uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
    if (!(v & kRemoteTag))
        return false;
    size_t index = static_cast<size_t>(v & ~kRemoteTag);
    std::lock_guard lock(m_mutex);
    // With two remotes known, indexes 1 and 2 pass and read slots 0 and 1; 0 and 3 are refused,
    // and pid and window stay unchanged.
    if (index == 0 || index > m_remotes.size())
        return false;
    pid = m_remotes[index - 1].first;
    window = m_remotes[index - 1].second;
    return true;
}

} // namespace win::ipc

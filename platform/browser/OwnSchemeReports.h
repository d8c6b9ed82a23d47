#pragma once
// Navigations to the suite's schemes that Chromium reported (Page.frameRequestedNavigation) before
// the page reported them itself, so that the page's own report does not ask a second time. Any
// page can raise such reports without end, in frames it steers, with addresses of any length: the
// list keeps only a few per frame and in all, each address cut to the length the suite's parsers
// read at most, and forgets a frame's when it navigates or goes, and any after a short while.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace win::browser {

class OwnSchemeReports
{
public:
    // The longest address the suite's link parsers read (longer ones they refuse): a kept address
    // is cut there, and so is the one it is compared with.
    static constexpr size_t kAddressBytes = 8 * 1024;
    static constexpr size_t kPerFrame = 4;
    static constexpr size_t kInAll = 32;
    // The page's own report follows Chromium's within milliseconds.
    static constexpr uint64_t kKeptMs = 5000;

    // Chromium reported a navigation of the frame to url at nowMs.
    void Add(const std::string& frameId, const std::string& url, uint64_t nowMs);
    // The page reports it: true, forgetting it, when Chromium had reported it already.
    bool Take(const std::string& frameId, const std::string& url, uint64_t nowMs);
    // The frame navigated or was detached.
    void ForgetFrame(const std::string& frameId);
    void Clear() { m_reports.clear(); }
    size_t Count() const { return m_reports.size(); }

private:
    struct Report
    {
        std::string frameId;
        std::string url;
        uint64_t at = 0;
    };
    void DropExpired(uint64_t nowMs);

    std::deque<Report> m_reports; // oldest first
};

} // namespace win::browser

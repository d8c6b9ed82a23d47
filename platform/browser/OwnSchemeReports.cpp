/*
 * Keeps a short, bounded queue of reported navigations, each of which can be matched once by frame
 * and address. Add and Take drop expired entries first, using the time the caller passes in.
 */
#include "platform/browser/OwnSchemeReports.h"

#include <algorithm>

namespace win::browser {

namespace {

std::string Cut(const std::string& url)
{
    return url.substr(0, OwnSchemeReports::kAddressBytes);
}

// A 9000-byte address is kept as its first 8192 bytes and matches any address that starts with
// those.
bool SameCut(const std::string& kept, const std::string& url)
{
    return url.compare(0, OwnSchemeReports::kAddressBytes, kept) == 0;
}

} // namespace

void OwnSchemeReports::Add(const std::string& frameId, const std::string& url, uint64_t nowMs)
{
    DropExpired(nowMs);
    const auto ofFrame = [&](const Report& r) { return r.frameId == frameId; };
    // The frame's own oldest goes first, so a fifth report from one frame pushes out no other
    // frame's.
    if (size_t(std::count_if(m_reports.begin(), m_reports.end(), ofFrame)) >= kPerFrame)
        m_reports.erase(std::find_if(m_reports.begin(), m_reports.end(), ofFrame));
    if (m_reports.size() >= kInAll)
        m_reports.pop_front();
    m_reports.push_back({frameId, Cut(url), nowMs});
}

bool OwnSchemeReports::Take(const std::string& frameId, const std::string& url, uint64_t nowMs)
{
    DropExpired(nowMs);
    auto found = std::find_if(m_reports.begin(), m_reports.end(),
                              [&](const Report& r) { return r.frameId == frameId && SameCut(r.url, url); });
    if (found == m_reports.end())
        return false;
    m_reports.erase(found);
    return true;
}

void OwnSchemeReports::ForgetFrame(const std::string& frameId)
{
    std::erase_if(m_reports, [&](const Report& r) { return r.frameId == frameId; });
}

void OwnSchemeReports::DropExpired(uint64_t nowMs)
{
    // The order lets the loop stop at the first fresh entry: one added at 1000 stays at 5999 and
    // goes at 6000.
    while (!m_reports.empty() && nowMs - m_reports.front().at >= kKeptMs)
        m_reports.pop_front();
}

} // namespace win::browser

#pragma once
// Counts the events of one kind within a recent span: what lets a page's repeated requests (its
// dialogs, the links it raises by itself) through only a few at a time.

#include <chrono>
#include <cstddef>
#include <deque>

namespace win::browser {

class EventPace
{
public:
    using Clock = std::chrono::steady_clock;

    EventPace(size_t most, Clock::duration span) : m_most(most), m_span(span) {}

    // Counts an event at now: false, counting nothing, when `most` came within the span before.
    bool Allow(Clock::time_point now = Clock::now())
    {
        while (!m_times.empty() && now - m_times.front() >= m_span)
            m_times.pop_front();
        if (m_times.size() >= m_most)
            return false;
        m_times.push_back(now);
        return true;
    }
    void Reset() { m_times.clear(); }

private:
    size_t m_most;
    Clock::duration m_span;
    std::deque<Clock::time_point> m_times;
};

} // namespace win::browser

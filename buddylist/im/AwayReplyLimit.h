#pragma once
// The away notice opens at most once a second: replies of several away members, or several
// replies of one, would otherwise stack dialogs. Times are the 64-bit monotonic milliseconds.

#include <cstdint>
#include <optional>

class AwayReplyLimit
{
public:
    static constexpr uint64_t kSpacingMs = 1000;

    // Every reply, shown or not, counts as the last one; true when this one is shown.
    bool Take(uint64_t nowMs);
    // The notice closed: the spacing counts from here.
    void Closed(uint64_t nowMs) { m_last = nowMs; }

private:
    std::optional<uint64_t> m_last;
};

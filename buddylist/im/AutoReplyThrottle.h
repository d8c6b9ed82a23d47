#pragma once
// The automatic answers while away or not available go to each sender once in an absence, and
// again only after five minutes of it: ten messages from one sender, or a flood of them, are
// answered once, as the chat client spaces its own answers. An absence is known by what the
// member shows (the presence and its answer); when that changes, a new absence begins. Times are
// the 64-bit monotonic milliseconds.

#include <cstdint>
#include <string>
#include <unordered_map>

class AutoReplyThrottle
{
public:
    static constexpr uint64_t kRepeatMs = 5 * 60 * 1000;

    // True when sender is to be answered now (the answer then counts as given).
    bool Take(uint32_t sender, const std::string& absence, uint64_t nowMs);

private:
    // Senders answered longer ago than kRepeatMs are forgotten once this many are kept.
    static constexpr size_t kForgetAbove = 256;

    std::string m_absence;
    std::unordered_map<uint32_t, uint64_t> m_answered; // sender -> when
};

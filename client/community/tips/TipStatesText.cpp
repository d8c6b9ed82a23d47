/*
 * Turns the settings' tip text into topic states and back. The reader keeps what it understood
 * before the first bad item, so damaged text costs the later topics and raises no error.
 */
#include "client/community/tips/TipStatesText.h"

#include "client/community/tips/TipTable.h"
#include "client/core/settings/StartupTipFlag.h"

#include <algorithm>

std::vector<CTipState> ParseTipStates(std::string_view text)
{
    std::vector<CTipState> states;
    // Each pass cuts off one item, so "1,Y5;3,N18;" gives topic 1 on at tip 5, then topic 3 off at
    // tip 18. Text after the last semicolon is ignored.
    for (size_t semicolon; (semicolon = text.find(';')) != std::string_view::npos;) {
        const std::string_view item = text.substr(0, semicolon);
        text.remove_prefix(semicolon + 1);
        const size_t comma = item.find(',');
        // "1,Y" has one character after the comma and stops the reading; "1,Y5" has two and
        // passes.
        if (comma == std::string_view::npos || item.size() - comma - 1 < 2)
            break;
        const long topic = LeadingNumber(item.substr(0, comma));
        const long lastTip = LeadingNumber(item.substr(comma + 2));
        if (topic < kFirstTipTopic || topic > kLastTipTopic || lastTip < 0 || lastTip >= kTipCount)
            break;
        const bool known =
            std::any_of(states.begin(), states.end(), [&](const CTipState& s) { return s.topic == topic; });
        // A letter other than a capital "Y" reads as switched off.
        if (!known)
            states.push_back({int(topic), item[comma + 1] == 'Y', int(lastTip)});
    }
    return states;
}

std::string WriteTipStates(const std::vector<CTipState>& states)
{
    std::string text;
    for (const CTipState& s : states) {
        if (s.lastTip < 0)
            continue;
        text += std::to_string(s.topic);
        text += ',';
        text += s.enabled ? 'Y' : 'N';
        text += std::to_string(s.lastTip);
        text += ';';
    }
    return text;
}

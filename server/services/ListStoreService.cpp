/*
 * Stores one text per member through a two-step exchange: a change notice makes request ask for
 * the list with a fresh value, and only an upload returning that value is stored. m_asked holds
 * the open value.
 */
#include "server/services/ListStoreService.h"

namespace zxserver {

namespace {

constexpr uint16_t kChanged = 1;
constexpr uint16_t kUpload = 2;
constexpr uint16_t kSendYourList = 3;
constexpr uint16_t kStoredList = 4;

} // namespace

bool ListStoreService::request(const std::string& member, uint16_t code, const std::string& text,
                               uint32_t extra)
{
    switch (code) {
    case kChanged: {
        uint32_t value = m_nextValue++;
        // A newer notice replaces the open value: after 7 and then 8 are given, an upload with 7
        // is refused.
        m_asked[member] = value;
        m_sink(member, kSendYourList, {}, value);
        return true;
    }
    case kUpload: {
        auto asked = m_asked.find(member);
        if (asked == m_asked.end() || asked->second != extra)
            return false;
        // Each value is good for one upload.
        m_asked.erase(asked);
        m_stored[member] = text;
        return true;
    }
    default:
        return false;
    }
}

void ListStoreService::sendStored(const std::string& member)
{
    auto text = m_stored.find(member);
    // Without a stored text an empty one goes out, whereas stored returns null.
    m_sink(member, kStoredList, text == m_stored.end() ? std::string() : text->second, 0);
}

const std::string* ListStoreService::stored(const std::string& member) const
{
    auto text = m_stored.find(member);
    return text == m_stored.end() ? nullptr : &text->second;
}

} // namespace zxserver

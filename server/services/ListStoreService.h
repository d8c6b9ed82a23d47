#pragma once
// The list-store service (number 335) as the server plays it: a stored text per member; a
// changed list (code 1) is answered by a request for it (code 3) with a fresh value, the upload
// (code 2) that brings the value back is stored, and the stored text goes out (code 4) when a
// test asks.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zxserver {

class ListStoreService
{
public:
    // A reply to a member: its code, text and extra value.
    using Sink = std::function<void(const std::string& member, uint16_t code, const std::string& text,
                                    uint32_t extra)>;

    explicit ListStoreService(Sink sink) : m_sink(std::move(sink)) {}

    // False when the code is not one a client sends, or an upload brings a value never given.
    bool request(const std::string& member, uint16_t code, const std::string& text, uint32_t extra);
    void sendStored(const std::string& member);
    const std::string* stored(const std::string& member) const;
    void store(const std::string& member, std::string text) { m_stored[member] = std::move(text); }

private:
    Sink m_sink;
    std::map<std::string, std::string> m_stored;
    std::map<std::string, uint32_t> m_asked;
    uint32_t m_nextValue = 7;
};

} // namespace zxserver

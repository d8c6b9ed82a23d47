/*
 * Builds and reads two kinds of data block: a counted text and a profile of four zero-terminated
 * texts. The Make functions assemble the payload and the constructor puts the header bytes in
 * front; the readers take them off through splitHeader. ReadTextBlock checks everything before it
 * writes its output.
 */
#include "client/core/place/CMsgBlock.h"

#include "client/core/settings/Utf8Cut.h"

namespace {

constexpr uint8_t kTextType = 1;
constexpr uint8_t kProfileType = 3;
constexpr size_t kMaxText = 254;
constexpr size_t kMaxProfileText = 1023;

std::string_view UpToZero(std::string_view text)
{
    // Without a zero byte find gives npos, and substr then keeps the whole text.
    return text.substr(0, text.find('\0'));
}

} // namespace

CMsgBlock::CMsgBlock(uint8_t type, uint8_t subtype, uint32_t length, const void* bytes)
    : TmblBuffer(type, subtype, length, bytes)
{
}

uint8_t CMsgBlock::GetType() const
{
    return length() >= 1 ? data()[0] : 0;
}

uint8_t CMsgBlock::GetSubtype() const
{
    return length() >= 2 ? data()[1] : 0;
}

std::unique_ptr<CMsgBlock> MakeTextBlock(std::string_view text)
{
    if (text.empty() || text.size() > kMaxText)
        return nullptr;
    // The count fits one byte because of the limit above: "hi" gives the payload 02 68 69.
    std::string payload(1, char(text.size()));
    payload.append(text);
    return std::make_unique<CMsgBlock>(kTextType, 0, uint32_t(payload.size()), payload.data());
}

bool ReadTextBlock(const TmblBuffer& block, std::string& text)
{
    uint8_t type, subtype;
    uint32_t rest;
    const uint8_t* payload = block.splitHeader(type, subtype, rest);
    if (type != kTextType || subtype != 0 || !payload)
        return false;
    const uint32_t count = payload[0];
    // rest includes the count byte, hence the 1 taken off: with rest 3 a count of 2 passes and 3
    // is refused. Bytes after the counted text are ignored.
    if (count < 1 || count > kMaxText || count > rest - 1)
        return false;
    text.assign(reinterpret_cast<const char*>(payload + 1), count);
    return true;
}

std::unique_ptr<CMsgBlock> MakeProfileBlock(std::string_view gender, std::string_view hobbies,
                                            std::string_view occupation, std::string_view quote)
{
    std::string payload;
    for (std::string_view text : {gender, hobbies, occupation, quote}) {
        // A zero byte left inside one text would end it early for the reader and shift all the
        // texts after it.
        payload.append(UpToZero(text));
        payload.push_back('\0');
    }
    return std::make_unique<CMsgBlock>(kProfileType, 0, uint32_t(payload.size()), payload.data());
}

void ParseProfileBlock(const TmblBuffer& block, std::string& gender, std::string& hobbies,
                       std::string& occupation, std::string& quote)
{
    uint8_t type, subtype;
    uint32_t rest;
    const uint8_t* payload = block.splitHeader(type, subtype, rest);
    if (!payload)
        return;
    std::string_view remaining(reinterpret_cast<const char*>(payload), rest);
    for (std::string* out : {&gender, &hobbies, &occupation, &quote}) {
        const std::string_view text = UpToZero(remaining);
        *out = std::string(CutUtf8(text, kMaxProfileText));
        // Steps by the uncut length, so a text over the limit does not spill into the next one.
        // The minimum covers a last text without its zero: with "ab" left, 2 bytes go, not 3.
        remaining.remove_prefix(std::min(remaining.size(), text.size() + 1));
    }
}

/*
 * Turns messages into one byte string and back, and saves or loads that string as a whole file.
 * Both directions have to handle the fields in the same order. The reader fails as a whole: a
 * single bad field discards the messages already read.
 */
#include "buddylist/messages/TranscriptBinaryFile.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/ByteReader.h"

#include <limits>

namespace {

// A message's fixed fields: name length, text length, colour.
constexpr size_t kFixedMessageBytes = 12;

// Shifting byte by byte gives the same little-endian order on every machine.
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Reports no error itself; the caller tests reader.ok() after a message's last field.
std::string ReadCounted(win::ByteReader& reader)
{
    const win::DWORD n = reader.u32();
    const auto bytes = reader.bytes(n);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

std::string TranscriptBinaryBytes(const std::vector<TranscriptMessage>& messages)
{
    std::string out;
    PutU32(out, 0); // the length, written last
    PutU32(out, static_cast<uint32_t>(messages.size()));
    for (const TranscriptMessage& m : messages) {
        PutU32(out, static_cast<uint32_t>(m.name.size()));
        out += m.name;
        PutU32(out, static_cast<uint32_t>(m.text.size()));
        out += m.text;
        PutU32(out, m.colour);
    }
    const auto length = static_cast<uint32_t>(out.size());
    // Overwrites the four zero bytes put first, now that the total is known. One message with name
    // "Al" and text "hi" gives 24: 8 for the header, 12 fixed and 4 of text.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((length >> (8 * i)) & 0xff);
    return out;
}

std::optional<std::vector<TranscriptMessage>> ReadTranscriptBinary(std::span<const win::BYTE> file)
{
    std::vector<TranscriptMessage> messages;
    if (file.empty())
        return messages;
    win::ByteReader reader(file);
    const win::DWORD length = reader.u32();
    if (!reader.ok() || length != file.size())
        return std::nullopt;
    const win::DWORD count = reader.u32();
    // Checked before reserve, so a made-up count cannot ask for huge memory: 24 bytes left allow
    // at most 2 messages.
    if (!reader.ok() || count > reader.remaining() / kFixedMessageBytes)
        return std::nullopt;
    messages.reserve(count);
    for (win::DWORD i = 0; i < count; ++i) {
        TranscriptMessage m;
        m.name = ReadCounted(reader);
        m.text = ReadCounted(reader);
        m.colour = reader.u32();
        if (!reader.ok())
            return std::nullopt;
        messages.push_back(std::move(m));
    }
    if (!reader.atEnd())
        return std::nullopt;
    return messages;
}

TranscriptFileResult SaveTranscriptBinary(const std::string& path, const std::vector<TranscriptMessage>& messages)
{
    // An existing file at the path stays as it is in this case.
    if (messages.empty())
        return TranscriptFileResult::NothingToSave;
    const std::string bytes = TranscriptBinaryBytes(messages);
    // Every length in the file is 32 bits wide; if the total fits, each name and text length fits
    // as well.
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return TranscriptFileResult::WriteFailed;
    return win::files::ReplaceFile(path, bytes, 0600) ? TranscriptFileResult::Saved
                                                      : TranscriptFileResult::WriteFailed;
}

std::optional<std::vector<TranscriptMessage>> LoadTranscriptBinary(const std::string& path)
{
    std::string bytes;
    if (!win::files::ReadFile(path, bytes))
        return std::nullopt;
    return ReadTranscriptBinary(
        std::span<const win::BYTE>(reinterpret_cast<const win::BYTE*>(bytes.data()), bytes.size()));
}

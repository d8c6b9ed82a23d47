#pragma once
// The transcript's binary file (format 2), all integers 32-bit little-endian: the file's length
// (this field included), the message count, then per message the name's length and bytes, the
// text's length and bytes, and the colour. The reader trusts no length: each is checked against
// what is left of the file.

#include "platform/gdi/WinGdi.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct TranscriptMessage
{
    std::string name;
    std::string text;
    win::COLORREF colour = 0;
    bool operator==(const TranscriptMessage&) const = default;
};

std::string TranscriptBinaryBytes(const std::vector<TranscriptMessage>& messages);

// The messages of a whole file; an empty file holds none. Nothing when the first field is not
// the file's length, a length runs past the end, the count cannot fit in the bytes, or bytes are
// left over behind the last message.
std::optional<std::vector<TranscriptMessage>> ReadTranscriptBinary(std::span<const win::BYTE> file);

enum class TranscriptFileResult
{
    Saved,
    NothingToSave, // no messages: no file is written
    WriteFailed,   // the old file, if any, is left as it was
};

// Replaces the file whole (temporary file and rename); a new file is made 0600.
TranscriptFileResult SaveTranscriptBinary(const std::string& path, const std::vector<TranscriptMessage>& messages);

// The messages of the file at path; nothing when it cannot be read or is malformed.
std::optional<std::vector<TranscriptMessage>> LoadTranscriptBinary(const std::string& path);

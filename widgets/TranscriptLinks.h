#pragma once
// Links in transcript rows: words that start with "http://", "https://" or "ftp://" (in any case)
// and mail addresses are underlined as written. Only http and https addresses and plain mail
// addresses are opened; what a member typed never chooses another scheme or a command.

#include "widgets/CTranscriptRow.h"
#include "widgets/ITranscriptMetrics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TranscriptLink
{
    size_t offset = 0, length = 0; // bytes in the row text
    int x = 0, width = 0;          // pixels from the text origin
};

bool IsUrl(std::string_view word);
bool IsMailAddress(std::string_view word);
// Letters, digits and "._%+-" before the one "@", letters, digits, "." and "-" after it.
bool IsPlainMailAddress(std::string_view word);

// The links of a row; its name or indent is not looked at.
std::vector<TranscriptLink> FindLinks(const ITranscriptMetrics& metrics, const CTranscriptRow& row);

// The word (bounded by spaces) around the byte offset; empty on a space or beyond the text.
std::string_view TranscriptWordAt(std::string_view text, size_t offset);

// What clicking the word opens: an http or https address as written, "mailto:" and a plain mail
// address; nothing for other words (ftp addresses are shown but not opened).
std::optional<std::string> LinkTarget(std::string_view word);

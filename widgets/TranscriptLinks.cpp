/*
 * Splits row text at spaces, tells which words are links and where they lie in pixels, and decides
 * what a click opens. The test for underlining is looser than the one for opening: FindLinks
 * accepts whatever IsUrl or IsMailAddress does, while LinkTarget also asks IsPlainMailAddress and
 * leaves ftp out.
 */
#include "widgets/TranscriptLinks.h"

#include "platform/base/StrCase.h"

#include <cctype>

namespace {

bool StartsWithNoCase(std::string_view word, std::string_view prefix)
{
    if (word.size() < prefix.size())
        return false;
    // Only the word is lowered, so the prefix must be given in lower case.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != prefix[i])
            return false;
    return true;
}

bool IsWebAddress(std::string_view word)
{
    return StartsWithNoCase(word, "http://") || StartsWithNoCase(word, "https://");
}

} // namespace

bool IsUrl(std::string_view word)
{
    return IsWebAddress(word) || StartsWithNoCase(word, "ftp://");
}

bool IsMailAddress(std::string_view word)
{
    const size_t at = word.find('@');
    return at != std::string_view::npos && word.find('.', at) != std::string_view::npos;
}

bool IsPlainMailAddress(std::string_view word)
{
    const size_t at = word.find('@');
    if (!IsMailAddress(word) || at == 0 || at + 1 == word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        // Only the first "@" is let through by its index, so a second one falls to the return of
        // false below.
        if (i == at || std::isalnum(c) || c == '.' || c == '-')
            continue;
        if (i < at && (c == '_' || c == '%' || c == '+'))
            continue;
        return false;
    }
    return true;
}

std::vector<TranscriptLink> FindLinks(const ITranscriptMetrics& metrics, const CTranscriptRow& row)
{
    std::vector<TranscriptLink> links;
    if (row.isSeparator)
        return links;
    const std::string_view text = row.text;
    size_t pos = row.prefixLength;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        if (IsUrl(word) || IsMailAddress(word)) {
            // Both widths are measured from the start of the row, name or indent included. The
            // link's width is their difference, so its right edge falls where the row's text up to
            // that byte ends.
            const int x = metrics.TextWidth(text.substr(0, pos));
            links.push_back({pos, word.size(), x, metrics.TextWidth(text.substr(0, end)) - x});
        }
        pos = end;
    }
    return links;
}

std::string_view TranscriptWordAt(std::string_view text, size_t offset)
{
    if (offset >= text.size() || text[offset] == ' ')
        return {};
    // The byte at offset is no space, so this finds the last space before the word. In "ab cd"
    // offset 4 finds the space at 2, and the word starts at 3.
    size_t first = text.rfind(' ', offset);
    first = first == std::string_view::npos ? 0 : first + 1;
    size_t end = text.find(' ', offset);
    if (end == std::string_view::npos)
        end = text.size();
    return text.substr(first, end - first);
}

std::optional<std::string> LinkTarget(std::string_view word)
{
    if (IsMailAddress(word) && !IsUrl(word))
        return IsPlainMailAddress(word) ? std::optional<std::string>("mailto:" + std::string(word)) : std::nullopt;
    if (IsWebAddress(word))
        return std::string(word);
    return std::nullopt;
}

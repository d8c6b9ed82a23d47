#include "client/community/places/PlacesFile.h"

namespace PlacesFile {

std::string_view Trimmed(std::string_view text)
{
    // White space as the file's first writer trimmed it.
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<PlacesFileLine> Parse(std::string_view bytes)
{
    std::vector<PlacesFileLine> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        const std::string_view address = Trimmed(line.substr(tab + 1));
        if (address.empty())
            continue;
        // A title or address holding a CR in the middle was put there by hand; it stays one entry.
        lines.push_back({Storable(Trimmed(line.substr(0, tab))), Storable(address)});
    }
    return lines;
}

std::string Bytes(const std::vector<PlacesFileLine>& lines)
{
    std::string bytes;
    for (const PlacesFileLine& line : lines)
        bytes.append(line.title).append(1, '\t').append(line.address).append("\r\n");
    return bytes;
}

std::string Storable(std::string_view text)
{
    std::string stored(text);
    for (char& c : stored)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return stored;
}

} // namespace PlacesFile

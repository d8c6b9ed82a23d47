#pragma once
// The favourites file "rarozed.txt": one favourite a line, its title, a TAB and its address, the
// line ended by CR LF (LF alone reads as well). Lines of any length are read whole, and a last
// line without a line end counts. Lines without a TAB, and lines whose address is empty after
// trimming, are skipped; duplicates are kept.

#include <string>
#include <string_view>
#include <vector>

struct PlacesFileLine
{
    std::string title;
    std::string address;
};

namespace PlacesFile {

// The entries of the file's bytes in file order, title and address trimmed at both ends.
std::vector<PlacesFileLine> Parse(std::string_view bytes);
// The file's bytes for the entries in the given order.
std::string Bytes(const std::vector<PlacesFileLine>& lines);
// The text with a blank in place of each TAB, CR and LF, so that a stored entry stays one line.
std::string Storable(std::string_view text);
// The text without white space (blank, TAB, CR, LF, VT, FF) at either end.
std::string_view Trimmed(std::string_view text);

} // namespace PlacesFile

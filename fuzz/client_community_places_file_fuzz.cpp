// "rarozed.txt" of any content: no title or address holds TAB, CR or LF, no address is empty, and
// what is written back loads as the same favourites; in the places history's order (by address,
// case aside) they come back the same too, in any order among equal addresses.
#include "client/community/places/PlacesFile.h"
#include "platform/base/StrCase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

bool Storable(const std::string& text)
{
    return text.find_first_of("\t\r\n") == std::string::npos;
}

// The history's order, with equal addresses put in one order for the comparison.
std::vector<PlacesFileLine> Sorted(std::vector<PlacesFileLine> lines)
{
    std::sort(lines.begin(), lines.end(), [](const PlacesFileLine& a, const PlacesFileLine& b) {
        const int byAddress = win::CompareNoCase(a.address, b.address);
        if (byAddress != 0)
            return byAddress < 0;
        return std::tie(a.address, a.title) < std::tie(b.address, b.title);
    });
    return lines;
}

bool Same(const std::vector<PlacesFileLine>& a, const std::vector<PlacesFileLine>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.title == y.title && x.address == y.address;
           });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<PlacesFileLine> lines = PlacesFile::Parse(bytes);
    for (const PlacesFileLine& line : lines)
        if (!Storable(line.title) || !Storable(line.address) || line.address.empty())
            __builtin_trap();
    const std::vector<PlacesFileLine> again = PlacesFile::Parse(PlacesFile::Bytes(lines));
    if (!Same(again, lines))
        __builtin_trap();
    const std::vector<PlacesFileLine> sorted = Sorted(lines);
    if (!Same(Sorted(PlacesFile::Parse(PlacesFile::Bytes(sorted))), sorted))
        __builtin_trap();
    return 0;
}

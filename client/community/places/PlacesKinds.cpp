/*
 * Decides what a places list holds and says, without touching a window. Rows picks the source in
 * the model by kind and passes each candidate through Lists; Compare, FindNext and Strip then work
 * on the resulting rows, titles and row count. The rows borrow pointers to the model's places and
 * the favourites' entries, so they must not be used after those objects are gone.
 */
#include "client/community/places/PlacesKinds.h"

#include "client/community/places/CPlacesHistory.h"
#include "client/community/places/CPlacesModel.h"
#include "client/community/places/PlaceValues.h"
#include "client/community/places/PlacesFile.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/base/Format.h"
#include "platform/base/StrCase.h"

#include <algorithm>

namespace {

// Both bits mark a place the community recommends.
constexpr uint32_t kCoolBits = 0x800 | 0x080;

// Folds ASCII letters only; other characters must match exactly.
std::string Folded(std::string text)
{
    for (char& c : text)
        c = win::ToLowerAscii(c);
    return text;
}

} // namespace

namespace PlacesKinds {

bool Lists(PlacesKind kind, const PlaceRow& row, const std::string& closedMark)
{
    if (row.Address().empty())
        return false;
    // An empty mark would be found in every title and so hide every row, hence the test before the
    // search.
    if (!closedMark.empty() && row.DisplayTitle().find(closedMark) != std::string::npos)
        return false;
    switch (kind) {
    case PlacesKind::Cool:
        // Both bits are needed: a type with 0x880 set passes, one with 0x800 alone does not.
        return row.place && (row.place->type() & kCoolBits) == kCoolBits;
    case PlacesKind::All:
        return row.PeopleCount() != 0;
    case PlacesKind::Events:
        return row.place && PlaceValues::IsAuditorium(*row.place);
    case PlacesKind::Favourites:
        return true;
    }
    return false;
}

std::vector<PlaceRow> Rows(PlacesKind kind, const CPlacesModel& model, const std::string& closedMark)
{
    std::vector<PlaceRow> rows;
    const auto add = [&](PlaceRow row) {
        if (Lists(kind, row, closedMark))
            rows.push_back(row);
    };
    switch (kind) {
    case PlacesKind::Cool:
    case PlacesKind::Events:
        for (const auto& place : model.otherPlaces)
            add({place.get(), nullptr});
        break;
    case PlacesKind::All:
        for (const auto& place : model.pagedPlaces)
            add({place.get(), nullptr});
        break;
    case PlacesKind::Favourites:
        if (model.favorites)
            for (const auto& entry : model.favorites->Entries())
                add({nullptr, entry.get()});
        break;
    }
    return rows;
}

int Compare(int column, const PlaceRow& a, const PlaceRow& b)
{
    if (column == kCountColumn) {
        const uint32_t countA = a.PeopleCount(), countB = b.PeopleCount();
        // The counts are unsigned, so they are compared rather than subtracted: 3 - 5 would wrap
        // to a huge value. Equal counts fall through to the title order.
        if (countA != countB)
            return countA > countB ? -1 : 1;
    }
    return win::CompareNoCase(a.DisplayTitle(), b.DisplayTitle());
}

std::optional<int> FindNext(const std::vector<std::string>& titles, int selected, bool matchCase, std::string text)
{
    if (titles.empty())
        return std::nullopt;
    // A text that is blank after trimming matches any title, so the search then just moves on one
    // row.
    text = std::string(PlacesFile::Trimmed(text));
    if (!matchCase)
        text = Folded(text);
    const int count = int(titles.size());
    // No selection counts as row 0, so the search then begins at row 1 and tries row 0 last; a
    // selection past the end counts as the last row.
    const int start = std::clamp(selected < 0 ? 0 : selected, 0, count - 1);
    // With 4 rows and row 2 selected the order is 3, 0, 1, 2.
    for (int step = 1; step <= count; ++step) {
        const int row = (start + step) % count;
        const std::string title = matchCase ? titles[size_t(row)] : Folded(titles[size_t(row)]);
        if (title.find(text) != std::string::npos)
            return row;
    }
    return std::nullopt;
}

StripTexts Strip(PlacesKind kind, const CPlacesModel& model, int rows, const StripStrings& strings)
{
    const bool paged = kind == PlacesKind::All;
    StripTexts texts;
    if (paged && model.hasPrev)
        texts.previous = strings.previous;
    if (paged && model.hasNext)
        texts.next = strings.next;
    // Rows are numbered from 1 over the whole paged result: a page start of 100 with 50 rows gives
    // 101 and 150, and with one row 101. An empty list gives 0 whatever the page start.
    const int64_t first = paged ? int64_t(model.pageStart) : 0;
    if (rows <= 1)
        texts.viewing = win::Format(strings.viewingOne.c_str(), rows == 0 ? 0 : first + 1);
    else
        texts.viewing = win::Format(strings.viewingRange.c_str(), first + 1, first + rows);
    return texts;
}

} // namespace PlacesKinds

// What each kind of places list shows: the rows it takes from the model (cool bits, auditoria,
// people in All Places, never an empty address or a closed auditorium), their order, Find Next's
// circle and the strip's texts.

#include "client/community/places/PlacesKinds.h"

#include "client/community/places/CPlacesHistory.h"
#include "client/community/places/CPlacesModel.h"
#include "lib/tmbl/TmblList.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/places/PlaceDescriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using placestest::MakePlace;
using placestest::PlaceFields;

// Checks the rules behind the places lists without opening a window: which rows a kind takes from
// the model, how they are sorted, where Find Next lands and what the strip says. Place
// descriptions go into the model as answers and favourites into the history, and the functions of
// PlacesKinds then work out their results from these. The closed text is handed to Rows by the
// caller, and a title that contains it hides the row.
const std::string kClosed = "Auditorium Closed";

class PlacesKindsTest : public ::testing::Test
{
protected:
    // A paged answer gives the number of places as its total, so the model sees a single complete
    // page starting at 0.
    void Answer(bool paged, const std::vector<PlaceFields>& places)
    {
        TmblList list(0);
        for (const PlaceFields& f : places)
            list.append(MakePlace(f).release());
        if (paged)
            model.SetPaged(0, 0, true, list, uint32_t(places.size()), 0, 0);
        else
            model.SetOther(0, 0, false, list, 0, 0, 0);
    }
    std::vector<std::string> Titles(PlacesKind kind)
    {
        std::vector<std::string> titles;
        for (const PlaceRow& row : PlacesKinds::Rows(kind, model, kClosed))
            titles.push_back(row.PlaceCell());
        return titles;
    }

    win::test::TempFolder folder{"zxplaceskinds"};
    std::string setting = folder.path("rarozed.txt");
    CPlacesHistory favourites{setting, folder.path("default.txt"), {}};
    CPlacesModel model{&favourites};
};

TEST_F(PlacesKindsTest, EachKindListsItsOwnRows)
{
    // Stage has no members but an audience of 30, so All Places keeps it, while Plain with 0
    // people is left out. The closed auditorium is hidden despite its 4 members, and No Address is
    // dropped from the Cool list although it has the cool bits and 5 people.
    const std::vector<PlaceFields> places = {
        {0x880, "http://cool.example/", "", 20, 0, 2},       // cool: both bits
        {0x802, "room/plain", "Plain", 20, 0, 0},            // neither, and empty
        {0x801, "room/stage", "Stage", 50, 30, 0},           // an auditorium with an audience
        {0x801, "room/shut", "Stage Auditorium Closed", 50, 0, 4},
        {0x881, "", "No Address", 20, 0, 5},
        {0x8C2, "room/replica", "Replica", 20, 0, 1, 3},    // cool, replica 3
    };
    // The same places go in through both answers because the kinds do not all read the same one:
    // All Places reads the paged answer, Cool and Events the other.
    Answer(false, places);
    Answer(true, places);
    favourites.Add("Fav", "room/fav");
    // The closed text hides a favourite as well, wherever it stands in the title. The entry itself
    // stays in the history.
    favourites.Add("Auditorium Closed today", "room/closed");

    EXPECT_EQ(Titles(PlacesKind::Cool), (std::vector<std::string>{"cool.example/", "Replica 3"}));
    EXPECT_EQ(Titles(PlacesKind::All), (std::vector<std::string>{"cool.example/", "Stage", "Replica 3"}))
        << "people count 0 is left out; the audience counts in an auditorium";
    EXPECT_EQ(Titles(PlacesKind::Events), (std::vector<std::string>{"Stage"}));
    EXPECT_EQ(Titles(PlacesKind::Favourites), (std::vector<std::string>{"Fav"}));
}

TEST_F(PlacesKindsTest, RowsSortByCountThenTitleOrByTitle)
{
    Answer(false, {{0x880, "a", "beta", 20, 0, 3}, {0x880, "b", "Alpha", 20, 0, 3}, {0x880, "c", "gamma", 20, 0, 9},
                   {0x880, "d", "http://Delta", 20, 0, 0}});
    std::vector<PlaceRow> rows = PlacesKinds::Rows(PlacesKind::Cool, model, kClosed);
    // Sorts the shared rows in place, so the second call starts from the order the first one left.
    const auto sorted = [&](int column) {
        std::stable_sort(rows.begin(), rows.end(),
                         [column](const PlaceRow& a, const PlaceRow& b) { return PlacesKinds::Compare(column, a, b) < 0; });
        std::vector<std::string> titles;
        for (const PlaceRow& row : rows)
            titles.push_back(row.DisplayTitle());
        return titles;
    };
    EXPECT_EQ(sorted(PlacesKinds::kCountColumn), (std::vector<std::string>{"gamma", "Alpha", "beta", "Delta"}));
    EXPECT_EQ(sorted(PlacesKinds::kPlaceColumn), (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
}

TEST(PlacesKindsFindTest, FindNextGoesRoundFromTheRowAfterTheSelection)
{
    const std::vector<std::string> titles = {"Lobby", "Garden", "Lounge", "Roof"};
    struct Case
    {
        const char* what;
        int selected;
        bool matchCase;
        std::string text;
        std::optional<int> found;
    };
    // The search starts one row after the selection, wraps at the end and tries the selected row
    // last. From row 1, "GARD" is tried on rows 2, 3, 0 and then 1. Blanks around the text are
    // ignored, so "  lo " from row 0 passes Garden and finds Lounge at 2. A selection of 9 is
    // taken as the last row, 3, and the circle from row 0 ends there.
    const Case cases[] = {
        {"only the selected row has it: found after the full circle", 1, false, "GARD", 1},
        {"an empty text: the next row", 1, false, "", 2},
        {"after the last row comes row 0", 3, false, "lo", 0},
        {"next match after the selection", 0, false, "  lo ", 2},
        {"no selection starts at row 0", -1, false, "Lobby", 0},
        {"match case", 0, true, "lobby", std::nullopt},
        {"no match", 0, false, "cellar", std::nullopt},
        {"beyond the rows: the last row", 9, false, "Roof", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacesKinds::FindNext(titles, c.selected, c.matchCase, c.text), c.found) << c.what;
    // With no rows even the empty text, which otherwise matches the next row, finds nothing.
    EXPECT_EQ(PlacesKinds::FindNext({}, 0, false, ""), std::nullopt);
}

TEST_F(PlacesKindsTest, StripTellsWhatIsOnView)
{
    const PlacesKinds::StripStrings strings{"previous", "viewing %d", "viewing %d - %d", "next"};
    struct Case
    {
        PlacesKind kind;
        uint32_t start, total;
        int rows;
        PlacesKinds::StripTexts texts;
    };
    // The numbers shown are start + 1 to start + rows: 200 with 100 rows gives "201 - 300", and as
    // 300 is the total there is no next. A single row gives one number, and no rows give 0. The
    // Cool list ignores the page's start of 200 and counts from 1, with neither previous nor next.
    const Case cases[] = {
        {PlacesKind::All, 0, 0, 0, {"", "viewing 0", ""}},
        {PlacesKind::All, 200, 400, 1, {"previous", "viewing 201", "next"}},
        {PlacesKind::All, 200, 300, 100, {"previous", "viewing 201 - 300", ""}},
        {PlacesKind::All, 0, 300, 100, {"", "viewing 1 - 100", "next"}},
        {PlacesKind::Cool, 200, 400, 5, {"", "viewing 1 - 5", ""}},
    };
    for (const Case& c : cases) {
        TmblList none(0);
        // The answer carries no places, because Strip gets the row count as an argument and needs
        // only the page's start and flags from the model.
        model.SetPaged(c.start, 0, true, none, c.total, 0, 0);
        const PlacesKinds::StripTexts texts = PlacesKinds::Strip(c.kind, model, c.rows, strings);
        EXPECT_EQ(texts.previous, c.texts.previous) << c.start << " " << c.rows;
        EXPECT_EQ(texts.viewing, c.texts.viewing) << c.start << " " << c.rows;
        EXPECT_EQ(texts.next, c.texts.next) << c.start << " " << c.rows;
    }
}

} // namespace

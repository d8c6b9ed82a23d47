// The places answers' store: a paged answer's page flags (Prev when it does not start at 0, Next
// by the total, none for a total of 0), its reset of the favourites' counts and of the favourites
// made since the Places tab was shown; the other answer leaves the favourites alone; Make adds a
// favourite once.

#include "client/community/places/CPlacesModel.h"

#include "client/community/places/CPlacesHistory.h"
#include "lib/tmbl/TmblList.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/places/PlaceDescriptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using placestest::MakePlace;

class CPlacesModelTest : public ::testing::Test
{
protected:
    win::test::TempFolder folder{"zxplacesmodel"};
    std::string setting = folder.path("rarozed.txt");
    CPlacesHistory favourites{setting, folder.path("default.txt"), {}};
    CPlacesModel model{&favourites};
};

TEST_F(CPlacesModelTest, PageFlagsFollowStartAndTotal)
{
    struct Case
    {
        uint32_t start, total;
        bool prev, next;
    };
    const Case cases[] = {
        {0, 0, false, false}, // the unsigned "total - 1" must not wrap into a Next
        {0, 101, false, false},
        {0, 102, false, true},
        {100, 250, true, true},
        {200, 250, true, false},
        {50, 60, true, false},
    };
    for (const Case& c : cases) {
        TmblList none(0);
        model.SetPaged(c.start, 0, true, none, c.total, 0, 0);
        EXPECT_EQ(model.hasPrev, c.prev) << c.start << " of " << c.total;
        EXPECT_EQ(model.hasNext, c.next) << c.start << " of " << c.total;
    }
}

TEST_F(CPlacesModelTest, PagedAnswerResetsTheFavouritesAndAppliesItsCounts)
{
    CPlaceEntry* lounge = favourites.Add("Lounge", "room/lounge", 9, 9, 9);
    CPlaceEntry* hall = favourites.Add("Hall", "room/hall", 5, 5, 5);
    ASSERT_NE(model.AddFavorite(*MakePlace({0x802, "room/new", "New", 20, 0, 3})), nullptr);
    EXPECT_EQ(model.AddFavorite(*MakePlace({0x802, "room/NEW", "new", 20, 0, 3})), nullptr) << "a duplicate";
    EXPECT_EQ(model.newFavorites.size(), 1u);

    TmblList other(0);
    other.append(MakePlace({0x802, "room/lounge", "Lounge", 30, 0, 1}).release());
    model.SetOther(0, 0, false, other, 0, 0, 0);
    EXPECT_EQ(lounge->memberCount, 9u) << "the other answer leaves the favourites alone";
    EXPECT_EQ(model.otherPlaces.size(), 1u);

    TmblList page(0);
    page.append(MakePlace({0x802, "ROOM/LOUNGE", "Lounge", 30, 0, 12}).release());
    model.SetPaged(0, 0, true, page, 1, 40, 2);
    EXPECT_EQ(lounge->memberCount, 12u);
    EXPECT_EQ(lounge->capacity, 30u);
    EXPECT_EQ(hall->memberCount, 0u) << "not in the answer: reset";
    EXPECT_EQ(hall->audienceCount, 0u);
    EXPECT_EQ(hall->capacity, 1u);
    EXPECT_TRUE(model.newFavorites.empty());
    EXPECT_EQ(model.memberTotal + model.audienceTotal, 42u);
    EXPECT_EQ(model.pagedPlaces.size(), 1u);
    EXPECT_EQ(model.otherPlaces.size(), 1u) << "the other answer stays";
}

} // namespace

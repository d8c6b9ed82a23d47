// The mood pictures beside a stock picture: derived only from a name of the form "<stem>a.<ext>"
// (at least five characters, 'a' fifth from the end), and only when the derived file loads.

#include "client/community/identity/FaceSet.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/identity/IdentitySheetKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(FaceSetTest, MoodsFollowTheStockNamingRule)
{
    win::test::TempFolder folder{"zxfaces"};
    const std::string at = folder.path() + "/";
    for (const char* file : {"manb.gif", "anb.gif", "b.gif", "manb.bmp", "xb.gif", "jimb.gif"})
        identitytest::WriteFace(at + file, {1, 2, 3});
    std::ofstream(at + "badb.gif") << "not a picture";
    struct Case
    {
        std::string chosen, happy;
    };
    const Case cases[] = {
        {at + "mana.gif", at + "manb.gif"},
        {at + "ana.gif", at + "anb.gif"}, // the stem is the whole name before the 'a'
        {at + "a.gif", at + "b.gif"},     // five characters: an empty stem
        {at + "mana.bmp", at + "manb.bmp"},
        {at + "man.gif", ""},             // 'n' fifth from the end
        {at + "jim.gif", ""},
        {at + "bada.gif", ""},            // the derived file is no picture
        {at + "zoea.gif", ""},            // the derived file is missing
        {"a.gi", ""},                     // shorter than five characters
        {at + "xb/a.gi", ""},             // the folder does not count toward the five
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoodPicture(c.chosen, 'b'), c.happy) << c.chosen;

    const FaceSet set = StockFaceSet(at + "mana.gif", "/library/");
    EXPECT_EQ(set.normal, at + "mana.gif");
    EXPECT_EQ(set.happy, at + "manb.gif");
    EXPECT_EQ(set.angry, "");
    EXPECT_EQ(set.sad, "");
    EXPECT_EQ(set.personalFolder, "/library/");
}

} // namespace

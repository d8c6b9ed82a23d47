/*
 * Checks that the suffix is cut from the part after the last slash: from its last dot on, case
 * kept, or the whole part when it has no dot.
 */
#include "client/media/inplaceui/PreviewSuffix.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewSuffixTest, OnlyTheOfferedNamesLastPartCounts)
{
    struct Case
    {
        const char* offered;
        const char* suffix;
    };
    const Case cases[] = {
        {"face.gif", ".gif"},         {"X.GIF", ".GIF"},       {"a.b.zxa", ".zxa"},
        {"noextension", "noextension"}, {"pics.d/face", "face"}, {"a.b/c", "c"},
        {"..\\..\\win.ini", ".ini"},  {"x/../../y", "y"},      {"dir/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inplaceui::PreviewSuffix(c.offered), c.suffix) << c.offered;
}

} // namespace

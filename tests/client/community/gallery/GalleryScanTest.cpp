// The pictures a run home gets from the asset tool stand in the choosers that open its galleries
// (the personal one and the stock library) and tour folders: every one is read and fits the cells
// those choosers use.

#include "client/community/gallery/GalleryScan.h"
#include "testing/support/TempFolder.h"
#include "tools/roomassets/EmoticonSetWriter.h"
#include "tools/roomassets/GalleryPictureWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

TEST(GalleryScanTest, ARunHomesPicturesAreAllShownByTheirChoosers)
{
    win::test::TempFolder home("zxrunhome");
    ASSERT_TRUE(roomassets::WriteRunHomeAssets(home.path()));
    struct Case
    {
        const char* folder;
        std::vector<roomassets::GalleryPictureSpec> pictures;
        int cellWidth, cellHeight;
    };
    const Case cases[] = {
        {"Exts/Gallery", roomassets::RunHomeGalleryPictures(), 48, 64},
        {"Exts/StockAvatars", roomassets::RunHomeStockPictures(), 48, 64},
        {"Exts/Tours", roomassets::RunHomeTourPictures(), 150, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        GalleryScanRules rules;
        rules.cellWidth = c.cellWidth;
        rules.cellHeight = c.cellHeight;
        LibraryPictureFiles files;
        const auto kept = ScanGalleryFolder(home.path(c.folder), rules, files);
        // Each written picture kept once, at the size it was written.
        std::map<std::string, std::pair<int, int>> shown, written;
        for (const auto& item : kept)
            shown[item->name] = {item->picture.GetWidth(), item->picture.GetHeight()};
        for (const auto& p : c.pictures)
            written[p.name] = {p.width, p.height};
        EXPECT_EQ(kept.size(), c.pictures.size());
        EXPECT_EQ(shown, written);
    }
}

} // namespace

/*
 * Pins down the free functions behind the transfer dialogs: how a file's kind and route follow
 * from its name and size, how the send field becomes a path, when sending is refused and where the
 * buttons go. Each is a plain mapping from arguments to result, so the tests are tables built
 * around the limits.
 */
#include "client/media/inplace/TransferChoices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace inplace {
namespace {

TEST(TransferChoicesTest, OfferedFileKindByExtensionAndSize)
{
    struct Case
    {
        const char* name;
        uint64_t size;
        FileKind kind;
    };
    // Only the text after the last dot counts, in either case, so "a.zxa.txt" is a plain file.
    // Pictures stop being avatars above 16384 bytes, while gestures stay gestures at sizes well
    // beyond that.
    const Case cases[] = {
        {"pic.GIF", 16384, FileKind::Avatar}, {"pic.gif", 16385, FileKind::File},
        {"pic.BmP", 1, FileKind::Avatar},     {"pic.bmp", 16385, FileKind::File},
        {"wave.zxa", 1, FileKind::Gesture},   {"wave.ZXA", 130048, FileKind::Gesture},
        {"a.zxa.txt", 1, FileKind::File},     {"gif", 1, FileKind::Avatar}, // no dot: the whole name
        {"pic.gifx", 1, FileKind::File},      {"", 0, FileKind::File},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyFile(c.name, c.size), c.kind) << c.name << " " << c.size;
}

TEST(TransferChoicesTest, SizesShownAndTheWayEachSizeTravels)
{
    EXPECT_EQ(SizeInK(1), 1u);
    // An exact multiple still moves up: 1024 / 1024 + 1 = 2, just as 10241 / 1024 + 1 = 11.
    EXPECT_EQ(SizeInK(1024), 2u);
    EXPECT_EQ(SizeInK(10241), 11u);
    struct Case
    {
        uint64_t size;
        SendRoute route;
    };
    // Both limits are inclusive. 1 << 33 needs more than 32 bits; cut to 32 it would be 0 and
    // wrongly travel in place.
    const Case cases[] = {
        {0, SendRoute::InPlace},
        {10240, SendRoute::InPlace},
        {10241, SendRoute::InPlaceAfterQuestion},
        {130048, SendRoute::InPlaceAfterQuestion},
        {130049, SendRoute::PeerToPeer},
        {uint64_t(1) << 33, SendRoute::PeerToPeer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteBySize(c.size), c.route) << c.size;
}

TEST(TransferChoicesTest, DroppedFileChoosesTheKind)
{
    struct Case
    {
        const char* path;
        // Empty when the size is unknown, and then even a .gif starts as a plain file.
        std::optional<uint64_t> size;
        FileKind kind;
    };
    const Case cases[] = {
        {"/d/pic.gif", 16384, FileKind::Avatar},      {"/d/pic.gif", 16385, FileKind::File},
        {"/d/pic.gif", std::nullopt, FileKind::File}, {"/d/wave.zxa", 99999, FileKind::Gesture},
        {"/d/notes.txt", 5, FileKind::File},          {"", std::nullopt, FileKind::File},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialKind(c.path, c.size), c.kind) << c.path;
}

TEST(TransferChoicesTest, SendFieldBecomesAPath)
{
    struct Case
    {
        FileKind kind;
        const char* field;
        const char* gestureFolder;
        const char* path;
    };
    // Only a relative name gets the folder of its kind, and outer blanks go while inner ones stay.
    // A blank field gives an empty path, not the bare folder.
    const Case cases[] = {
        {FileKind::Gesture, "wave.zxa", "/g", "/g/wave.zxa"},
        {FileKind::Gesture, "wave.zxa", "/g/", "/g/wave.zxa"},
        {FileKind::Gesture, "/elsewhere/wave.zxa", "/g", "/elsewhere/wave.zxa"},
        {FileKind::Avatar, "me.gif", "/g", "/avatars/me.gif"},
        {FileKind::Avatar, "/x/me.gif", "/g", "/x/me.gif"},
        {FileKind::File, "  /d/a b.txt  ", "/g", "/d/a b.txt"},
        {FileKind::Gesture, "   ", "/g", ""},
        {FileKind::File, "", "/g", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendPath(c.kind, c.field, c.gestureFolder, "/avatars/"), c.path) << c.field;
}

TEST(TransferChoicesTest, SendRefusesWithTheRightText)
{
    struct Case
    {
        FileKind kind;
        const char* path;
        std::optional<uint64_t> size;
        std::optional<uint32_t> refusal;
    };
    // The first row lacks both path and size, so the empty path has to be tested first. Plain
    // files may have any extension, and a gesture passes even at 200000 bytes.
    const Case cases[] = {
        {FileKind::File, "", std::nullopt, IDS_SPECIFY_NAME},
        {FileKind::File, "/d/missing", std::nullopt, IDS_FILE_NOT_FOUND},
        {FileKind::Avatar, "/d/big.gif", 16385, IDS_WRONG_KIND},
        {FileKind::Avatar, "/d/a.txt", 10, IDS_WRONG_KIND},
        {FileKind::Gesture, "/d/a.gif", 10, IDS_WRONG_KIND},
        {FileKind::Avatar, "/d/a.gif", 16384, std::nullopt},
        {FileKind::Gesture, "/d/w.zxa", 200000, std::nullopt},
        {FileKind::File, "/d/w.zxa", 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefuseSend(c.kind, c.path, c.size), c.refusal) << c.path;
    EXPECT_EQ(KindWordId(FileKind::Gesture), 509u);
}

TEST(TransferChoicesTest, ButtonRowWithAndWithoutTheLeftMargin)
{
    struct Case
    {
        int count, width, clientWidth;
        std::vector<int> xs;
    };
    // With the margin, x starts at 50 + gap and steps by width + gap: 50 + 2 = 52, then 52 + 77 =
    // 129. In the last row 362 - 360 leaves 2, and 2 / 5 is 0, so the buttons touch.
    const Case cases[] = {
        {4, 75, 362, {52, 129, 206, 283}}, // gap (362 - 300 - 50) / 5 = 2
        {3, 75, 362, {71, 167, 263}},      // gap (362 - 225 - 50) / 4 = 21
        {4, 75, 350, {10, 95, 180, 265}},  // (350 - 350) / 5 = 0: no margin, gap 50 / 5
        {4, 90, 362, {0, 90, 180, 270}},   // even without the margin there is no room
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutButtons(c.count, c.width, c.clientWidth), c.xs) << c.count << "x" << c.width;
}

} // namespace
} // namespace inplace

// The gesture folder as the palette lists it and as a gesture name is turned into a file.

#include "client/room/gestures/CGesture.h"
#include "client/room/gestures/CGesturePalette.h"
#include "tools/roomassets/GestureFileWriter.h"

#include "tests/client/room/RoomTestSupport.h"

namespace {

// Each test fills its own temporary folder and then reads it back, through CGesturePalette for
// listing and searching or through CGesture for loading one file by name.
class GestureFolderTest : public roomtest::RoomWindowTest
{
protected:
    // A sample gesture file whose gesture is called gestureName.
    std::string Put(const std::string& relative, const std::string& gestureName)
    {
        // The name stored inside the file is set apart from the file's own name, so a test can
        // tell which of the two an answer came from.
        roomassets::GestureFileFields f = roomassets::SampleGesture(0);
        f.name = gestureName;
        const auto bytes = roomassets::GestureFileBytes(f);
        // The explicit length matters because a gesture file may hold zero bytes, at which a plain
        // C string would stop.
        return folder.write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    std::vector<std::string> Listed(const CGesturePalette& palette)
    {
        std::vector<std::string> names;
        for (const auto& e : palette.Entries())
            names.push_back(e->fileName);
        return names;
    }

    win::test::TempFolder folder{"zxgestures"};
};

TEST_F(GestureFolderTest, FilesListSortedByTheirLowerCasedNamesAndOpenWhateverTheirCase)
{
    Put("B.zxa", "Bee");
    Put("a.zxa", "Ant");
    Put("Wave.ZXA", "Hello");
    Put("notes.txt", "not a gesture");
    // Listed as "two": both extensions come off, not just the last.
    Put("Two.zxa.zxa", "Twice");
    CGesturePalette palette;
    palette.SetFolder(folder.path(), 0);
    EXPECT_EQ(Listed(palette), (std::vector<std::string>{"a", "b", "two", "wave"}));
    for (const auto& e : palette.Entries())
        EXPECT_TRUE(e->loaded) << e->realName;
    // "wave" sorts last, so the back entry is the file whose real name still has its upper-case
    // letters.
    EXPECT_EQ(palette.Entries().back()->realName, "Wave.ZXA");

    CGesture g;
    EXPECT_EQ(g.Load(folder.path(), "wave", "", 1), 1) << "the name asked for + \".zxa\", case ignored";
    EXPECT_EQ(g.name, "Hello");
    EXPECT_FALSE(g.icon.empty());
    EXPECT_EQ(g.Load(folder.path(), "WAVE", "", 0), 1);
    // notes.txt exists, but only "notes.zxa" is looked for. A failed load returns 0 and leaves the
    // fallback text as the gesture's name.
    EXPECT_EQ(g.Load(folder.path(), "notes", "fb", 0), 0);
    EXPECT_EQ(g.name, "fb");
}

TEST_F(GestureFolderTest, FindGestureIgnoresCaseAndNeverMatchesAFileThatDidNotLoad)
{
    Put("hello.zxa", "Hello There");
    folder.write("broken.zxa", "ZXAF0101");
    // The length of 9 keeps the closing zero byte, which would be lost if the view measured the
    // literal itself.
    folder.write("nameless.zxa", std::string_view("ZXAG0101\0", 9));
    CGesturePalette palette;
    palette.SetFolder(folder.path(), 0);
    // Sorted by file name, entry 0 is broken, 1 is hello and 2 is nameless; the cell and selection
    // checks below rely on this order.
    ASSERT_EQ(palette.Entries().size(), 3u);

    std::string file = "unchanged";
    EXPECT_EQ(palette.FindGesture("HELLO there", file), 1);
    EXPECT_EQ(file, "hello");
    file = "unchanged";
    EXPECT_EQ(palette.FindGesture("", file), 0) << "the files that did not load have empty names";
    // "Hello" is the file's name and only the start of the gesture's name, so neither is enough
    // for a match, and a miss leaves the output text untouched.
    EXPECT_EQ(palette.FindGesture("Hello", file), 0);
    EXPECT_EQ(file, "unchanged");
    // What did not load is listed but has no cell to show or choose it in.
    EXPECT_EQ(palette.Cells()[0], -1) << palette.Entries()[0]->realName;
    EXPECT_EQ(palette.Cells()[1], 1);
    EXPECT_EQ(palette.Cells()[2], -1) << palette.Entries()[2]->realName;
    palette.SelectByName("");
    EXPECT_EQ(palette.Selection(), -1);
    palette.SelectByName("hello THERE");
    EXPECT_EQ(palette.Selection(), 1);
}

TEST_F(GestureFolderTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    // The files behind "sub/inner" and "../outside" really exist, so their refusal cannot come
    // from a missing file.
    Put("inside/sub/inner.zxa", "Inner");
    Put("outside.zxa", "Outside");
    Put("inside/x..y.zxa", "Dots");
    Put("inside/back\\slash.zxa", "Backslash");
    Put("inside/plain.zxa", "Plain");
    const std::string inside = folder.path("inside");
    CGesture g;
    // The last name has a zero byte inside: cut off there it would read "plain", which does load,
    // so the whole length has to be checked.
    for (const std::string& name :
         std::vector<std::string>{"../outside", "sub/inner", "sub\\inner", "..", "", std::string("plain\0x", 7)})
        EXPECT_EQ(g.Load(inside, name, "fb", 0), 0) << name;
    EXPECT_EQ(g.Load(inside, "plain", "fb", 0), 1);

    CGesturePalette palette;
    palette.SetFolder(inside, 0);
    // The listing also leaves out the names with two dots or a backslash, and does not go down
    // into the sub folder.
    EXPECT_EQ(Listed(palette), (std::vector<std::string>{"plain"}));
}

} // namespace

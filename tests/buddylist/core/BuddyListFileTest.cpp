/*
 * Loads whole list files, given as strings, through the manager and compares the tree, the two
 * name lists, the mode and the returned result with what is expected. Loaded does the work in its
 * constructor on a new manager and panel, so one case leaves nothing behind for the next. Files
 * that must load go as ReadCase tables through ExpectReads; files that must fail are compared with
 * a code and a string id. Saving runs the other way, from a loaded manager into StringWriter,
 * which keeps the bytes or refuses a line on demand.
 */
#include "buddylist/core/CBuddyManager.h"

#include "buddylist/core/KestoStrings.h"
#include "buddylist/core/ListLineCursor.h"
#include "tests/buddylist/core/RecordingPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestotest::RecordingPanel;

// The Part's example: mode 2, Not Allowed "sam", Friends with Joe Smith and Ann, Work closed.
constexpr const char* kExampleFile = "2\n"
                                     "[Not Allowed]\n"
                                     "1\n"
                                     "sam\n"
                                     "[List]\n"
                                     "G Friends O\n"
                                     "B Joe;Smith joesmith\n"
                                     "B Ann ann\n"
                                     "G Work C\n";

// Adds no line end of its own, so the comparison with kExampleFile holds only if the text handed
// to WriteLine brings its "\n" along.
class StringWriter : public IListWriter
{
public:
    bool WriteLine(std::string_view text) override
    {
        // Checked before anything is appended, and the count stays at 0 afterwards: with failAfter
        // 3, three lines are kept, and the fourth call and those after it return false.
        if (failAfter == 0)
            return false;
        // From the default of -1 the count moves further away from 0, so a writer whose failAfter
        // was not set accepts all the lines of a test.
        --failAfter;
        bytes.append(text);
        return true;
    }
    std::string bytes;
    int failAfter = -1;
};

// One string for each node that ForEachNode visits, in its order: the node's line as the file has
// it, then its flags, as in "B Ann ann listed". The cases with an empty list expect no strings at
// all, so the root itself must not be visited.
std::vector<std::string> TreeLines(CBuddyNode& root)
{
    std::vector<std::string> lines;
    root.ForEachNode([&](CBuddyNode& node) {
        lines.push_back(node.FormatLine() + (node.IsOnline() ? " online" : "") +
                        (node.IsListed() ? " listed" : ""));
    });
    return lines;
}

// Reads through the list's own current position, which is why the list is not const; a caller's
// position in it is lost.
std::vector<std::string> Names(CNameList& list)
{
    std::vector<std::string> names;
    list.Reset();
    std::string name;
    // Guards the loop below, which reads before it moves: an empty list has no current entry and
    // gives an empty vector.
    if (list.GetCurrent(name)) {
        do {
            list.GetCurrent(name);
            names.push_back(name);
        } while (list.MoveNext());
    }
    return names;
}

struct Loaded
{
    // Declared before the manager, which is constructed with it; members are destroyed in reverse
    // order, so the panel also outlives the manager.
    RecordingPanel panel;
    CBuddyManager manager{panel};
    ListFileResult result;

    explicit Loaded(const std::string& file, bool import = false, int mode = 0)
    {
        // Set before the load, so that an import can be seen to leave it alone: mode 1 stays 1
        // even if the file says 2. A plain load replaces it with the file's mode.
        manager.SetMode(mode);
        ListLineCursor reader(file);
        result = manager.LoadFromReader(reader, import);
    }
};

// A file that loads, and the tree, lists and mode it gives.
struct ReadCase
{
    const char* what;
    std::string file;
    std::vector<std::string> tree;
    std::vector<std::string> allowed;
    std::vector<std::string> notAllowed;
    int mode;
};

// Uses EXPECT rather than ASSERT, so a failing case is reported under its name and the cases after
// it still run.
void ExpectReads(const std::vector<ReadCase>& cases)
{
    for (const auto& c : cases) {
        Loaded loaded(c.file);
        // A default ListFileResult stands for success; files that must fail belong in
        // BrokenFilesFailWithTheirString.
        EXPECT_EQ(loaded.result, ListFileResult{}) << c.what;
        EXPECT_EQ(TreeLines(loaded.manager.GetRoot()), c.tree) << c.what;
        EXPECT_EQ(Names(loaded.manager.GetAllowed()), c.allowed) << c.what;
        EXPECT_EQ(Names(loaded.manager.GetNotAllowed()), c.notAllowed) << c.what;
        EXPECT_EQ(loaded.manager.GetMode(), c.mode) << c.what;
    }
}

TEST(BuddyListFileTest, TheExampleIsWrittenByteForByteAndReadBack)
{
    Loaded loaded(kExampleFile);
    // Stops the test here on failure, since the checks below look into the loaded tree.
    ASSERT_EQ(loaded.result, ListFileResult{});
    EXPECT_EQ(loaded.manager.GetMode(), 2);
    EXPECT_EQ(Names(loaded.manager.GetNotAllowed()), (std::vector<std::string>{"sam"}));
    EXPECT_EQ(loaded.manager.GetAllowed().GetCount(), 0);
    // The panel is shown display names, so the file's "Joe;Smith" arrives as "Joe Smith". The
    // closed group Work is shown too.
    EXPECT_EQ(loaded.panel.shown, (std::vector<std::string>{"G Friends", "B Joe Smith", "B Ann", "G Work"}));
    CBuddyNode* joe = loaded.manager.GetRoot().FindByMember("joesmith", CBuddyNode::PersonKind);
    ASSERT_NE(joe, nullptr);
    EXPECT_EQ(joe->GetName(), "Joe Smith");
    EXPECT_FALSE(loaded.manager.GetRoot().FindByName("Work", CBuddyNode::GroupKind)->IsOpen());

    // Comparing bytes also pins what the values above can't show: the order of the sections, the
    // count line before the names, and that an empty Allowed list leaves no section behind.
    StringWriter writer;
    EXPECT_EQ(loaded.manager.SaveToWriter(writer), ListFileResult{});
    EXPECT_EQ(writer.bytes, kExampleFile);
}

TEST(BuddyListFileTest, CurrentFormReadingRules)
{
    // Repeats are treated by kind: a second and third group Friends become Friends1 and Friends2,
    // while a second person of one member in a group is dropped and the first one's display name
    // stays. The count in a name list counts lines, not names kept: 3 covers ann, ann and cy and
    // leaves two names. Of a name line only the first word counts, so "bo extra words" gives bo.
    // After the overlong line, reading must go on at the next line, or Ann would be missing.
    const std::vector<ReadCase> cases = {
        {"blanks travel as ';' both ways",
         "0\n[List]\nG My;Friends O\nB Joe;Smith joesmith\n",
         {"G My;Friends O", "B Joe;Smith joesmith"},
         {},
         {},
         0},
        {"a repeated group is counted on",
         "0\n[List]\nG Friends O\nG Friends O\nG Friends C\n",
         {"G Friends O", "G Friends1 O", "G Friends2 C"},
         {},
         {},
         0},
        {"one member once per group, ignoring case",
         "0\n[List]\nG F O\nB Ann Ann\nB Ann2 ann\n",
         {"G F O", "B Ann ann"},
         {},
         {},
         0},
        {"'c' closes, anything else opens",
         "0\n[List]\nG Work c\nG Play X\n",
         {"G Work C", "G Play O"},
         {},
         {},
         0},
        {"Not Allowed without Allowed",
         "2\n[Not Allowed]\n2\nsam\nbo extra words\n[List]\nG F O\n",
         {"G F O"},
         {},
         {"sam", "bo"},
         2},
        {"both lists; a repeated name once",
         "1\n[Allowed]\n3\nann\nann\ncy\n[Not Allowed]\n1\nsam\n[List]\nG F O\n",
         {"G F O"},
         {"ann", "cy"},
         {"sam"},
         1},
        {"lines before the section are skipped", "1\nnoise\n[ List]\n[List]\nG F O\n", {"G F O"}, {}, {}, 1},
        {"a mode outside 0 to 2 is 0", "7\n[List]\nG F O\n", {"G F O"}, {}, {}, 0},
        {"CR LF line ends", "2\r\n[List]\r\nG F O\r\nB Ann ann\r\n", {"G F O", "B Ann ann"}, {}, {}, 2},
        {"a person before the first group is passed over",
         "0\n[List]\nB Ann ann\nG F O\nB Bo bo\n",
         {"G F O", "B Bo bo"},
         {},
         {},
         0},
        {"lines of fewer than three words are passed over",
         "0\n[List]\nG\nG Lone\nB Ann\nG F O\n",
         {"G F O"},
         {},
         {},
         0},
        {"a line longer than 64 KiB is passed over",
         "0\n[List]\nG F O\nB " + std::string(70000, 'x') + " long\nB Ann ann\n",
         {"G F O", "B Ann ann"},
         {},
         {},
         0},
        // What the manager writes for a list the member emptied.
        {"an empty list", "2\n[List]\n", {}, {}, {}, 2},
        {"an empty list with a Not Allowed list", "2\n[Not Allowed]\n1\nsam\n[List]\n", {}, {}, {"sam"}, 2},
    };
    ExpectReads(cases);
}

TEST(BuddyListFileTest, NameListTagsCountOnFromTheList)
{
    Loaded loaded("1\n[Allowed]\n2\nann\ncy\n[List]\nG F O\n");
    // Starts at the count line, as ReadNameList is called directly and no section line is read for
    // it. ann and cy hold tags 1 and 2 from the file; bo gets 3, and the repeated ann uses up no
    // tag.
    ListLineCursor more("2\nbo\nann\n");
    ASSERT_TRUE(loaded.manager.ReadNameList(more, loaded.manager.GetAllowed()));
    CNameList& allowed = loaded.manager.GetAllowed();
    std::vector<uint32_t> tags;
    allowed.Reset();
    uint32_t tag = 0;
    // Reads before it moves, which is fine here because the list is known to hold names.
    do {
        allowed.GetCurrentTag(tag);
        tags.push_back(tag);
    } while (allowed.MoveNext());
    EXPECT_EQ(tags, (std::vector<uint32_t>{1, 2, 3}));
}

TEST(BuddyListFileTest, OlderFormIsRead)
{
    // Each node takes two lines: three numbers, then the node itself. The first number is the
    // level: 1 the root, 2 a group, 3 a person. The second leads to the parent: groups carry the
    // root's 1, and persons carry that 1 followed by their group's own number, so "3 12 1" puts Bo
    // into the group headed "2 1 2", which is Friends.
    const std::string body = "[Buddies]\n"
                             "1 0 1\n"
                             "R root\n"
                             "2 1 1\n"
                             "G Hidden O T\n"
                             "3 11 1\n"
                             "B Joe;Smith joesmith x\n"
                             "3 11 2\n"
                             "B Ann ann\n"
                             "2 1 2\n"
                             "G Friends C\n"
                             "3 12 1\n"
                             "B Bo bo\n"
                             "*__End__*\n";
    // The T on the group Hidden marks the group and both its persons as listed. Friends has no T,
    // so Bo stays unlisted and must not turn up in a name list below.
    const std::vector<std::string> tree = {"G Hidden O listed", "B Joe;Smith joesmith listed",
                                           "B Ann ann listed", "G Friends C", "B Bo bo"};
    // The first line decides where the listed members go: with 3 they fill Not Allowed and the
    // mode becomes 2, with 1 they fill Allowed, with 0 neither. The last case names a group that
    // has not been read yet, so Ann is passed over without failing the file.
    const std::vector<ReadCase> cases = {
        {"first line 3: Not Allowed, mode 2", "3\nold header\n" + body, tree, {}, {"joesmith", "ann"}, 2},
        {"first line 1: Allowed, mode 1", "1\n" + body, tree, {"joesmith", "ann"}, {}, 1},
        {"first line 0: mode 0", "0\n" + body, tree, {}, {}, 0},
        {"a level with no parent read before it is passed over",
         "0\n[Buddies]\n1 0 1\nR root\n3 11 1\nB Ann ann\n2 1 1\nG F O\n*__End__*\n",
         {"G F O"},
         {},
         {},
         0},
    };
    ExpectReads(cases);
}

TEST(BuddyListFileTest, AnImportAddsAndKeepsTheMode)
{
    // Both files, one in each form, would set mode 2 in a plain load, so the mode of 1 found
    // afterwards proves that the import kept it.
    for (const char* file :
         {"2\n[List]\nG F O\n", "3\n[Buddies]\n1 0 1\nR r\n2 1 1\nG F O T\n3 11 1\nB A a\n*__End__*\n"}) {
        Loaded loaded(file, /*import=*/true, /*mode=*/1);
        EXPECT_EQ(loaded.result, ListFileResult{}) << file;
        EXPECT_EQ(loaded.manager.GetMode(), 1) << file;
        // A new cursor, as the one in Loaded has already been read to its end. The group F is in
        // the tree by now, so the second import adds it as F1.
        ListLineCursor again(file);
        EXPECT_EQ(loaded.manager.LoadFromReader(again, true), ListFileResult{}) << file;
        EXPECT_EQ(loaded.manager.GetRoot().GetChildCount(), 2u) << file << ": F and F1";
    }
}

TEST(BuddyListFileTest, BrokenFilesFailWithTheirString)
{
    constexpr ListFileResult dataError{-2, kesto::IDS_LIST_DATA_ERROR};
    constexpr ListFileResult noPeople{-2, kesto::IDS_NO_PEOPLE_IN_FILE};
    struct Case
    {
        const char* what;
        std::string file;
        ListFileResult result;
    };
    // An empty [List] section loads, as the reading rules above show, but a section whose lines
    // all lack a reading counts as a file without people. A name list must be followed by a
    // further line, even when its count is met.
    const std::vector<Case> cases = {
        {"no first line", "", dataError},
        {"no section line", "0\nG F O\n", noPeople},
        {"only lines without a reading", "0\n[List]\nG\n", noPeople},
        {"no count after a list section", "0\n[Allowed]\n", dataError},
        {"fewer names than the count", "0\n[Allowed]\n3\nann\n", dataError},
        {"no line after the Allowed list", "0\n[Allowed]\n1\nann\n", dataError},
        {"no line after the Not Allowed list", "0\n[Not Allowed]\n1\nann\n", dataError},
        {"older form: key mismatch", "0\n[Buddies]\n1 0 1\nR r\n2 9 1\nG F O\n*__End__*\n", dataError},
        {"older form: header without three numbers", "0\n[Buddies]\n1 0 1\nR r\n2 x 1\nG F O\n*__End__*\n",
         dataError},
        {"older form: missing node line", "0\n[Buddies]\n1 0 1\n", dataError},
        {"older form: no end line", "0\n[Buddies]\n1 0 1\nR r\n2 1 1\nG F O\n", dataError},
    };
    for (const auto& c : cases) {
        Loaded loaded(c.file);
        EXPECT_EQ(loaded.result, c.result) << c.what;
    }
}

TEST(BuddyListFileTest, AFailedWriteStopsTheSave)
{
    Loaded loaded(kExampleFile);
    // The example has nine lines. At one call a line, 0 fails on the mode, 3 on the name sam
    // inside the Not Allowed list, and 6 on Joe's line inside the tree, so each part of the save
    // has to pass a failure on.
    for (int failAfter : {0, 3, 6}) {
        StringWriter writer;
        writer.failAfter = failAfter;
        EXPECT_EQ(loaded.manager.SaveToWriter(writer), (ListFileResult{-2, kesto::IDS_LIST_WRITE_ERROR}))
            << failAfter;
    }
}

} // namespace

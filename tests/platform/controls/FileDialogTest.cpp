/*
 * Tests the file dialogs in two layers. The first tests call the helpers directly: filter parsing,
 * wildcard matching, path resolving and folder listing. The fixture's tests then run
 * GetOpenFileName and GetSaveFileName against a temporary folder, with a script that stands in for
 * the user. The script records what was shown and returns the next queued answer, and a second one
 * does the same for message boxes, so a test fills the queues, makes the call and then checks the
 * returned structure and the records.
 */
#include "platform/controls/FileDialogs.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/MessageBox.h"
#include "testing/support/TempFolder.h"
#include "tests/platform/controls/ControlsTestSupport.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

namespace win::test {
namespace {

namespace fs = std::filesystem;
using filedialog::Entry;
using filedialog::Filter;

// "a\0b\0\0" written as a literal keeps its embedded terminators.
template <size_t N> std::string Bytes(const char (&text)[N])
{
    // N counts the literal's own closing terminator, so a literal that ends in \0 yields the
    // double terminator that closes a filter list.
    return std::string(text, N);
}

TEST(FileDialogFilterTest, PairsOfDescriptionAndPatterns)
{
    struct Case
    {
        std::string text;
        std::vector<Filter> expected;
    };
    // Patterns are split at semicolons and trimmed, with their case kept. A description whose
    // patterns come out empty gives no filter, yet reading goes on: Blank is dropped and the Text
    // pair after it is kept.
    const Case cases[] = {
        {Bytes("Text files\0*.txt\0All files\0*.*\0"), {{"Text files", {"*.txt"}}, {"All files", {"*.*"}}}},
        {Bytes("Pictures\0*.bmp; *.GIF\0"), {{"Pictures", {"*.bmp", "*.GIF"}}}},
        {Bytes("No patterns\0\0"), {}},
        {Bytes("Blank\0 ; \0Text\0*.txt\0"), {{"Text", {"*.txt"}}}},
        {Bytes(""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(filedialog::ParseFilter(c.text.c_str()), c.expected);
    }
    EXPECT_TRUE(filedialog::ParseFilter(nullptr).empty());
}

TEST(FileDialogFilterTest, WildcardsMatchWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern *.* covers README, which has no dot. In abcabd the star cannot settle on the
    // first ab, since c follows where d is wanted; the match has to be tried again further on, at
    // the second ab.
    const Case cases[] = {
        {"notes.txt", "*.txt", true},
        {"NOTES.TXT", "*.txt", true},
        {"notes.txt.bak", "*.txt", false},
        {"README", "*.*", true},
        {"README", "*", true},
        {"ab.c", "a?.c", true},
        {"a.c", "a?.c", false},
        {"abcabd", "*abd", true},
        {"abcab", "*abd", false},
        {"clip.wav", "clip.WAV", true},
        {"x", "", false},
        {"a.b.c", "*.b.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filedialog::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    EXPECT_TRUE(filedialog::MatchesAny("a.log", {"*.txt", "*.log"}));
    EXPECT_FALSE(filedialog::MatchesAny("a.log", {}));
}

TEST(FileDialogFolderTest, PathsAreResolvedAgainstTheFolder)
{
    struct Case
    {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // Backslashes count as separators, dot parts are folded and a trailing slash is dropped. From
    // /a, the second .. of ../.. has nowhere to go and stays at the root; a name that starts with
    // a slash ignores the folder.
    const Case cases[] = {
        {"/a/b", "c.txt", "/a/b/c.txt"}, {"/a/b", "..\\c", "/a/c"}, {"/a/b", "/x/y/", "/x/y"},
        {"/a/b", ".", "/a/b"},           {"/a", "../..", "/"},      {"/a", "sub\\x.dat", "/a/sub/x.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filedialog::Resolve(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
    EXPECT_EQ(filedialog::FolderChain("/a/b"), (std::vector<std::string>{"/", "/a", "/a/b"}));
    EXPECT_EQ(filedialog::FolderChain("/"), (std::vector<std::string>{"/"}));
}

TEST(FileDialogFolderTest, FoldersFirstThenMatchingFilesByNameWithoutHiddenOnes)
{
    TempFolder t("filedialog");
    ASSERT_FALSE(t.path().empty());
    // A.txt and a.TXT differ only in case, so the test needs a file system that keeps them apart.
    // The name .hidden.txt fits the pattern and must still be left out.
    for (const char* f : {"b.txt", "A.txt", "c.log", ".hidden.txt", "a.TXT"})
        t.write(f, "x");
    for (const char* d : {"Zeta", "alpha", ".git"})
        t.makeFolder(d);
    // Order ignores case, so alpha precedes Zeta although Z sorts before a in ASCII; of the two
    // names equal but for case, the capital A comes first.
    std::vector<Entry> expected = {
        {"alpha", true}, {"Zeta", true}, {"A.txt", false}, {"a.TXT", false}, {"b.txt", false}};
    EXPECT_EQ(filedialog::ListFolder(t.path(), {"*.txt"}), expected);
    EXPECT_EQ(filedialog::ListFolder(t.path(), {"*.log", "*.none"}),
              (std::vector<Entry>{{"alpha", true}, {"Zeta", true}, {"c.log", false}}));
    EXPECT_TRUE(filedialog::ListFolder(t.path() + "/missing", {"*.*"}).empty());
}

// A name typed into the dialog and a button, with a filter picked first (0: none).
FileDialogAnswer Type(std::string name, int button = IDOK, int filterIndex = 0)
{
    FileDialogAnswer a;
    a.name = std::move(name);
    a.button = button;
    a.filterIndex = filterIndex;
    return a;
}

// The dialog tests answer the dialog and its message boxes from queues; an empty queue cancels
// the dialog and answers No, so a wrong turn ends the test instead of hanging it.
class FileDialogTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ASSERT_FALSE(temp.path().empty());
        temp.write("notes.txt", "old");
        temp.write("log.log", "x");
        temp.makeFolder("sub");
        temp.write("sub/start.txt", "x");
        // The record is taken before the queue is looked at, so a dialog cancelled for want of an
        // answer still counts in shown.
        SetFileDialogScript([this](const FileDialogShown& s) {
            shown.push_back(s);
            if (answers.empty())
                return Type("", IDCANCEL);
            FileDialogAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
        SetMessageBoxScript([this](const MessageBoxShown& s) {
            boxes.push_back(s.text);
            if (boxAnswers.empty())
                return IDNO;
            int a = boxAnswers.front();
            boxAnswers.pop_front();
            return a;
        });
        std::memset(file, 0, sizeof file);
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = parent;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        // The structure holds bare pointers into the fixture's strings, so initialDir and filter
        // must not change or go away while ofn is in use.
        ofn.lpstrInitialDir = initialDir.c_str();
        ofn.lpstrFilter = filter.c_str();
    }

    void TearDown() override
    {
        // Both scripts hold this, so they are taken down before the fixture is destroyed; left in
        // place, they would reach into a dead object.
        SetFileDialogScript(nullptr);
        SetMessageBoxScript(nullptr);
        ControlsTest::TearDown();
    }

    std::string In(const std::string& name) const { return temp.path(name); }

    TempFolder temp{"filedialog"};
    // Built from temp, which must therefore stay declared above it: members are initialised in
    // declaration order.
    std::string initialDir = temp.path();
    std::string filter = Bytes("Text files\0*.txt\0All files\0*.*\0");
    char file[260];
    OPENFILENAME ofn;
    std::deque<FileDialogAnswer> answers;
    std::deque<int> boxAnswers;
    std::vector<FileDialogShown> shown;
    std::vector<std::string> boxes;
};

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndReturnsThePath)
{
    char title[64];
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrTitle = "Save transcript";
    ofn.lpstrDefExt = "txt";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    // Both answers lack an extension. lpstrDefExt makes them notes.txt, which exists, so each one
    // raises the replace question; No brings the dialog back and Yes ends it.
    answers = {Type("notes"), Type("notes")};
    boxAnswers = {IDNO, IDYES};
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    const std::string path = In("notes.txt");
    EXPECT_EQ(std::string(file), path);
    EXPECT_EQ(std::string(title), "notes.txt");
    // The offset skips the folder and one slash; the extension starts three characters before the
    // end, at txt.
    EXPECT_EQ(ofn.nFileOffset, temp.path().size() + 1);
    EXPECT_EQ(ofn.nFileExtension, path.size() - 3);
    // Refused once, so the dialog came back; each time it asked with the full path.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(boxes, (std::vector<std::string>(2, path + " already exists.\nDo you want to replace it?")));
    const FileDialogShown& first = shown[0];
    EXPECT_TRUE(first.save);
    EXPECT_EQ(first.title, "Save transcript");
    EXPECT_EQ(first.folder, temp.path());
    EXPECT_EQ(first.folders, std::vector<std::string>{"sub"});
    EXPECT_EQ(first.files, std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(first.filters, (std::vector<std::string>{"Text files", "All files"}));
    EXPECT_TRUE(IsWindowEnabled(parent));
    EXPECT_FALSE(IsWindow(first.dialog));
    // Nothing was written by the dialog itself.
    std::ifstream in(path);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
}

TEST_F(FileDialogTest, NewNameIsNotPromptedAndCancelAnswersFalseWithoutError)
{
    ofn.Flags = OFN_OVERWRITEPROMPT;
    answers = {Type("fresh.txt")};
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(file), In("fresh.txt"));
    EXPECT_TRUE(boxes.empty());

    std::strcpy(file, "kept");
    answers = {Type("whatever.txt", IDCANCEL)};
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(file, "kept");
}

TEST_F(FileDialogTest, FilterIndexRoundTrips)
{
    struct Case
    {
        DWORD in;
        int chosen;
        int shownIndex;
        std::vector<std::string> files;
        DWORD out;
    };
    // An index of 0, or one past the two filters such as 9, shows the first filter. A chosen value
    // of 0 leaves the filter as it is, and any other is what comes out: in 2 with chosen 1 opens
    // on All files, switches to Text files and returns 1.
    const Case cases[] = {
        {0, 0, 1, {"notes.txt"}, 1}, {2, 0, 2, {"log.log", "notes.txt"}, 2},
        {2, 1, 2, {"notes.txt"}, 1}, {1, 2, 1, {"log.log", "notes.txt"}, 2},
        {9, 0, 1, {"notes.txt"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in " << c.in << " chosen " << c.chosen);
        shown.clear();
        ofn.nFilterIndex = c.in;
        // OK with no name keeps the dialog up, so the second answer sees the new listing.
        answers = {Type("", IDOK, c.chosen), Type("x.txt")};
        ASSERT_TRUE(GetOpenFileName(&ofn));
        EXPECT_EQ(shown.front().filterIndex, c.shownIndex);
        EXPECT_EQ(ofn.nFilterIndex, c.out);
        EXPECT_EQ(shown.back().files, c.files);
    }
}

TEST_F(FileDialogTest, DefaultExtensionIsAddedToANameWithoutOne)
{
    // README has to exist for its open case: an open keeps a typed name that already names a file,
    // while a save adds the extension even so.
    temp.write("README", "x");
    struct Case
    {
        const char* defExt;
        const char* typed;
        bool save;
        std::string name;
        bool hasExtension;
    };
    // A name gets the extension only if it has none, and a trailing dot counts as having one.
    // Neither a null nor an empty default adds anything.
    const Case cases[] = {
        {"txt", "a", true, "a.txt", true},         {"txt", "a.log", true, "a.log", true},
        {"txt", "README", false, "README", false}, {"txt", "README", true, "README.txt", true},
        {nullptr, "a", true, "a", false},          {"", "a", false, "a", false},
        {"txt", "a.", true, "a.", false},          {"dat", "sub/b", true, "sub/b.dat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ofn.lpstrDefExt = c.defExt;
        answers = {Type(c.typed)};
        ASSERT_TRUE(c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn));
        const std::string path = In(c.name);
        EXPECT_EQ(std::string(file), path);
        // nFileExtension has three outcomes: the index just after the dot, 0 when the name ends in
        // a dot, or the path's length, which is the index of the terminator, when the name has no
        // dot.
        if (c.hasExtension) {
            EXPECT_EQ(std::string(file + ofn.nFileExtension), fs::path(path).extension().string().substr(1));
        } else if (c.name.back() == '.') {
            EXPECT_EQ(ofn.nFileExtension, 0);
        } else {
            EXPECT_EQ(ofn.nFileExtension, path.size());
        }
    }
}

TEST_F(FileDialogTest, ReadOnlyBoxShowsItsInitialStateAndReportsItsFinalOne)
{
    struct Case
    {
        DWORD flags;
        std::optional<bool> tick;
        bool boxShown;
        bool checked;
        bool out;
    };
    // tick is what the user does to the box, and nullopt leaves it alone. With OFN_HIDEREADONLY
    // the box is not shown, yet a given OFN_READONLY still comes back set. In the fourth case the
    // flag goes in, the box is cleared and the flag comes out cleared.
    const Case cases[] = {
        {OFN_HIDEREADONLY | OFN_READONLY, std::nullopt, false, true, true},
        {OFN_HIDEREADONLY, std::nullopt, false, false, false},
        {0, true, true, false, true},
        {OFN_READONLY, false, true, true, false},
        {OFN_READONLY | OFN_EXPLORER, std::nullopt, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        shown.clear();
        ofn.Flags = c.flags;
        FileDialogAnswer a = Type("notes.txt");
        a.readOnly = c.tick;
        answers = {a};
        ASSERT_TRUE(GetOpenFileName(&ofn));
        EXPECT_EQ(shown.at(0).readOnlyShown, c.boxShown);
        EXPECT_EQ(shown.at(0).readOnlyChecked, c.checked);
        EXPECT_EQ((ofn.Flags & OFN_READONLY) != 0, c.out);
        EXPECT_EQ(ofn.Flags & ~OFN_READONLY, c.flags & ~OFN_READONLY);
    }
}

TEST_F(FileDialogTest, InitialNameMayNameTheFolderWithBackslashes)
{
    // The folder in the initial name wins over lpstrInitialDir, which still points at the
    // temporary folder.
    std::strcpy(file, "sub\\start.txt");
    answers = {Type("start.txt")};
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(shown.at(0).folder, In("sub"));
    EXPECT_EQ(shown.at(0).name, "start.txt");
    EXPECT_EQ(std::string(file), In("sub/start.txt"));

    // A missing initial folder falls back to the process's folder.
    std::string missing = In("missing");
    ofn.lpstrInitialDir = missing.c_str();
    std::memset(file, 0, sizeof file);
    shown.clear();
    answers = {};
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(shown.at(0).folder, fs::current_path().string());
}

TEST_F(FileDialogTest, TypedFoldersAreEnteredAndWildcardsRefilter)
{
    ofn.Flags = OFN_FILEMUSTEXIST;
    // Each answer leads to the next showing, so shown[n] is the result of the nth answer: sub
    // makes shown[1] list start.txt, .. makes shown[2] the first folder again, and *.log narrows
    // shown[3] without moving. The fourth answer moves and filters in one step.
    answers = {Type("sub"),      Type(".."),          Type("*.log"),
               Type("sub\\*.*"), Type("missing.txt"), Type("", IDCANCEL)};
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[1].folder, In("sub"));
    EXPECT_EQ(shown[1].files, std::vector<std::string>{"start.txt"});
    EXPECT_EQ(shown[1].name, "");
    EXPECT_EQ(shown[2].folder, temp.path());
    EXPECT_EQ(shown[3].files, std::vector<std::string>{"log.log"});
    EXPECT_EQ(shown[3].name, "*.log");
    EXPECT_EQ(shown[4].folder, In("sub"));
    EXPECT_EQ(shown[4].files, std::vector<std::string>{"start.txt"});
    // A missing file is refused with a box and the dialog stays.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(In("sub/missing.txt")), std::string::npos);
    EXPECT_NE(boxes[0].find("File not found."), std::string::npos);
}

TEST_F(FileDialogTest, CreatePromptAndPathChecksKeepTheDialogUp)
{
    struct Case
    {
        DWORD flags;
        const char* typed;
        std::vector<int> boxAnswers;
        size_t boxes;
        bool ok;
    };
    // Only one answer is queued, so a refusal brings the dialog back to an empty queue, which
    // cancels it and makes the call return false. With OFN_PATHMUSTEXIST the missing folder
    // nowhere is refused; with no flags the same name is accepted and nothing is asked.
    const Case cases[] = {
        {OFN_CREATEPROMPT, "new.txt", {IDYES}, 1, true},
        {OFN_CREATEPROMPT, "new.txt", {IDNO}, 1, false},
        {OFN_CREATEPROMPT, "notes.txt", {}, 0, true},
        {OFN_PATHMUSTEXIST, "nowhere/new.txt", {IDOK}, 1, false},
        {0, "nowhere/new.txt", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        ofn.Flags = c.flags;
        answers = {Type(c.typed)};
        boxAnswers.assign(c.boxAnswers.begin(), c.boxAnswers.end());
        EXPECT_EQ(GetOpenFileName(&ofn), c.ok);
        EXPECT_EQ(boxes.size(), c.boxes);
        if (c.ok) {
            EXPECT_EQ(std::string(file), In(c.typed));
        }
    }
}

TEST_F(FileDialogTest, ReadOnlyFileIsRefusedWhenAskedTo)
{
    temp.write("locked.txt", "x");
    chmod(In("locked.txt").c_str(), 0444);
    // OFN_OVERWRITEPROMPT is left out, so notes.txt, which exists, is accepted without a question
    // and the one box belongs to locked.txt.
    ofn.Flags = OFN_NOREADONLYRETURN;
    answers = {Type("locked.txt"), Type("notes.txt")};
    boxAnswers = {IDOK};
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(file), In("notes.txt"));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(FileDialogTest, TooSmallABufferFailsWithTheNeededSize)
{
    answers = {Type("notes.txt")};
    ofn.nMaxFile = 8;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // On this failure the start of the buffer holds the needed size, terminator included, as a
    // WORD instead of text. memcpy reads it without assuming that the char array is aligned for a
    // WORD.
    WORD needed = 0;
    std::memcpy(&needed, file, sizeof needed);
    EXPECT_EQ(needed, In("notes.txt").size() + 1);

    // Exactly large enough succeeds, and the next call clears the error.
    ofn.nMaxFile = DWORD(In("notes.txt").size() + 1);
    std::memset(file, 0, sizeof file);
    answers = {Type("notes.txt")};
    EXPECT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, WrongStructureSizeFailsWithoutADialog)
{
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    EXPECT_TRUE(shown.empty());
}

// The rest of the tests leave the dialog to the user: the script only injects input, which the
// dialog's own loop then handles.
void DoubleClickItem(HWND list, int index)
{
    RECT r{};
    // The rectangle comes back in client coordinates, and the clicks need a screen point, hence
    // the conversion below. Two clicks at one point, with no time moved on between them, make the
    // double click.
    ASSERT_NE(SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)), LB_ERR);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    Click(p);
    Click(p);
}

TEST_F(FileDialogTest, DoubleClicksEnterAFolderAndChooseAFile)
{
    // The folder list holds the folder's parents from the root down, then its subfolders; the
    // first double click is `up` lines above the first subfolder (1: the folder itself).
    struct Case
    {
        const char* initialName;
        int up;
        std::string chosen;
    };
    // The length of FolderChain is the line of the first subfolder. In the first case up is 0, so
    // the line is that of sub, and start.txt is chosen there. In the second the dialog opens in
    // sub, the last line of the chain, and length - 2 is its parent, where notes.txt is the first
    // file.
    const Case cases[] = {
        {"", 0, "sub/start.txt"},
        {"sub\\", 2, "notes.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialName);
        std::strcpy(file, c.initialName);
        shown.clear();
        SetFileDialogScript([this, &c](const FileDialogShown& s) {
            shown.push_back(s);
            int line = int(filedialog::FolderChain(s.folder).size()) - c.up;
            DoubleClickItem(GetDlgItem(s.dialog, kFolderList), line);
            // This point is worked out before the queued clicks change the folder, so both the
            // folder shown first and the one entered need a file on the first line.
            DoubleClickItem(GetDlgItem(s.dialog, kFileList), 0);
            // Button 0 presses nothing, so the dialog stays up and its loop takes the queued
            // input.
            return Type("", 0);
        });
        ASSERT_TRUE(GetOpenFileName(&ofn));
        EXPECT_EQ(std::string(file), In(c.chosen));
        EXPECT_EQ(shown.size(), 1u);
    }
}

TEST_F(FileDialogTest, EnterInTheNameAndArrowsInTheTypeListWork)
{
    SetFileDialogScript([](const FileDialogShown& s) {
        SetDlgItemText(s.dialog, kFileNameEdit, "log.log");
        // The focus must be on the type list for Down to reach it. Down moves from Text files to
        // All files, filter 2, and Enter then accepts the name set above although the name edit
        // does not have the focus.
        SetFocus(GetDlgItem(s.dialog, kFileTypeCombo));
        Key(VK_DOWN);
        Key(VK_RETURN);
        return Type("", 0);
    });
    ofn.Flags = OFN_FILEMUSTEXIST;
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(std::string(file), In("log.log"));
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

} // namespace
} // namespace win::test

// The picture chooser run as a member would, through the dialog script, over folders of small
// GIF and BMP pictures the tests write: which pictures the grid shows, in what order, and which
// files it opens; what a click, a double click, OK and Cancel answer; the delete question; the
// missing folders; the shortened folder text; and browse mode as the screen shows it.

#include "client/community/gallery/CAvatarGalleryDlg.h"
#include "client/community/gallery/GalleryPaths.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/MessageBox.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/wm/Presenter.h"
#include "platform/user/wm/WinUserWm.h"
#include "testing/support/MessageThreads.h"
#include "testing/support/TempFolder.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/present/ReferencePicture.h"
#include "tools/roomassets/AssetPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using roomassets::AssetPicture;

struct PictureFile
{
    const char* name;
    int width;
    int height;
    size_t bytes = 0; // padded to this size when given
};

// A picture of the size in the format its name ends with, written by the asset tool's own
// writers: a coloured block on white, so that a cell shows where it stands.
std::vector<uint8_t> PictureBytes(const PictureFile& file, int shade)
{
    AssetPicture picture(file.width, file.height, roomassets::SamplePalette({255, 255, 255}));
    picture.FillRect(2, 2, file.width - 2, file.height - 2,
                     uint8_t(roomassets::colour::kFirstFace + shade % 10));
    picture.FillRect(0, 0, file.width, 1, roomassets::colour::kInk);
    const std::string name = LowerName(file.name);
    std::vector<uint8_t> bytes =
        name.ends_with(".bmp") ? roomassets::BmpFile(picture) : roomassets::GifFile(picture);
    if (file.bytes > bytes.size())
        bytes.resize(file.bytes, 0);
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The picture library's reading, with the names of the files it read.
class CountingFiles : public IPictureFiles
{
public:
    std::optional<std::vector<win::BYTE>> Read(const std::string& path) override
    {
        read.push_back(std::filesystem::path(path).filename().string());
        return library.Read(path);
    }

    LibraryPictureFiles library;
    std::vector<std::string> read;
};

struct Box
{
    unsigned prefixId, formatId, formatId2;
    std::string arg;
};

// The application's boxes as a table of them.
class TableOfBoxes : public RecordingMessageBoxes
{
public:
    explicit TableOfBoxes(std::vector<::Box>& table) : m_table(table) {}

private:
    void Took(const RecordingMessageBoxes::Box& box) override
    {
        m_table.push_back({box.ids.prefixId, box.ids.formatId, box.ids.formatId2, box.args.at(0)});
    }

    std::vector<::Box>& m_table;
};

class GalleryDlgTest : public community_test::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (const char* old = std::getenv("HOME"))
            oldHome = old;
        ::setenv("HOME", user.path().c_str(), 1);
        dialog.Grid().UsePictureFiles(&files);
    }
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        win::SetMessageBoxScript(nullptr);
        if (oldHome)
            ::setenv("HOME", oldHome->c_str(), 1);
        else
            ::unsetenv("HOME");
        ScreenTest::TearDown();
    }

    static void Write(const std::string& folder, const std::vector<PictureFile>& pictures)
    {
        std::filesystem::create_directories(folder);
        int shade = 0;
        for (const PictureFile& p : pictures)
            WriteFile(folder + "/" + p.name, PictureBytes(p, shade++));
    }

    static AvatarGalleryRequest Request(const std::string& folder, bool browse, int cellWidth = 48,
                                        int cellHeight = 64, bool exact = false)
    {
        AvatarGalleryRequest request;
        request.title = "Avatar Library";
        request.folder = folder;
        request.browse = browse;
        request.cellWidth = cellWidth;
        request.cellHeight = cellHeight;
        request.exactSize = exact;
        return request;
    }

    // Runs the chooser with the action done on it once it is up and filled; DoModal's answer.
    win::INT_PTR Run(const AvatarGalleryRequest& request,
                     const std::function<void(const win::DialogShown&)>& act)
    {
        win::SetDialogScript([&](const win::DialogShown& shown) {
            win::test::PumpPending();
            if (act)
                act(shown);
            win::test::PumpPending();
            if (win::IsWindowVisible(shown.dialog))
                shown.end(-3); // the action left it open
        });
        const win::INT_PTR result = dialog.DoModal(request);
        win::SetDialogScript(nullptr);
        return result;
    }

    // The names the grid shows, in its order.
    std::vector<std::string> ShownNames()
    {
        std::vector<std::string> names;
        const win::HWND grid = dialog.Grid().m_hWnd;
        const auto count = int(win::SendMessage(grid, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            names.push_back(reinterpret_cast<const GalleryPicture*>(
                                win::SendMessage(grid, win::LB_GETITEMDATA, win::WPARAM(i), 0))
                                ->shownName);
        return names;
    }

    // The middle of a cell of the grid on the screen.
    win::POINT CellOnScreen(int index)
    {
        win::RECT cell{};
        win::SendMessage(dialog.Grid().m_hWnd, win::LB_GETITEMRECT, win::WPARAM(index),
                         reinterpret_cast<win::LPARAM>(&cell));
        win::POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        win::ClientToScreen(dialog.Grid().m_hWnd, &p);
        return p;
    }

    std::string Folder(const std::string& name) const { return pictureFolder.path(name); }

    std::optional<std::string> oldHome;
    win::test::TempHome home;
    win::test::TempFolder user{"zxuser"};
    win::test::TempFolder pictureFolder{"zxpictures"};
    win::fwtest::ResourceScope resources{
        win::fwtest::CompileModule("include \"" ZX_SOURCE_DIR "/resources/Gallery.zxr\"\n")};
    CountingFiles files;
    std::vector<Box> boxes;
    TableOfBoxes shownBoxes{boxes};
    CAvatarGalleryDlg dialog{shownBoxes};
};

// Which pictures a fill keeps, in what order, and which files it opens: only stock names in
// library mode, pictures that fit the cell (or match it exactly), never a file too large in
// bytes, names shown in small letters and standing in descending order.
TEST_F(GalleryDlgTest, TheGridShowsTheKeptPicturesInDescendingOrder)
{
    struct Case
    {
        const char* what;
        std::vector<PictureFile> pictures;
        bool browse;
        bool exact;
        std::vector<std::string> shown;
        const char* chosen; // the first picture: its real name
        std::vector<std::string> neverOpened;
    };
    const Case cases[] = {
        {"library mode keeps stock names only, whatever their case",
         {{"mana.gif", 40, 60}, {"manb.gif", 40, 60}, {"photo.gif", 40, 60}, {"TomA.GIF", 40, 60}},
         false,
         false,
         {"toma.gif", "mana.gif"},
         "TomA.GIF",
         {"manb.gif", "photo.gif"}},
        {"browse mode: smaller fits, one pixel wider does not, too many bytes is never opened",
         {{"small.gif", 40, 60},
          {"wide.gif", 49, 64},
          {"full.bmp", 48, 64, 15360},
          {"heavy.bmp", 48, 64, 15361}},
         true,
         false,
         {"small.gif", "full.bmp"},
         "small.gif",
         {"heavy.bmp"}},
        {"exact size keeps only the cell's size",
         {{"exact.gif", 48, 64}, {"small.gif", 40, 60}, {"tall.bmp", 48, 63}},
         true,
         true,
         {"exact.gif"},
         "exact.gif",
         {}},
        {"GIF and BMP names sort together, without regard to case",
         {{"b.gif", 20, 20}, {"A.bmp", 20, 20}, {"c.gif", 20, 20}},
         true,
         false,
         {"c.gif", "b.gif", "a.bmp"},
         "c.gif",
         {}},
        {"other files are no pictures",
         {{"notes.txt", 20, 20}, {"d.gif", 20, 20}},
         true,
         false,
         {"d.gif"},
         "d.gif",
         {"notes.txt"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = Folder("case" + std::to_string(n++));
        Write(folder, c.pictures);
        files.read.clear();
        std::vector<std::string> shown;
        std::string nameBox;
        const win::INT_PTR result =
            Run(Request(folder, c.browse, 48, 64, c.exact), [&](const win::DialogShown& s) {
                shown = ShownNames();
                nameBox = win::CWnd::FromHandle(win::GetDlgItem(s.dialog, CAvatarGalleryDlg::kChosenName))
                              ->GetWindowText();
                s.click(win::IDOK);
            });
        EXPECT_EQ(result, win::IDOK);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(nameBox, LowerName(c.chosen));
        EXPECT_EQ(dialog.GetChosenPath(), folder + "/" + c.chosen);
        for (const std::string& name : c.neverOpened)
            EXPECT_EQ(std::count(files.read.begin(), files.read.end(), name), 0) << name;
        // A kept picture is read once, for its size and its picture.
        EXPECT_EQ(std::count(files.read.begin(), files.read.end(), c.chosen), 1);
    }
}

// What the chooser answers after the member's choice: the picture clicked, the one double
// clicked, the first one with OK alone, nothing chosen in an empty folder.
TEST_F(GalleryDlgTest, TheChosenPathFollowsTheMembersChoice)
{
    const std::string folder = Folder("people");
    Write(folder, {{"Ann.gif", 40, 60}, {"bob.bmp", 40, 60}, {"cid.gif", 40, 60}});
    const std::string empty = Folder("empty");
    std::filesystem::create_directories(empty);
    struct Case
    {
        const char* what;
        std::string folder;
        std::function<void(const win::DialogShown&)> act;
        win::INT_PTR result;
        std::string path;
        std::string chosenFolder;
    };
    const auto clickCell = [this](int index) {
        win::test::Click(CellOnScreen(index));
        win::test::Pump();
    };
    const Case cases[] = {
        {"OK alone takes the first picture", folder, [](const win::DialogShown& s) { s.click(win::IDOK); },
         win::IDOK, folder + "/cid.gif", folder},
        {"a click, then OK", folder,
         [&](const win::DialogShown& s) {
             clickCell(2);
             s.click(win::IDOK);
         },
         win::IDOK, folder + "/Ann.gif", folder},
        {"a double click ends the dialog", folder,
         [&](const win::DialogShown&) {
             clickCell(1);
             clickCell(1);
         },
         win::IDOK, folder + "/bob.bmp", folder},
        {"Cancel", folder, [](const win::DialogShown& s) { s.click(win::IDCANCEL); }, win::IDCANCEL,
         folder + "/cid.gif", folder},
        {"an empty folder: OK chooses nothing", empty, [](const win::DialogShown& s) { s.click(win::IDOK); },
         win::IDCANCEL, empty + "/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(Request(c.folder, true), c.act), c.result);
        EXPECT_EQ(dialog.GetChosenPath(), c.path);
        EXPECT_EQ(dialog.GetChosenFolder(), c.chosenFolder);
    }
}

// A stock folder that is missing gives box 469 with the folder and no dialog; a missing browse
// folder falls back to the suite's gallery, then to the user's home; an empty one is the suite's
// home; folder texts take the path rule.
TEST_F(GalleryDlgTest, MissingFoldersFallBack)
{
    const std::string missing = Folder("nowhere");
    EXPECT_EQ(Run(Request(missing, false), nullptr), win::IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prefixId, 199u);
    EXPECT_EQ(boxes[0].formatId, 469u);
    EXPECT_EQ(boxes[0].formatId2, 199u);
    EXPECT_EQ(boxes[0].arg, missing);

    struct Case
    {
        const char* what;
        std::string folder;
        bool suiteGallery; // the suite's home has Exts/Gallery
        std::string shown;
    };
    const std::string suiteGallery = home.path() + "/Exts/Gallery";
    const Case cases[] = {
        {"to the suite's gallery", missing, true, suiteGallery},
        {"to the user's home without one", missing, false, user.path()},
        {"empty is the suite's home", "  ", false, home.path()},
        {"settings' backslashes, relative to the suite's home", " Exts\\Gallery\\ ", true, suiteGallery},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(suiteGallery);
        if (c.suiteGallery)
            std::filesystem::create_directories(suiteGallery);
        std::string current;
        Run(Request(c.folder, true), [&](const win::DialogShown&) { current = dialog.CurrentFolder(); });
        EXPECT_EQ(current, c.shown);
    }
}

// Ctrl and the right button ask before deleting the chosen picture with its full path; only Yes
// deletes it (by its real name), and the grid is filled again even when the delete fails.
TEST_F(GalleryDlgTest, CtrlRightClickDeletesOnlyOnYes)
{
    struct Case
    {
        const char* what;
        bool ctrl;
        int answer;
        bool goneFirst; // the file is gone before the answer, so the delete fails
        bool asked;
        std::vector<std::string> shownAfter;
        bool fileStays;
    };
    const Case cases[] = {
        {"Yes deletes", true, win::IDYES, false, true, {"ann.gif"}, false},
        {"No keeps", true, win::IDNO, false, true, {"zed.gif", "ann.gif"}, true},
        {"a plain right click asks nothing", false, win::IDYES, false, false, {"zed.gif", "ann.gif"}, true},
        {"a failed delete still fills again", true, win::IDYES, true, true, {"ann.gif"}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = Folder("del" + std::to_string(n++));
        Write(folder, {{"ann.gif", 40, 60}, {"Zed.GIF", 40, 60}});
        const std::string chosen = folder + "/Zed.GIF";
        std::vector<win::MessageBoxShown> asked;
        win::SetMessageBoxScript([&](const win::MessageBoxShown& box) {
            asked.push_back(box);
            if (c.goneFirst)
                std::filesystem::remove(chosen);
            return c.answer;
        });
        std::vector<std::string> shownAfter;
        Run(Request(folder, true), [&](const win::DialogShown&) {
            if (c.ctrl)
                win::wm::InjectKey(win::VK_CONTROL, true);
            win::test::Pump();
            win::test::Click(CellOnScreen(1), win::wm::MouseButton::Right);
            win::test::Pump();
            if (c.ctrl)
                win::wm::InjectKey(win::VK_CONTROL, false);
            win::test::Pump();
            win::test::PumpPending();
            shownAfter = ShownNames();
        });
        win::SetMessageBoxScript(nullptr);
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(asked[0].caption, "Delete Avatar?");
            EXPECT_EQ(asked[0].text, "You are about to delete the following avatar:\n\n" + chosen +
                                         "\n\nAre you sure you want to do this?");
            EXPECT_EQ(asked[0].buttons, (std::vector<int>{win::IDYES, win::IDNO}));
        }
        EXPECT_EQ(shownAfter, c.shownAfter);
        EXPECT_EQ(std::filesystem::exists(chosen), c.fileStays);
    }

    // With nothing chosen there is nothing to delete: no question, and the folder itself stays.
    const std::string empty = Folder("nothing");
    std::filesystem::create_directories(empty);
    int questions = 0;
    win::SetMessageBoxScript([&](const win::MessageBoxShown&) {
        ++questions;
        return win::IDYES;
    });
    Run(Request(empty, true), [&](const win::DialogShown&) {
        win::wm::InjectKey(win::VK_CONTROL, true);
        win::test::Pump();
        win::POINT corner{4, 4};
        win::ClientToScreen(dialog.Grid().m_hWnd, &corner);
        win::test::Click(corner, win::wm::MouseButton::Right);
        win::test::Pump();
        win::wm::InjectKey(win::VK_CONTROL, false);
        win::test::Pump();
    });
    win::SetMessageBoxScript(nullptr);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(std::filesystem::is_directory(empty));
}

// Choosing a folder in the tree shows it opened and fills the grid from it once the posted fill
// runs; until then the dialog is busy: its controls are disabled and the tree takes no other
// choice. Choosing a root in the root box shows that root alone with its subfolders.
TEST_F(GalleryDlgTest, ChoosingAFolderOrARootMovesTheTreeAndTheGrid)
{
    const std::string top = Folder("top");
    Write(top, {{"t1.gif", 40, 60}});
    Write(top + "/sub", {{"s1.gif", 40, 60}, {"S2.bmp", 40, 60}});
    std::filesystem::create_directories(top + "/other");
    std::filesystem::create_directories(user.path() + "/mine");

    const auto text = [this](int id) {
        return win::CWnd::FromHandle(win::GetDlgItem(dialog.m_hWnd, id))->GetWindowText();
    };
    const auto item = [this](const std::string& path) -> CIconListItem* {
        for (CIconListItem* row : dialog.Tree().GetRows())
            if (CFolderList::PathOf(row) == path)
                return row;
        return nullptr;
    };
    std::vector<std::string> rowsAfterRoot;
    const win::INT_PTR result = Run(Request(top, true), [&](const win::DialogShown& s) {
        ASSERT_NE(item(top + "/sub"), nullptr);
        dialog.Tree().OnClick(item(top + "/sub"), 0, 0);
        // Busy until the posted fill: a second choice is not taken.
        EXPECT_TRUE(dialog.IsBusy());
        EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(s.dialog, win::IDOK)));
        EXPECT_FALSE(dialog.Tree().list.IsWindowEnabled());
        EXPECT_EQ(text(CAvatarGalleryDlg::kChosenName), "");
        EXPECT_TRUE(text(CAvatarGalleryDlg::kCurrentFolder).ends_with("/sub"));
        ASSERT_NE(item(top + "/sub"), nullptr);
        dialog.Tree().OnClick(item(top), 0, 0);
        EXPECT_EQ(dialog.CurrentFolder(), top + "/sub");
        win::test::PumpPending();
        EXPECT_FALSE(dialog.IsBusy());
        EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(s.dialog, win::IDOK)));
        EXPECT_EQ(ShownNames(), (std::vector<std::string>{"s2.bmp", "s1.gif"}));
        EXPECT_EQ(text(CAvatarGalleryDlg::kChosenName), "s2.bmp");

        // The user's home as the root: it alone with its subfolder.
        const win::HWND drives = dialog.Drives().m_hWnd;
        const auto index = win::SendMessage(drives, win::CB_FINDSTRINGEXACT, win::WPARAM(-1),
                                            reinterpret_cast<win::LPARAM>(user.path().c_str()));
        win::SendMessage(drives, win::CB_SETCURSEL, win::WPARAM(index), 0);
        win::SendMessage(s.dialog, win::WM_COMMAND,
                         win::MAKEWPARAM(CAvatarGalleryDlg::kDrives, win::CBN_SELCHANGE),
                         reinterpret_cast<win::LPARAM>(drives));
        for (const CIconListItem* row : dialog.Tree().GetRows())
            rowsAfterRoot.push_back(CFolderList::PathOf(row));
        s.click(win::IDOK);
    });
    EXPECT_EQ(result, win::IDOK);
    EXPECT_EQ(dialog.GetChosenPath(), top + "/sub/S2.bmp");
    EXPECT_EQ(dialog.GetChosenFolder(), top + "/sub");
    EXPECT_EQ(rowsAfterRoot, (std::vector<std::string>{user.path(), user.path() + "/mine"}));
}

// The folder text is cut from the left a folder at a time until it fits: "/", "..." and the
// rest from a "/" on; each cut is offered to the measure in turn.
TEST(GalleryPathsTest, ShorteningKeepsTheHeadAndTheLastFolders)
{
    std::vector<std::string> offered;
    ShortenPath("/u/ann/pics/x", [&](const std::string& text) {
        offered.push_back(text);
        return false;
    });
    EXPECT_EQ(offered,
              (std::vector<std::string>{"/u/ann/pics/x", "/.../ann/pics/x", "/.../pics/x", "/.../x"}));

    struct Case
    {
        std::string path;
        size_t fits; // characters that fit
        std::string shown;
    };
    const Case cases[] = {
        {"/home/ann/pictures/x", 20, "/home/ann/pictures/x"},
        {"/home/ann/pictures/x", 19, "/.../ann/pictures/x"},
        {"/home/ann/pictures/x", 18, "/.../pictures/x"},
        {"/home/ann/pictures/x", 14, "/.../x"},
        {"/home/ann/pictures/x", 2, "/.../x"},
        {"/x", 1, "/x"},
        {"/", 0, "/"},
    };
    for (const Case& c : cases) {
        const std::string shown =
            ShortenPath(c.path, [&](const std::string& text) { return text.size() <= c.fits; });
        EXPECT_EQ(shown, c.shown) << c.path << " in " << c.fits;
    }
}

// The folder text of the dialog shows a deep folder shortened to its control, the folder's own
// name kept at its end.
TEST_F(GalleryDlgTest, TheCurrentFolderTextIsShortenedToItsControl)
{
    const std::string deep = Folder("a-rather-long-folder-name/and-another-one/pictures-of-people");
    std::filesystem::create_directories(deep);
    std::string text;
    Run(Request(deep, true), [&](const win::DialogShown& s) {
        text = win::CWnd::FromHandle(win::GetDlgItem(s.dialog, CAvatarGalleryDlg::kCurrentFolder))
                   ->GetWindowText();
    });
    EXPECT_EQ(text.rfind("/...", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("/pictures-of-people")) << text;
}

// A long root in the root box is shortened to the box: the field's right end shows the box's
// background, not lettering cut at its edge.
TEST_F(GalleryDlgTest, ALongRootIsShortenedToTheRootBox)
{
    const std::string home = user.path() + "/a-home-folder-with-a-rather-long-name";
    std::filesystem::create_directories(home + "/pictures");
    ::setenv("HOME", home.c_str(), 1);
    std::string root;
    std::vector<int> lettered; // columns of the field that are not background
    int fieldRight = 0;
    Run(Request(home + "/pictures", true), [&](const win::DialogShown&) {
        win::test::Pump();
        root = dialog.Drives().Selected();
        const win::HWND box = dialog.Drives().m_hWnd;
        win::RECT client{};
        win::GetClientRect(box, &client);
        // The closed box's field: inside the edge, left of the drop button.
        fieldRight = int(client.right) - 3 - win::GetSystemMetrics(win::SM_CXVSCROLL);
        win::HDC dc = win::GetDC(box);
        const win::COLORREF background = win::GetPixel(dc, 3, 3);
        for (int x = 3; x < fieldRight; ++x)
            for (int y = 4; y < client.bottom - 4; ++y)
                if (win::GetPixel(dc, x, y) != background) {
                    lettered.push_back(x);
                    break;
                }
        win::ReleaseDC(box, dc);
    });
    EXPECT_EQ(root, home);
    ASSERT_FALSE(lettered.empty());
    EXPECT_LT(lettered.back(), fieldRight - 3) << "lettering runs into the field's edge";
}

// Browse mode as the screen shows it: a grid of two rows with the first picture chosen, the root
// box on "/", and the folder tree from "/" down to the folder with its subfolders, the current
// one opened.
TEST_F(GalleryDlgTest, BrowseModeAsTheScreenShowsIt)
{
    // A fixed folder, so that the tree and the folder text are the same on every run.
    const std::string folder = "/tmp/zx-gallery-reference";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/friends");
    std::filesystem::create_directories(folder + "/places");
    Write(folder, {{"ann.gif", 40, 60},
                   {"bob.bmp", 48, 64},
                   {"cid.gif", 30, 40},
                   {"dee.bmp", 44, 50},
                   {"eve.gif", 48, 60}});
    std::string shot;
    std::vector<std::string> treeRows;
    std::string root;
    Run(Request(folder, true), [&](const win::DialogShown& s) {
        win::test::Pump();
        root = dialog.Drives().Selected();
        for (const CIconListItem* item : dialog.Tree().GetRows())
            treeRows.push_back(CFolderList::PathOf(item));
        win::RECT window{};
        win::GetWindowRect(s.dialog, &window);
        shot = (std::filesystem::temp_directory_path() / "zx-avatar-gallery.png").string();
        ASSERT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));
    });
    std::filesystem::remove_all(folder);
    EXPECT_EQ(root, "/");
    EXPECT_EQ(treeRows,
              (std::vector<std::string>{"/", "/tmp", folder, folder + "/friends", folder + "/places"}));
    const std::string reference = std::string(ZX_TEST_DATA_DIR) + "/reference/avatar-gallery.png";
    if (!win::test::UpdateReference(shot, reference, true)) {
        EXPECT_TRUE(win::test::SamePicture(reference, shot));
    }
}

} // namespace

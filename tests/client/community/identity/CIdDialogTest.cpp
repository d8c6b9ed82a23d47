// The identity sheet over the real application while not connected: the byte limits of the
// boxes, what "Change..." asks of the picture chooser and takes from it, what OK stores and
// Cancel leaves, the avatar service's panel, and the sheet as the screen shows it.

#include "client/community/identity/CIdDialog.h"
#include "platform/present/HeadlessPresenter.h"
#include "tests/client/community/identity/IdentitySheetKit.h"
#include "tests/client/core/CoreTestKit.h"
#include "tests/platform/present/ReferencePicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace identitytest;

class IdSheetTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        win::wm::SetScreenSize(800, 600);
        CAppSettings& s = Settings();
        s.nickname = "Rolf";
        s.Name = "Rolf Stone";
        s.Address = "Harbour";
        s.Email = "rolf@example.org";
        s.Gender = "m";
        s.Pictures = folder.path() + "/stock/";
        s.PersonPict = folder.path() + "/mine/";
        s.PictureNormal = folder.path() + "/old.gif";
        s.PictureHappy = folder.path() + "/oldb.gif";
        s.SelFace = 2;
        std::filesystem::create_directories(s.Pictures);
        std::filesystem::create_directories(s.PersonPict);
    }

    CAppSettings& Settings() { return app->GetSettings(); }

    ScriptedGallery gallery;
    NoticeLog notices;
};

// Each box keeps its byte limit as it is typed into: a character past it goes, a multibyte one
// that would cross it goes whole, and the caret stands at the end of what is kept.
TEST_F(IdSheetTest, BoxesKeepTheirByteLimits)
{
    const std::string e = "\xc3\xa9"; // two bytes
    struct Case
    {
        int page, box;
        std::string before, typed, kept;
    };
    const Case cases[] = {
        {0, CBasicInfo::kLocation, std::string(30, 'l'), "x", std::string(30, 'l')},
        {0, CBasicInfo::kLocation, std::string(29, 'l'), e, std::string(29, 'l')},
        {0, CBasicInfo::kLocation, std::string(28, 'l'), e, std::string(28, 'l') + e},
        {0, CBasicInfo::kName, std::string(30, 'n'), "x", std::string(30, 'n')},
        {0, CBasicInfo::kEmail, std::string(30, 'm'), "x", std::string(30, 'm')},
        {1, CAboutMe::kGender, std::string(20, 'g'), "x", std::string(20, 'g')},
        {1, CAboutMe::kHobbies, std::string(100, 'h'), "x", std::string(100, 'h')},
        {1, CAboutMe::kOccupation, std::string(59, 'o'), e, std::string(59, 'o')},
        {1, CAboutMe::kQuote, std::string(200, 'q'), "x", std::string(200, 'q')},
    };
    CIdDialog sheet(*app, notices, gallery);
    RunSheet(sheet, [&](CIdDialog& s) {
        for (const Case& c : cases) {
            win::CWnd& page = c.page == 0 ? static_cast<win::CWnd&>(s.BasicInfo()) : s.AboutMe();
            win::CWnd* box = page.GetDlgItem(c.box);
            ASSERT_NE(box, nullptr);
            box->SetWindowText(c.before.c_str());
            const int end = int(c.before.size());
            box->SendMessage(win::EM_SETSEL, win::WPARAM(end), win::LPARAM(end));
            box->SendMessage(win::EM_REPLACESEL, TRUE, reinterpret_cast<win::LPARAM>(c.typed.c_str()));
            win::test::Pump();
            EXPECT_EQ(box->GetWindowText(), c.kept) << c.box << " after " << c.before.size();
            win::DWORD start = 0, stop = 0;
            box->SendMessage(win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start), reinterpret_cast<win::LPARAM>(&stop));
            EXPECT_EQ(start, c.kept.size()) << c.box;
            EXPECT_EQ(stop, c.kept.size()) << c.box;
        }
        Click(s, win::IDCANCEL);
    });
}

// "Change..." runs the chooser on the library the radio buttons name, with its title, mode and
// cells: the large cells only for the personal library while "BigHeadGallery" is 1.
TEST_F(IdSheetTest, ChangeAsksTheChooserForTheChosenLibrary)
{
    struct Case
    {
        bool personal;
        int bigHeads;
        std::string title;
        bool browse;
        int cell[2];
    };
    const Case cases[] = {
        {false, 0, "Stock Avatar Gallery", false, {48, 64}},
        {false, 1, "Stock Avatar Gallery", false, {48, 64}},
        {true, 0, "Personal Avatar Library", true, {48, 64}},
        {true, 1, "Personal Avatar Library", true, {150, 150}},
    };
    for (const Case& c : cases) {
        Settings().BigHeadGallery = c.bigHeads;
        gallery.requests.clear();
        CIdDialog sheet(*app, notices, gallery);
        RunSheet(sheet, [&](CIdDialog& s) {
            if (c.personal)
                Click(s.Panel(), CAvatarPanel::kPersonal);
            Click(s.Panel(), CAvatarPanel::kChange);
            Click(s, win::IDCANCEL);
        });
        ASSERT_EQ(gallery.requests.size(), 1u);
        const AvatarGalleryRequest& r = gallery.requests[0];
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.folder, c.personal ? Settings().PersonPict : Settings().Pictures);
        EXPECT_EQ(r.browse, c.browse);
        EXPECT_EQ(r.cellWidth, c.cell[0]) << c.personal << c.bigHeads;
        EXPECT_EQ(r.cellHeight, c.cell[1]) << c.personal << c.bigHeads;
        EXPECT_FALSE(r.exactSize);
        EXPECT_EQ(r.parent, nullptr);
    }
}

// Offline, OK stores every page's values and the chosen stock picture with the moods found
// beside it (the missing angry one stays empty), chooses the normal face, and writes the
// identity values that a later load reads back; nothing goes anywhere else.
TEST_F(IdSheetTest, OfflineOkOnlyStores)
{
    const std::string stock = Settings().Pictures;
    for (const char* file : {"mana.gif", "manb.gif", "mand.gif"})
        WriteFace(stock + file, {200, 40, 40});
    gallery.chosenPath = stock + "mana.gif";
    CIdDialog sheet(*app, notices, gallery);
    const win::INT_PTR result = RunSheet(sheet, [&](CIdDialog& s) {
        SetText(s.BasicInfo(), CBasicInfo::kName, "Rolf Rock");
        SetText(s.BasicInfo(), CBasicInfo::kLocation, "Dock 9");
        SetText(s.AboutMe(), CAboutMe::kHobbies, "kites");
        SetText(s.AboutMe(), CAboutMe::kQuote, "hi there");
        Click(s.Panel(), CAvatarPanel::kChange);
        PressOk(s);
    });
    EXPECT_EQ(result, win::IDOK);
    EXPECT_EQ(fakes.Take(), "");
    EXPECT_TRUE(notices.log.empty());

    // What a later load of the identity reads back.
    CAppSettings& s = Settings();
    s.Name = s.Address = s.Email = s.Hobbies = s.PersQuote = s.Gender = "";
    s.PictureNormal = s.PictureHappy = s.PictureAngry = s.PictureSad = "";
    s.SelFace = 0;
    s.LoadIdentitySettings();
    EXPECT_EQ(s.Name, "Rolf Rock");
    EXPECT_EQ(s.Address, "Dock 9");
    EXPECT_EQ(s.Email, "rolf@example.org");
    EXPECT_EQ(s.Gender, "m");
    EXPECT_EQ(s.Hobbies, "kites");
    EXPECT_EQ(s.PersQuote, "hi there");
    EXPECT_EQ(s.PictureNormal, stock + "mana.gif");
    EXPECT_EQ(s.PictureHappy, stock + "manb.gif");
    EXPECT_EQ(s.PictureAngry, "");
    EXPECT_EQ(s.PictureSad, stock + "mand.gif");
    EXPECT_EQ(s.SelFace, 1);
}

// A personal picture comes without moods and moves the personal library to the chooser's
// folder; Cancel afterwards stores none of it.
TEST_F(IdSheetTest, PersonalPictureAndCancel)
{
    const std::string mine = Settings().PersonPict + "trip/";
    std::filesystem::create_directories(mine);
    WriteFace(mine + "mea.gif", {40, 40, 200});
    WriteFace(mine + "meb.gif", {40, 40, 200});
    gallery.chosenPath = mine + "mea.gif";
    gallery.chosenFolder = mine;
    const CAppSettings before = Settings();
    for (bool ok : {false, true}) {
        CIdDialog sheet(*app, notices, gallery);
        RunSheet(sheet, [&](CIdDialog& s) {
            Click(s.Panel(), CAvatarPanel::kPersonal);
            Click(s.Panel(), CAvatarPanel::kChange);
            SetText(s.BasicInfo(), CBasicInfo::kLocation, "Dock 9");
            Click(s, ok ? win::ID_APPLY_NOW : win::IDCANCEL);
        });
        const CAppSettings& s = Settings();
        EXPECT_EQ(s.Address, ok ? "Dock 9" : before.Address);
        EXPECT_EQ(s.PictureNormal, ok ? mine + "mea.gif" : before.PictureNormal);
        EXPECT_EQ(s.PictureHappy, ok ? "" : before.PictureHappy);
        EXPECT_EQ(s.PersonPict, ok ? mine : before.PersonPict);
        EXPECT_EQ(s.SelFace, ok ? 1 : before.SelFace);
    }
}

// The panel shows the chosen face file, and bitmap 481 for one that cannot be read.
TEST_F(IdSheetTest, PanelShowsTheFaceFile)
{
    WriteFace(Settings().PictureNormal, {10, 200, 30});
    for (bool readable : {true, false}) {
        if (!readable)
            std::filesystem::remove(Settings().PictureNormal);
        CIdDialog sheet(*app, notices, gallery);
        win::COLORREF seen = 0;
        RunSheet(sheet, [&](CIdDialog& s) {
            seen = FacePixel(s);
            Click(s, win::IDCANCEL);
        });
        if (readable)
            EXPECT_EQ(seen, win::RGB(10, 200, 30));
        else
            EXPECT_NE(seen, win::RGB(10, 200, 30));
    }
}

// The sheet with its panel as the screen shows it, beside the pages.
TEST_F(IdSheetTest, SheetAsTheScreenShowsIt)
{
    Settings().PictureNormal = "/tmp/zx-identity-face.gif";
    WriteFace(Settings().PictureNormal, {230, 180, 40});
    std::string shot = (std::filesystem::temp_directory_path() / "zx-identity-sheet.png").string();
    CIdDialog sheet(*app, notices, gallery);
    RunSheet(sheet, [&](CIdDialog& s) {
        win::RECT window{};
        win::GetWindowRect(s.m_hWnd, &window);
        ASSERT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(shot, &window));
        Click(s, win::IDCANCEL);
    });
    std::filesystem::remove(Settings().PictureNormal);
    const std::string reference = std::string(ZX_TEST_DATA_DIR) + "/reference/identity-sheet.png";
    if (!win::test::UpdateReference(shot, reference, true)) {
        EXPECT_TRUE(win::test::SamePicture(reference, shot));
    }
}

} // namespace

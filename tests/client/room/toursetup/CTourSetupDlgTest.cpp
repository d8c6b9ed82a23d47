// The Tour Setup dialog run as a user would, through the dialog script: what it opens with, what
// OK, Cancel and the preview's double click and drop store, and its two information boxes.

#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/occupants/AvatarPictures.h"
#include "client/room/toursetup/CTourSetupDlg.h"
#include "client/room/toursetup/IAvatarGallery.h"
#include "client/room/toursetup/ITourSetupSite.h"
#include "platform/controls/Controls.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/client/room/FakeOccupantSite.h"
#include "tests/client/room/StripsTestSupport.h"

#include <memory>
#include <vector>

namespace toursetuptest {
namespace {

using strips::StripOwnerFrame;
using win::DialogShown;

constexpr int kChange = 1004, kName = 1006, kTwo = 1050, kEleven = 1051;
// The default tour name of "Ann": the name, string 528 ("'s "), a blank and string 444.
constexpr const char* kDefaultName = "Ann's  tour";

class TourEdition : public IEditionSource
{
public:
    std::string GetEditionString(unsigned) override { return {}; }
    std::string LoadString(unsigned id) override
    {
        return id == 528 ? "'s " : id == 444 ? "tour" : std::string();
    }
    int GetSendFile() override { return 0; }
    int IsUseAvatarService() override { return 0; }
};

class FakeGallery : public IAvatarGallery
{
public:
    std::vector<AvatarGalleryRequest> requests;
    win::INT_PTR answer = win::IDOK;
    std::string path = "tours/bus.bmp";
    std::string folder = "/chosen/folder/";

    win::INT_PTR DoModal(const AvatarGalleryRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }
    std::string GetChosenPath() override { return path; }
    std::string GetChosenFolder() override { return folder; }
};

// An occupant standing in the view: a member's avatar, or the own one that takes the drop.
class FakeOccupant : public CZxWnd
{
public:
    FakeOccupant(IOccupantSite& site, IRoomApp& app) : CZxWnd(site, app) {}

    bool member = false;
    bool acceptsDrop = true;
    std::vector<win::CPoint> drops;

    bool IsMemberWnd() override { return member; }
    bool PerformDrop(int x, int y) override
    {
        drops.emplace_back(x, y);
        return acceptsDrop;
    }
};

// The tour's settings at a save.
struct SavedTour
{
    int32_t TourCapacity;
    std::string TourName;
    int32_t tourNameIsDefault;
    std::string TourPicture2;
    std::string TourPicture11;
};

// Records what the dialog asks; a box is shown as a real message box, so that the box script
// sees it while the dialog is up.
class FakeSite : public ITourSetupSite, public RecordingMessageBoxes
{
public:
    CAppSettings settings;
    FakeGallery gallery;
    std::vector<std::string> calls;
    std::vector<SavedTour> saved; // as each save found them
    bool canGuide = true;
    bool placeHasId = true;
    bool ownsTour = false;
    win::CWnd* view = nullptr;
    win::RECT room{0, 0, 0, 0};
    CZxWnd* myself = nullptr;
    // Where the previews stand: outside a placed avatar's room, as before the program is connected.
    roomtest::FakeOccupantSite occupants = Unplaced();

    CAppSettings& Settings() override { return settings; }
    void SaveAllSettings() override
    {
        calls.push_back("save");
        saved.push_back({settings.TourCapacity, settings.TourName, settings.tourNameIsDefault,
                         settings.TourPicture2, settings.TourPicture11});
    }
    void Took(const Box& box) override
    {
        calls.push_back("box " + std::to_string(box.ids.formatId));
        const std::string text = win::AfxLoadString(box.ids.prefixId) + win::AfxLoadString(box.ids.formatId) +
                                 win::AfxLoadString(box.ids.formatId2);
        win::MessageBox(nullptr, text.c_str(), "", win::MB_OK | win::MB_ICONINFORMATION);
    }
    bool CanGuideTour() override { return canGuide; }
    void GuideTour() override { calls.push_back("guide"); }
    bool PlaceHasId() override { return placeHasId; }
    win::CWnd* PlaceView() override { return view; }
    win::RECT RoomRect() override { return room; }
    CZxWnd* MyselfWnd() override { return myself; }
    bool OwnsTourOrGame() override { return ownsTour; }
    IAvatarGallery& Gallery() override { return gallery; }
    IOccupantSite& Occupants() override { return occupants; }

    static roomtest::FakeOccupantSite Unplaced()
    {
        roomtest::FakeOccupantSite unplaced;
        unplaced.placed = false;
        return unplaced;
    }
};

std::string Joined(const std::vector<std::string>& calls)
{
    std::string out;
    for (const std::string& c : calls)
        out += (out.empty() ? "" : ", ") + c;
    return out;
}

class TourSetupDlgTest : public strips::StripsTest
{
protected:
    void SetUp() override
    {
        StripsTest::SetUp();
        site.settings.SetEditionSource(&edition);
        site.settings.nickname = "Ann";
        site.settings.TourCapacity = 2;
        site.settings.TourName = "Custom trip";
        site.settings.tourNameIsDefault = 0;
        site.settings.Tours = "/tours/";
    }
    void TearDown() override
    {
        win::SetDialogScript(nullptr);
        win::SetMessageBoxScript(nullptr);
        StripsTest::TearDown();
    }

    // The resources the dialog uses: its template and strings, the built-in tour pictures, and
    // the prefix strings of the boxes.
    static std::string Script()
    {
        return "include \"" ZX_SOURCE_DIR "/resources/TourSetup.zxr\"\n"
               "include \"" ZX_SOURCE_DIR "/resources/Avatars.zxr\"\n"
               "strings\n    199 \" \"\n    206 \"Raruviz Tour\"\nend\n";
    }

    // Runs the dialog with the script acting on it; answers DoModal's result.
    win::INT_PTR Run(const std::function<void(CTourSetupDlg&, const DialogShown&, StripOwnerFrame&)>& act)
    {
        win::INT_PTR result = -2;
        InFrame(
            [&](StripOwnerFrame& frame) {
                CTourSetupDlg dlg(site, site, app, &frame);
                win::SetDialogScript([&](const DialogShown& shown) {
                    act(dlg, shown, frame);
                    win::test::PumpPending();
                    if (win::IsWindowVisible(shown.dialog))
                        shown.end(-3); // the action left it open
                });
                result = dlg.DoModal();
                win::SetDialogScript(nullptr);
            },
            Script(), false);
        return result;
    }

    TourEdition edition;
    FakeSite site;
};

bool Visible(CTourPreviewWnd& preview)
{
    return (preview.GetStyle() & win::WS_VISIBLE) != 0;
}

// The stored size picks the preview and radio button it opens with; any size above 2 opens as
// the large tour and is then saved as 11.
TEST_F(TourSetupDlgTest, OpensWithTheStoredSizeAndSavesTheShownOne)
{
    struct Case
    {
        int32_t stored;
        bool large;
    };
    for (const Case c : {Case{2, false}, Case{5, true}, Case{11, true}, Case{0, false}}) {
        site.settings.TourCapacity = c.stored;
        site.saved.clear();
        const win::INT_PTR result = Run([&](CTourSetupDlg& dlg, const DialogShown& shown, StripOwnerFrame&) {
            EXPECT_EQ(shown.caption, "Tour Setup");
            EXPECT_EQ(shown.find(kEleven)->checked, c.large ? 1u : 0u) << c.stored;
            EXPECT_EQ(shown.find(kTwo)->checked, c.large ? 0u : 1u) << c.stored;
            EXPECT_EQ(shown.find(kName)->text, "Custom trip");
            EXPECT_EQ(Visible(dlg.Preview11()), c.large) << c.stored;
            EXPECT_EQ(Visible(dlg.Preview2()), !c.large) << c.stored;
            EXPECT_EQ(dlg.Selected(), c.large ? &dlg.Preview11() : &dlg.Preview2());
            shown.click(win::IDOK);
        });
        EXPECT_EQ(result, win::IDOK);
        ASSERT_EQ(site.saved.size(), 1u) << c.stored;
        EXPECT_EQ(site.saved[0].TourCapacity, c.large ? 11 : 2) << c.stored;
        EXPECT_EQ(site.saved[0].TourName, "Custom trip");
    }
}

// Both previews lie centred in the white area inside frame 1117, with the built-in picture of
// their size while no file is named.
TEST_F(TourSetupDlgTest, PreviewsAreCentredInTheArea)
{
    Run([&](CTourSetupDlg& dlg, const DialogShown& shown, StripOwnerFrame&) {
        win::CRect frameRect, area;
        win::GetWindowRect(shown.find(1117)->hwnd, &frameRect);
        dlg.PreviewArea().GetWindowRect(&area);
        frameRect.DeflateRect(2, 2);
        EXPECT_EQ(area, frameRect);
        for (CTourPreviewWnd* preview : {&dlg.Preview2(), &dlg.Preview11()}) {
            win::CRect rect;
            preview->GetWindowRect(&rect);
            EXPECT_EQ(rect.left - area.left, (area.Width() - preview->pictureWidth) / 2);
            EXPECT_EQ(rect.top - area.top, (area.Height() - preview->pictureHeight) / 2);
            // No picture file: the built-in picture of the size.
            const CDib* builtIn = AvatarPictures::Shared().Get(preview == &dlg.Preview2() ? 265 : 264);
            ASSERT_NE(builtIn, nullptr);
            EXPECT_FALSE(builtIn->IsEmpty());
            EXPECT_EQ(preview->picture.GetWidth(), builtIn->GetWidth());
            EXPECT_EQ(preview->picture.GetHeight(), builtIn->GetHeight());
        }
        shown.click(win::IDCANCEL);
    });
}

// What the name edit holds at OK: the stored name has leading blanks removed, and nothing left
// stores the default name. An edited name sets the flag when emptied and clears it otherwise
// (blanks count as typed); a name left as it opened keeps the flag.
TEST_F(TourSetupDlgTest, TheNameAndItsDefaultFlagAsSaved)
{
    struct Case
    {
        const char* storedName;
        int32_t storedFlag;
        const char* typed; // null: the edit is left alone
        const char* saved;
        int32_t flag;
    };
    const Case cases[] = {
        {"Custom trip", 0, "", kDefaultName, 1},
        {"Custom trip", 0, "   ", kDefaultName, 0},
        {"Custom trip", 0, "  Harbour walk", "Harbour walk", 0},
        {kDefaultName, 1, "Ann's  tour!", "Ann's  tour!", 0},
        {kDefaultName, 1, nullptr, kDefaultName, 1},
        {"Custom trip", 0, nullptr, "Custom trip", 0},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.storedName) + " -> " + (c.typed ? c.typed : "(untouched)");
        site.saved.clear();
        site.settings.TourName = c.storedName;
        site.settings.tourNameIsDefault = c.storedFlag;
        Run([&](CTourSetupDlg& dlg, const DialogShown& shown, StripOwnerFrame&) {
            if (c.typed)
                shown.setText(kName, c.typed);
            EXPECT_EQ(dlg.Preview2().GetName(), c.saved) << label;
            // Typing alone leaves the flag alone.
            EXPECT_EQ(site.settings.tourNameIsDefault, c.storedFlag) << label;
            shown.click(win::IDOK);
        });
        ASSERT_EQ(site.saved.size(), 1u) << label;
        EXPECT_EQ(site.saved[0].TourName, c.saved) << label;
        EXPECT_EQ(site.saved[0].tourNameIsDefault, c.flag) << label;
    }
}

// A new picture for the tour of 2, then "11 Avatars" and OK: size 11 with both pictures; the
// chooser ran with the garage's title, the folder and cells of 150 x 75, and its folder became
// the setting at once.
TEST_F(TourSetupDlgTest, APictureChangeIsStoredWhicheverSizeIsSaved)
{
    win::test::TempHome home;
    home.write("tours/bus.bmp", strips::SolidBmp(40, 30, win::RGB(0, 200, 0)));
    site.settings.TourPicture11 = "big.bmp"; // missing: the built-in picture, the path kept
    Run([&](CTourSetupDlg& dlg, const DialogShown& shown, StripOwnerFrame&) {
        EXPECT_EQ(dlg.Preview11().picture.GetWidth(), 144);
        shown.click(kChange);
        EXPECT_EQ(dlg.Preview2().GetPicturePath(), "tours/bus.bmp");
        EXPECT_EQ(dlg.Preview2().picture.GetWidth(), 40);
        EXPECT_EQ(site.settings.Tours, "/chosen/folder/");
        EXPECT_TRUE(site.saved.empty());
        shown.click(kEleven);
        EXPECT_TRUE(Visible(dlg.Preview11()));
        EXPECT_FALSE(Visible(dlg.Preview2()));
        shown.click(win::IDOK);
    });
    ASSERT_EQ(site.gallery.requests.size(), 1u);
    const AvatarGalleryRequest& r = site.gallery.requests[0];
    EXPECT_EQ(r.title, "Tour Garage");
    EXPECT_EQ(r.folder, "/tours/");
    EXPECT_TRUE(r.browse);
    EXPECT_EQ(r.cellWidth, 150);
    EXPECT_EQ(r.cellHeight, 75);
    EXPECT_FALSE(r.exactSize);
    EXPECT_EQ(r.parent, nullptr);
    ASSERT_EQ(site.saved.size(), 1u);
    EXPECT_EQ(site.saved[0].TourCapacity, 11);
    EXPECT_EQ(site.saved[0].TourPicture2, "tours/bus.bmp");
    EXPECT_EQ(site.saved[0].TourPicture11, "big.bmp");
}

// Cancel, and a chooser that was cancelled, store nothing: not the name, its flag or a picture.
// The chooser's folder stays as it was chosen.
TEST_F(TourSetupDlgTest, CancelStoresNothingButTheChoosersFolder)
{
    site.settings.TourPicture2 = "old.bmp";
    const win::INT_PTR result = Run([&](CTourSetupDlg& dlg, const DialogShown& shown, StripOwnerFrame&) {
        site.gallery.answer = win::IDCANCEL;
        shown.click(kChange);
        EXPECT_EQ(dlg.Preview2().GetPicturePath(), "old.bmp");
        site.gallery.answer = win::IDOK;
        shown.click(kChange);
        shown.setText(kName, "");
        shown.click(kEleven);
        shown.click(win::IDCANCEL);
    });
    EXPECT_EQ(result, win::IDCANCEL);
    EXPECT_TRUE(site.calls.empty()) << Joined(site.calls);
    EXPECT_EQ(site.settings.TourName, "Custom trip");
    EXPECT_EQ(site.settings.tourNameIsDefault, 0);
    EXPECT_EQ(site.settings.TourCapacity, 2);
    EXPECT_EQ(site.settings.TourPicture2, "old.bmp");
    EXPECT_EQ(site.settings.Tours, "/chosen/folder/");
}

// With no preview selected, "Change..." and OK each show their box and store nothing; the dialog
// stays up after the first and ends after the second.
TEST_F(TourSetupDlgTest, NothingSelectedShowsTheBoxes)
{
    std::vector<std::string> boxes;
    win::SetMessageBoxScript([&](const win::MessageBoxShown& box) {
        boxes.push_back(box.text);
        return win::IDOK;
    });
    bool openAfterChange = false;
    const win::INT_PTR result = Run([&](CTourSetupDlg& dlg, const DialogShown& shown, StripOwnerFrame&) {
        dlg.Select(nullptr);
        EXPECT_FALSE(Visible(dlg.Preview2()));
        EXPECT_FALSE(Visible(dlg.Preview11()));
        shown.click(kChange);
        openAfterChange = win::IsWindowVisible(shown.dialog) != 0;
        shown.click(win::IDOK);
    });
    EXPECT_TRUE(openAfterChange);
    EXPECT_EQ(result, win::IDOK);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Raruviz TourCan not change the tour picture. ",
                                               "Raruviz TourPlease select a tour before saving settings. "}));
    EXPECT_EQ(Joined(site.calls), "box 197, box 182");
    EXPECT_TRUE(site.gallery.requests.empty());
}

// A double click on the preview closes the dialog; only while Guide a Tour can run does it save
// first and guide.
TEST_F(TourSetupDlgTest, DoubleClickOnThePreview)
{
    for (const bool canGuide : {false, true}) {
        site.canGuide = canGuide;
        site.calls.clear();
        site.saved.clear();
        const win::INT_PTR result = Run([&](CTourSetupDlg& dlg, const DialogShown& shown, StripOwnerFrame&) {
            shown.click(kEleven);
            dlg.Preview11().SendMessage(win::WM_LBUTTONDBLCLK, 0, win::MAKELPARAM(5, 5));
            EXPECT_EQ(Joined(site.calls), canGuide ? "save, guide" : "");
        });
        EXPECT_EQ(result, win::IDCANCEL) << canGuide;
        EXPECT_EQ(Joined(site.calls), canGuide ? "save, guide" : "") << canGuide;
        if (canGuide) {
            EXPECT_EQ(site.saved.at(0).TourCapacity, 11);
        }
    }
}

// Dragging the preview into the room: where it may land, and what a landing does.
TEST_F(TourSetupDlgTest, DroppingThePreviewIntoTheRoom)
{
    struct Case
    {
        const char* what;
        bool placeHasId;
        win::POINT at; // in the view
        bool dropPoint;
    };
    const Case cases[] = {
        {"in the room", true, {300, 40}, true},        {"on a member's avatar", true, {110, 70}, false},
        {"on the own avatar", true, {210, 70}, true},  {"outside the room", true, {550, 200}, false},
        {"place without id", false, {300, 40}, false},
    };
    struct DropCase
    {
        const char* what;
        bool ownAccepts;
        bool ownsTour;
        bool performed;
        const char* calls;
    };
    const DropCase drops[] = {
        {"own avatar refuses", false, false, false, ""},
        {"already leads a tour", true, true, false, ""},
        {"accepted", true, false, true, "save, guide"},
    };
    for (const DropCase& d : drops) {
        site.calls.clear();
        site.placeHasId = true;
        const win::INT_PTR result =
            Run([&](CTourSetupDlg& dlg, const DialogShown& shown, StripOwnerFrame& frame) {
                // The dialog stands clear of the view, so that the points below hit the room.
                win::SetWindowPos(shown.dialog, nullptr, 700, 320, 0, 0,
                                  win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
                static const win::LPCSTR cls = win::AfxRegisterWndClass(
                    0, nullptr, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
                win::CWnd view;
                ASSERT_TRUE(view.CreateEx(0, cls, "", win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN,
                                          10, 10, 600, 240, frame.m_hWnd, nullptr));
                FakeOccupant member{site.occupants, app}, own{site.occupants, app};
                member.member = true;
                ASSERT_TRUE(member.CreateEx(0, cls, "", win::WS_CHILD | win::WS_VISIBLE, 100, 60, 40, 50,
                                            view.m_hWnd, nullptr));
                ASSERT_TRUE(own.CreateEx(0, cls, "", win::WS_CHILD | win::WS_VISIBLE, 200, 60, 40, 50,
                                         view.m_hWnd, nullptr));
                own.acceptsDrop = d.ownAccepts;
                site.view = &view;
                site.room = {0, 0, 500, 180};
                site.myself = &own;
                site.ownsTour = d.ownsTour;
                win::test::PumpPending();

                auto screen = [&](win::POINT p) {
                    view.ClientToScreen(&p);
                    return p;
                };
                for (const Case& c : cases) {
                    site.placeHasId = c.placeHasId;
                    int kind = 7;
                    const win::POINT p = screen(c.at);
                    EXPECT_EQ(dlg.Preview2().IsDropPoint(p.x, p.y, kind), c.dropPoint) << c.what;
                    EXPECT_EQ(kind, 7) << c.what;
                }
                site.placeHasId = true;
                win::POINT onPreview{2, 2};
                dlg.Preview2().ClientToScreen(&onPreview);
                int kind = 0;
                EXPECT_TRUE(dlg.Preview2().IsDropPoint(onPreview.x, onPreview.y, kind))
                    << "on the preview itself";

                const win::POINT target = screen({300, 40});
                EXPECT_EQ(dlg.Preview2().PerformDrop(target.x, target.y), d.performed) << d.what;
                ASSERT_EQ(own.drops.size(), 1u) << d.what;
                EXPECT_EQ(own.drops[0], win::CPoint(target.x, target.y));
                win::test::PumpPending();
                site.view = nullptr;
                site.myself = nullptr;
            });
        EXPECT_EQ(Joined(site.calls), d.calls) << d.what;
        EXPECT_EQ(result, d.performed ? win::IDCANCEL : -3) << d.what;
    }
}

} // namespace
} // namespace toursetuptest

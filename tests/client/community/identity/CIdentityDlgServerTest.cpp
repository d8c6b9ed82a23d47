// The identity viewer of another member while connected to the loopback test server: the face it
// asks for and shows, the viewer made from a member's description, the More Info request and the
// profile that answers it, the buttons' effects, and a viewer closed with its profile still queued.

#include "client/community/identity/CIdentityDlg.h"
#include "client/community/memberwindows/CIgnoreList.h"
#include "client/community/memberwindows/CMemberWindows.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/shell/Shell.h"
#include "server/wire/WireWriter.h"
#include "server/services/MemberLocation.h"
#include "server/place/TypeWord.h"
#include "tests/client/community/identity/IdentitySheetKit.h"
#include "tests/client/community/memberwindows/RecordingIgnoreSite.h"
#include "tests/client/core/CoreServerKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using coretest::HexU32;
using zxserver::MemberLocation;
using zxserver::TypeWord;

// The profile block as the member's client sends it: type 3, subtype 0, four texts each ended by
// a zero byte.
const std::string kProfile("\x03\x00"
                           "f\0chess\0tester\0Be kind\0",
                           26);

// Each test starts signed on and inside room.htm with Ann there as another member, and opens her
// viewer itself. What the library reports goes through the two fakes callbacks to the viewer that
// windows holds under the member's id. The tests check both ends: what the server received from
// Rolf and what the viewer's window shows.
class IdentityViewerServerTest : public coretest::CoreServerTest
{
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        // The window titles are put together from these strings: "ann" + "'s " + "Identity" gives
        // "ann's Identity", and the More Info window is titled "ann's More Info" in the same way.
        edition.strings[528] = "'s ";
        edition.strings[179] = "Identity";
        edition.strings[583] = "More Info";
        zxserver::ServerConfig config;
        config.namedValues = {zxserver::NamedValue::Text(1007, "loopbackuser")};
        StartServer(config);
        places->model()->definePlace("room.htm", 20);
        // Blue is the colour of the server's copy of Ann's face. No test hands a viewer a blue
        // picture, so a blue pixel in a viewer shows that the server's answer arrived and was
        // drawn.
        const std::vector<uint8_t> face = identitytest::FaceBytes({0, 0, 255});
        ann = places->model()->addMember(
            "room.htm", 0, "ann", {}, zxserver::TypeWord::Member,
            {{}, zxserver::ModelPicture::of(2, std::string(face.begin(), face.end()))});
        app->SetStoredNickname("Rolf");
        // A fatal failure in SetUp skips the test body but not TearDown, which is why TearDown
        // looks the viewer up instead of taking it for granted.
        ASSERT_TRUE(ConnectAndSignOn());
        pump->settle();
        Place().navigate("room.htm", "");
        ASSERT_TRUE(Until([&] { return Place().entered(); }));
        pump->settle();
        RunPosted();
        // Read only after entered() holds, since the expected messages in the tests are built from
        // this id.
        me = Place().myself()->id();
        fakes.answers["HasIdentityWindow"] = true;
        // The viewer is looked up anew for each block instead of being captured, so a block that
        // arrives after the viewer was closed finds no window and is dropped.
        fakes.onIdentityData = [this](uint32_t id, const TmblBuffer& block) {
            if (CIdentityDlg* viewer = windows.GetIdentityWindow(id))
                viewer->OnIdentityData(block);
        };
        // Answers false both when no viewer is open for the id and when the viewer could not use
        // the bytes.
        fakes.onIdentityPicture = [this](uint32_t id, const TmblBuffer& bytes) {
            CIdentityDlg* viewer = windows.GetIdentityWindow(id);
            return viewer && viewer->SetPicture({bytes.data(), bytes.length()});
        };
        // Drops what signing on and entering logged, so that a test searching the log finds only
        // what its own steps caused.
        fakes.log.clear();
    }

    void TearDown() override
    {
        // A test that stopped early can leave its viewer open. It is closed here while windows and
        // the app it was built with still exist.
        if (CIdentityDlg* viewer = windows.GetIdentityWindow(ann))
            viewer->DestroyWindow();
        // Both callbacks capture this fixture and use windows. They are removed before the base
        // tears down, so nothing delivered during that can call back into the fixture.
        fakes.onIdentityData = nullptr;
        fakes.onIdentityPicture = nullptr;
        CoreServerTest::TearDown();
    }

    // Ann's viewer as her avatar's Identity command opens it, with no picture of its own.
    CIdentityDlg* OpenViewer(const std::string& nickname = "ann", bool ignored = false)
    {
        RoomMemberIdentity member{nickname, "Ann Lee", "Quay", "ann@example.org"};
        member.address = 0x0100007F; // 127.0.0.1 as it lies in memory
        member.memberId = ann;
        member.anchor = {100, 100, 150, 166};
        // The tests never delete a viewer; they end it with DestroyWindow, or leave that to
        // TearDown.
        CIdentityDlg* viewer =
            CIdentityDlg::Open(new CIdentityDlg(*app, windows, member, ignored, nullptr), nullptr);
        pump->settle();
        RunPosted();
        return viewer;
    }

    // Ann as a member search finds her.
    MemberLocation AnnAsFound() const
    {
        MemberLocation member;
        member.id = ann;
        member.name = "ann";
        member.realName = "Ann Lee";
        member.location = "Quay";
        member.email = "ann@example.org";
        member.address = 0x0A010203;
        member.placeName = "room.htm";
        return member;
    }

    // The messages the server received from Rolf's connection whose hex text starts with the
    // prefix. The list grows over the whole test and is not emptied by reading, so a test that
    // repeats a request must count upwards.
    std::vector<std::string> Sent(const char* prefix)
    {
        return SentBy(places->model()->connectionOf("Rolf"), prefix);
    }

    // The colour in the middle of the viewer's picture.
    win::COLORREF FacePixel(CIdentityDlg& viewer)
    {
        win::RECT frame{};
        win::GetWindowRect(win::GetDlgItem(viewer.m_hWnd, CIdentityDlg::kFrame), &frame);
        // GetWindowRect answers in screen coordinates, but the pixel is read relative to the
        // viewer. The rectangle is converted as two points, its top-left and bottom-right corners,
        // hence the count of 2.
        win::MapWindowPoints(nullptr, viewer.m_hWnd, reinterpret_cast<win::LPPOINT>(&frame), 2);
        // Forces a full repaint before reading, so the pixel shows the picture the viewer holds
        // now and not one drawn earlier.
        win::InvalidateRect(viewer.m_hWnd, nullptr, TRUE);
        viewer.UpdateWindow();
        // The mask leaves the three colour bytes, so the result compares directly with win::RGB.
        return win::test::Pixel(viewer.m_hWnd, frame.left + CIdentityDlg::kPictureWidth / 2,
                                frame.top + CIdentityDlg::kPictureHeight / 2) &
               0xFFFFFF;
    }

    // BM_CLICK is sent, so the button's handler has run when SendMessage returns; the pump then
    // handles what that handler posted.
    void Click(CIdentityDlg& viewer, int id)
    {
        viewer.GetDlgItem(id)->SendMessage(win::BM_CLICK);
        win::test::Pump();
    }

    // windows is built from ignoreList and site, so both must be declared before it. Members are
    // destroyed in reverse order, which lets windows go first.
    CIgnoreList ignoreList{folder.path() + "/ignore.txt"};
    RecordingIgnoreSite site;
    CMemberWindows windows{ignoreList, site};
    uint32_t me = 0;
    uint32_t ann = 0;
};

// The messages are compared as hex text, so the 13 in "00 13" is the 19 of the test's name.
TEST_F(IdentityViewerServerTest, AsksForTheFaceByMessage19AndShowsTheServersAnswer)
{
    CIdentityDlg* viewer = OpenViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(windows.GetIdentityWindow(ann), viewer);
    EXPECT_EQ(viewer->GetWindowText(), "ann's Identity");
    // Own id, the member's id, no data block.
    ASSERT_TRUE(Until([&] { return !Sent("00 13").empty(); }));
    // Comparing the whole list, not just its last entry, also shows that opening the viewer sent
    // the request once.
    EXPECT_EQ(Sent("00 13"), std::vector<std::string>{"00 13 00 " + HexU32(me) + " " + HexU32(ann) + " 00"});
    ASSERT_TRUE(Until([&] { return FacePixel(*viewer) == win::RGB(0, 0, 255); }));
}

// The member as a search answers with it, read by the library.
std::unique_ptr<ZxMemberLocation> Described(const MemberLocation& member)
{
    // The description is written by the server's own writer and read back by the client library,
    // so the viewer is built from fields that went through the wire format and not from a
    // structure filled by hand.
    zxserver::WireWriter w;
    member.write(w);
    TmblNdrStream stream(uint32_t(w.data().size()), w.data().data());
    uint32_t ok = 0;
    auto description = std::make_unique<ZxMemberLocation>(stream, ok, 1);
    EXPECT_EQ(ok, 1u);
    return description;
}

TEST_F(IdentityViewerServerTest, AViewerFromADescriptionShowsItsFieldsItsStandInPictureAndItsImButton)
{
    struct Case
    {
        const char* what;
        uint8_t flag;
        uint16_t placeType;
        uint8_t inGroup;
        unsigned standIn;
        bool sendIm;
    };
    const Case cases[] = {
        {"flag clear", 0, TypeWord::OrdinaryPlace, 0, CIdentityDlg::kStockPicture, true},
        {"flag set", 1, TypeWord::OrdinaryPlace, 0, CIdentityDlg::kAwaitedPicture, true},
        // The replica bit is one of the flag bits the place type is taken without.
        {"auditorium stage", 0, TypeWord::Auditorium | TypeWord::ReplicaBit, 0, CIdentityDlg::kStockPicture,
         false},
        {"auditorium row", 0, TypeWord::Auditorium, 1, CIdentityDlg::kStockPicture, true},
    };
    // All cases share one connection, so the count of face requests runs on: 1 after the first
    // viewer, 4 after the last.
    size_t faceRequests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemberLocation member = AnnAsFound();
        member.flag = c.flag;
        member.placeType = c.placeType;
        member.groupType = c.inGroup ? TypeWord::Row : TypeWord::List0;
        member.inGroup = c.inGroup;
        // The description is a temporary that is freed at the end of this statement. The viewer
        // must take what it needs while it is constructed, since its title and fields are read
        // long after.
        auto* viewer =
            new CIdentityDlg(*app, windows, *Described(member), false, nullptr, {100, 100, 150, 166});
        CDib standIn;
        ASSERT_TRUE(standIn.LoadDibResource(win::AfxGetResourceHandle(), c.standIn));
        EXPECT_TRUE(std::ranges::equal(viewer->Picture().GetHandle(), standIn.GetHandle()));

        ASSERT_EQ(CIdentityDlg::Open(viewer, nullptr), viewer);
        EXPECT_EQ(viewer->GetWindowText(), "ann's Identity");
        EXPECT_EQ(viewer->GetDlgItemText(CIdentityDlg::kNicknameValue), "ann");
        EXPECT_EQ(viewer->GetDlgItemText(CIdentityDlg::kNameValue), "Ann Lee");
        EXPECT_EQ(viewer->GetDlgItemText(CIdentityDlg::kLocationValue), "Quay");
        EXPECT_EQ(viewer->GetDlgItemText(CIdentityDlg::kEmailValue), "ann@example.org");
        EXPECT_EQ(viewer->GetDlgItem(CIdentityDlg::kSendIm)->IsWindowVisible(), c.sendIm);
        std::string shown;
        // Answering No keeps this case away from the clipboard. The script captures the local
        // string by reference, so it is removed right after the click.
        win::SetMessageBoxScript([&](const win::MessageBoxShown& box) {
            shown = box.text;
            return win::IDNO;
        });
        Click(*viewer, CIdentityDlg::kIpAddress);
        win::SetMessageBoxScript(nullptr);
        EXPECT_EQ(shown.substr(0, shown.find('\n')), "ann's IP address is: 10.1.2.3");

        // Without a picture the member's face is asked for, and shown when it comes.
        ++faceRequests;
        ASSERT_TRUE(Until([&] { return Sent("00 13").size() == faceRequests; }));
        EXPECT_EQ(Sent("00 13").back(), "00 13 00 " + HexU32(me) + " " + HexU32(ann) + " 00");
        ASSERT_TRUE(Until([&] { return FacePixel(*viewer) == win::RGB(0, 0, 255); }));
        // The next case opens a viewer for the same member id, so this one must be gone from
        // windows first.
        viewer->DestroyWindow();
        win::test::Pump();
    }
}

TEST_F(IdentityViewerServerTest, AViewerFromADescriptionKeepsTheGivenPictureOfAnIgnoredMember)
{
    // Only the avatar's viewer hides an ignored member's face.
    CDib given;
    // Green differs from the server's blue, so a face fetched by mistake would show in the final
    // pixel check.
    const std::vector<uint8_t> face = identitytest::FaceBytes({0, 255, 0});
    ASSERT_TRUE(given.LoadFromMemory(face));
    CIdentityDlg* viewer = CIdentityDlg::Open(
        new CIdentityDlg(*app, windows, *Described(AnnAsFound()), true, &given, {}), nullptr);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(std::ranges::equal(viewer->Picture().GetHandle(), given.GetHandle()));
    EXPECT_EQ(viewer->IsDlgButtonChecked(CIdentityDlg::kIgnore), win::BST_CHECKED);
    // The absence of a request proves something only once pending traffic and posted work have had
    // their turn.
    pump->settle();
    RunPosted();
    EXPECT_TRUE(Sent("00 13").empty());
    EXPECT_EQ(FacePixel(*viewer), win::RGB(0, 255, 0));
}

// The label's text is measured afresh in both cases, so the test holds for whatever font the label
// uses and does not rest on a fixed number of characters.
TEST_F(IdentityViewerServerTest, TheNicknameUnderThePictureIsCutOnlyWhenItsShownTextWouldNotFit)
{
    const struct
    {
        const char* nickname;
        bool whole;
    } cases[] = {{"Runner", true}, {"Bartholomew-Fitzwilliam", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        CIdentityDlg* viewer = OpenViewer(c.nickname);
        ASSERT_NE(viewer, nullptr);
        const std::string shown = viewer->GetDlgItemText(CIdentityDlg::kNickname);
        if (c.whole)
            EXPECT_EQ(shown, c.nickname);
        else
            EXPECT_EQ(shown.substr(shown.size() - 2), "..");
        // Measured in the font the label draws with (its own, else the controls' default), the
        // text fits its label.
        const win::HWND label = viewer->GetDlgItem(CIdentityDlg::kNickname)->m_hWnd;
        const auto own = win::HGDIOBJ(win::SendMessage(label, win::WM_GETFONT, 0, 0));
        win::RECT client{};
        win::GetClientRect(label, &client);
        const win::HDC dc = win::GetDC(label);
        // The previous font is kept and selected back before the device context is released,
        // because a context must not be given back with a borrowed font still selected.
        const win::HGDIOBJ old = win::SelectObject(dc, own ? own : win::GetStockObject(win::DEFAULT_GUI_FONT));
        win::SIZE size{};
        win::GetTextExtentPoint32(dc, shown.c_str(), int(shown.size()), &size);
        win::SelectObject(dc, old);
        win::ReleaseDC(label, dc);
        EXPECT_LE(size.cx, client.right - client.left);
        viewer->DestroyWindow();
        win::test::Pump();
    }
}

TEST_F(IdentityViewerServerTest, FaceBytesThatDoNotDecodeKeepThePicture)
{
    CIdentityDlg* viewer = OpenViewer();
    // Waiting for the server's face first gives the test a known picture. It also means no late
    // answer can repaint the viewer and hide a wrong change.
    ASSERT_TRUE(Until([&] { return FacePixel(*viewer) == win::RGB(0, 0, 255); }));
    const std::string broken = "GIF89a\x32\x00\x42\x00 not a picture";
    EXPECT_FALSE(viewer->SetPicture({reinterpret_cast<const win::BYTE*>(broken.data()), broken.size()}));
    EXPECT_FALSE(viewer->SetPicture({}));
    EXPECT_EQ(FacePixel(*viewer), win::RGB(0, 0, 255));
}

// The button follows the request through its whole life: disabled once the request is sent, still
// disabled while the More Info window is open, and enabled again when that window closes.
TEST_F(IdentityViewerServerTest, MoreInfoWhispersARequestAndTheAnswerOpensTheFourTexts)
{
    CIdentityDlg* viewer = OpenViewer();
    ASSERT_NE(viewer, nullptr);
    Click(*viewer, CIdentityDlg::kMoreInfo);
    // An empty text, then the two-byte block 2/0, then the recipient.
    ASSERT_TRUE(Until([&] { return !Sent("00 05 00").empty(); }));
    EXPECT_EQ(Sent("00 05 00"),
              std::vector<std::string>{"00 05 00 " + HexU32(me) + " 00 00 00 00 00 02 02 00 " + HexU32(ann)});
    EXPECT_FALSE(viewer->GetDlgItem(CIdentityDlg::kMoreInfo)->IsWindowEnabled());

    ASSERT_TRUE(places->model()->whisperFrom("ann", "Rolf", "", kProfile));
    ASSERT_TRUE(Until([&] { return viewer->MoreInfo() != nullptr; }));
    // The reference is good only while the More Info window is open; after IDOK closes it below,
    // the test asks the viewer again and no longer uses info.
    CMoreInfoDlg& info = *viewer->MoreInfo();
    EXPECT_EQ(info.GetWindowText(), "ann's More Info");
    EXPECT_EQ(info.GetDlgItemText(CMoreInfoDlg::kGender), "f");
    EXPECT_EQ(info.GetDlgItemText(CMoreInfoDlg::kHobbies), "chess");
    EXPECT_EQ(info.GetDlgItemText(CMoreInfoDlg::kOccupation), "tester");
    EXPECT_EQ(info.GetDlgItemText(CMoreInfoDlg::kQuote), "Be kind");
    EXPECT_FALSE(viewer->GetDlgItem(CIdentityDlg::kMoreInfo)->IsWindowEnabled());

    // A second profile nobody asked for is dropped; the open window keeps its texts.
    const std::string other("\x03\x00m\0golf\0cook\0Hi\0", 16);
    ASSERT_TRUE(places->model()->whisperFrom("ann", "Rolf", "", other));
    ASSERT_TRUE(
        Until([&] { return fakes.log.size() > 0 && fakes.log.back().rfind("GiveIdentityData", 0) == 0; }));
    RunPosted();
    // Same window and old text together show that the second profile neither replaced the window
    // nor refilled it: "m" would stand in the gender field otherwise.
    EXPECT_EQ(viewer->MoreInfo(), &info);
    EXPECT_EQ(info.GetDlgItemText(CMoreInfoDlg::kGender), "f");

    // Closing More Info allows another request.
    info.SendMessage(win::WM_COMMAND, win::IDOK);
    win::test::Pump();
    EXPECT_EQ(viewer->MoreInfo(), nullptr);
    EXPECT_TRUE(viewer->GetDlgItem(CIdentityDlg::kMoreInfo)->IsWindowEnabled());
}

TEST_F(IdentityViewerServerTest, AProfileThatWasNotAskedForOpensNothing)
{
    CIdentityDlg* viewer = OpenViewer();
    ASSERT_TRUE(places->model()->whisperFrom("ann", "Rolf", "", kProfile));
    // An absent window could also mean that the profile has not come yet. The test therefore waits
    // for the log line that records its delivery before it checks that nothing opened.
    ASSERT_TRUE(Until([&] {
        for (const std::string& line : fakes.log)
            if (line.rfind("GiveIdentityData", 0) == 0)
                return true;
        return false;
    }));
    // Runs work the delivery may have posted, so a window that opens late would still be caught.
    RunPosted();
    EXPECT_EQ(viewer->MoreInfo(), nullptr);
}

TEST_F(IdentityViewerServerTest, AViewerClosedWithItsProfileQueuedFreesIt)
{
    CIdentityDlg* viewer = OpenViewer();
    // The request has to be outstanding, since a profile that was not asked for opens nothing. The
    // block is then handed to the viewer directly, so no timing of the server is involved.
    Click(*viewer, CIdentityDlg::kMoreInfo);
    TmblBuffer bytes(uint32_t(kProfile.size()), kProfile.data(), /*copy=*/true);
    viewer->OnIdentityData(bytes);
    // Destroyed before the posted record is read: the sanitizer build finds a leak if it stays.
    viewer->DestroyWindow();
    win::test::Pump();
    EXPECT_EQ(windows.GetIdentityWindow(ann), nullptr);
}

// The nickname holds the characters that would change the address if sent as they are: & and =
// separate fields and # starts a fragment. They become %26, %3D and %23, and the space becomes a
// plus sign.
TEST_F(IdentityViewerServerTest, ProfileOpensTheFormEncodedNicknamesPage)
{
    app->m_signOn.profileUrl = "http://www.example.net/profile";
    CIdentityDlg* viewer = OpenViewer("a b&c=d#e");
    std::vector<std::string> spawned;
    // The hook receives the command line for the test to compare. It captures a local vector, so
    // it is cleared once the click is done.
    win::SetShellSpawnHook([&](const std::vector<std::string>& argv) {
        spawned = argv;
        return win::DWORD(0);
    });
    Click(*viewer, CIdentityDlg::kProfile);
    win::SetShellSpawnHook(nullptr);
    EXPECT_EQ(spawned,
              (std::vector<std::string>{"xdg-open", "http://www.example.net/profile?user=a+b%26c%3Dd%23e"}));
}

TEST_F(IdentityViewerServerTest, IpAddressCopiesTheDottedAddressOnYesOnly)
{
    CIdentityDlg* viewer = OpenViewer();
    for (int answer : {win::IDNO, win::IDYES}) {
        // Emptied on each turn, so text left from before cannot pass for a copy. It is closed
        // again before the click because the viewer needs the clipboard itself when the answer is
        // Yes.
        win::OpenClipboard(nullptr);
        win::EmptyClipboard();
        win::CloseClipboard();
        std::string shown;
        win::SetMessageBoxScript([&](const win::MessageBoxShown& box) {
            shown = box.caption + "|" + box.text;
            return answer;
        });
        Click(*viewer, CIdentityDlg::kIpAddress);
        EXPECT_EQ(shown, "IP Address|ann's IP address is: 127.0.0.1\n\n"
                         "Would you like to copy this data to your clipboard?");
        win::OpenClipboard(nullptr);
        // With no text on the clipboard the handle is null, which counts as the empty string
        // expected after No. The handle belongs to the clipboard, so it is unlocked but not freed.
        const win::HANDLE text = win::GetClipboardData(win::CF_TEXT);
        EXPECT_EQ(text ? std::string(static_cast<const char*>(win::GlobalLock(text))) : std::string(),
                  answer == win::IDYES ? "127.0.0.1" : "");
        if (text)
            win::GlobalUnlock(text);
        win::CloseClipboard();
    }
}

TEST_F(IdentityViewerServerTest, CheckingIgnoreUploadsTheNicknameAndUncheckingSendsNothing)
{
    app->m_signOn.loginUserName = "http://www.example.net/ignore";
    CIdentityDlg* viewer = OpenViewer();
    Click(*viewer, CIdentityDlg::kIgnore);
    EXPECT_TRUE(ignoreList.Contains("ann"));
    // Take has to empty the log as well as return it; otherwise the upload found here would be
    // found again after the second click.
    EXPECT_NE(fakes.Take().find("UploadStart"), std::string::npos);
    Click(*viewer, CIdentityDlg::kIgnore);
    EXPECT_FALSE(ignoreList.Contains("ann"));
    EXPECT_EQ(fakes.Take().find("UploadStart"), std::string::npos);
}

} // namespace

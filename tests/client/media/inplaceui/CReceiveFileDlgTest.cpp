// The Receive File dialog between the real manager and another member's engine: what each kind of
// offer shows, the size question, preview and save (with and without a download), the sender
// watchdog on the virtual clock, the split offer text, and pictures of the dialog.

#include "tests/client/media/inplaceui/TransferDialogsKit.h"

#include "lib/tmbl/TmblList.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/present/HeadlessPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using inplace::FileKind;
using inplacetest::TransferDialogTest;

constexpr char kSampleGif[] = "fuzz/corpus/picture_gif_fuzz/noise8.gif";
constexpr char kSampleGesture[] = "fuzz/corpus/client_room_gesture_fuzz/sample.zxa";

// A member the place's lookup found.
struct Found : ZxElementData
{
    // The base constructor sets no member id, so the id is put in afterwards; it is what tells a
    // reply naming the sender from one about somebody else.
    explicit Found(uint32_t memberId) : ZxElementData(1) { m_id = memberId; }
};

class CReceiveFileDlgTest : public TransferDialogTest
{
protected:
    // False both for a control that does not exist and for one that is hidden, so a test cannot
    // tell the two apart. It reads site.receive, so it may be called only while the dialog is
    // open.
    bool Visible(int id) const
    {
        win::CWnd* item = site.receive->GetDlgItem(id);
        return item && item->IsWindowVisible();
    }
    // The left edge in the dialog's client coordinates. GetWindowRect answers in screen
    // coordinates, and without the conversion the result would shift with the place of the dialog
    // on the screen and could not be compared with LayoutButtons.
    int ButtonX(int id) const
    {
        win::RECT rect{};
        site.receive->GetDlgItem(id)->GetWindowRect(&rect);
        win::POINT corner{rect.left, rect.top};
        win::ScreenToClient(site.receive->m_hWnd, &corner);
        return corner.x;
    }
};

TEST_F(CReceiveFileDlgTest, EachKindShowsItsButtonsInTheLaidOutRow)
{
    struct Case
    {
        const char* name;
        size_t size;
        FileKind kind;
        bool preview;
    };
    // A picture counts as an avatar up to and including 16384 bytes; one byte more makes it an
    // ordinary file without a preview. The 20000 byte gesture shows that this limit does not apply
    // to gestures, and GIF and Bmp show that the case of the extension does not matter.
    const Case cases[] = {
        {"face.GIF", 16384, FileKind::Avatar, true},
        {"face.gif", 16385, FileKind::File, false},
        {"wave.zxa", 20000, FileKind::Gesture, true},
        {"face.Bmp", 100, FileKind::Avatar, true},
        {"notes.txt", 1, FileKind::File, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReceiveFileDlg* dialog = Offer(MakeFile(c.name, c.size));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Kind(), c.kind);
        EXPECT_EQ(Visible(CReceiveFileDlg::kPreview), c.preview);
        EXPECT_EQ(dialog->PreviewWindow() != nullptr, c.preview);
        // The buttons from left to right. A hidden Preview is left out of the row, so the expected
        // positions are those of three buttons spread over the dialog rather than four with a gap.
        std::vector<int> row = {CReceiveFileDlg::kIdentity};
        if (c.preview)
            row.push_back(CReceiveFileDlg::kPreview);
        row.push_back(CReceiveFileDlg::kSaveAs);
        row.push_back(win::IDCANCEL);
        win::RECT client{}, button{};
        dialog->GetClientRect(&client);
        // The width of the Identity button stands for that of the whole row. A client rectangle
        // starts at 0, so its right edge is the width.
        dialog->GetDlgItem(CReceiveFileDlg::kIdentity)->GetClientRect(&button);
        const std::vector<int> xs = inplace::LayoutButtons(int(row.size()), button.right, client.right);
        for (size_t i = 0; i < row.size(); ++i)
            EXPECT_EQ(ButtonX(row[i]), xs[i]) << "button " << row[i];
        // SendMessage returns after the command has been handled, so the end of the dialog can be
        // checked without pumping.
        dialog->SendMessage(win::WM_COMMAND, win::IDCANCEL, 0);
        EXPECT_FALSE(ReceiveOpen()) << "Reject ends the dialog";
    }
    EXPECT_TRUE(site.wire.empty()) << "a reject sends nothing";
}

TEST_F(CReceiveFileDlgTest, LargeFilesAskTheSizeFirstAndNoCancelsTheDownload)
{
    struct Case
    {
        size_t size;
        bool asks;
    };
    // 10240 bytes is the largest size fetched without a question. 10241 is one byte over and is
    // shown as 11K, so a started kilobyte counts as a whole one.
    const Case cases[] = {{10240, false}, {10241, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        site.questions.clear();
        site.answer = false;
        CReceiveFileDlg* dialog = Offer(MakeFile("clip.zxa", c.size));
        ASSERT_NE(dialog, nullptr);
        dialog->OnPreview();
        if (c.asks) {
            ASSERT_EQ(site.questions.size(), 1u);
            // A search limited to position 0 is a test for how the text begins; the rest of the
            // question is left open.
            EXPECT_EQ(site.questions[0].rfind("The size of this file is 11K. ", 0), 0u) << site.questions[0];
            EXPECT_FALSE(dialog->Busy());
            EXPECT_TRUE(site.wire.empty()) << "No fetches nothing";
        } else {
            // Nothing has been pumped since OnPreview, so the accept still lies on the wire and
            // the download cannot have finished: the dialog has to be busy and waiting here.
            EXPECT_TRUE(site.questions.empty());
            EXPECT_TRUE(dialog->Busy());
            EXPECT_TRUE(dialog->Waiting());
        }
        // The pump after the close delivers an accept that is still queued, and the peer's answer
        // then meets a manager without a dialog. It also leaves the wire empty for the next size.
        dialog->SendMessage(win::WM_CLOSE, 0, 0);
        Pump();
    }
}

// The site runs whileAsked inside Ask and only then returns the answer, which is Yes here. The
// dialog's code therefore goes on after a question with its own window already closed, and must
// notice that before it sends an accept, opens a file dialog or starts another waiting period.
TEST_F(CReceiveFileDlgTest, ADialogClosedWhileItsQuestionIsUpAsksNothingMore)
{
    // An error report closes both dialogs while the member still looks at a question.
    site.whileAsked = [this] { manager->CloseSession(); };
    struct Case
    {
        const char* label;
        void (CReceiveFileDlg::*button)();
    };
    const Case cases[] = {{"Preview", &CReceiveFileDlg::OnPreview}, {"Save As", &CReceiveFileDlg::OnSaveAs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CReceiveFileDlg* dialog = Offer(MakeFile("big.zxa", 50000));
        ASSERT_NE(dialog, nullptr);
        site.wire.clear();
        // A path is ready, so a file dialog opened after the close would be answered with OK and
        // would show up in fileDialogs.
        saveAs = folder.path() + "/downloads/big.zxa";
        (dialog->*c.button)();
        EXPECT_FALSE(ReceiveOpen());
        EXPECT_TRUE(site.wire.empty()) << "no accept for a closed dialog";
        EXPECT_TRUE(fileDialogs.empty());
    }

    // The watchdog's question.
    site.whileAsked = nullptr;
    site.questions.clear();
    // At 100 bytes there is no size question, so the first question to come up is the watchdog's.
    CReceiveFileDlg* dialog = Offer(MakeFile("slow.txt", 100));
    ASSERT_NE(dialog, nullptr);
    dialog->OnSaveAs();
    // Dropping the accept keeps the peer from answering, which leaves the dialog waiting.
    site.wire.clear();
    site.whileAsked = [this] { manager->CloseSession(); };
    Wait(3 * 60000);
    EXPECT_FALSE(ReceiveOpen());
    // Yes was answered to a closed dialog. Had it started a new period, a second question would be
    // due by now.
    Wait(3 * 60000);
    EXPECT_EQ(site.questions.size(), 1u);
}

TEST_F(CReceiveFileDlgTest, PreviewShowsThePictureAndSaveAsWritesItWithoutASecondDownload)
{
    const std::string offered = CopyFixture(kSampleGif, "face.gif");
    CReceiveFileDlg* dialog = Offer(offered);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Kind(), FileKind::Avatar);
    dialog->OnPreview();
    // One pump carries the whole exchange: the accept to the peer, its data packet back, and the
    // picture into the preview file.
    Pump();
    EXPECT_EQ(DataPackets(), 1);
    EXPECT_EQ(win::test::ReadWholeFile(dialog->PreviewPath()), win::test::ReadWholeFile(offered));
    EXPECT_EQ(dialog->PreviewPath().rfind(win::files::PrivateTempFolder(), 0), 0u) << "the user's own folder";
    // The balloon slides up in eight steps of 100 ms before the picture shows.
    EXPECT_EQ(dialog->BalloonTop(), CReceiveFileDlg::kFirstBalloonTop);
    Wait(800);
    EXPECT_EQ(dialog->BalloonTop(), 10);
    EXPECT_TRUE(dialog->PreviewWindow()->IsWindowVisible());
    EXPECT_FALSE(dialog->Busy());

    // Preview again: shown again, nothing fetched.
    dialog->PreviewWindow()->ShowWindow(win::SW_HIDE);
    // The window was hidden first, so finding it visible again proves that this call showed it.
    dialog->OnPreview();
    Pump();
    EXPECT_TRUE(dialog->PreviewWindow()->IsWindowVisible());
    EXPECT_EQ(DataPackets(), 1);

    // Copied now because the dialog is gone after the save, and its pointer must not be used from
    // then on.
    const std::string preview = dialog->PreviewPath();
    saveAs = folder.path() + "/avatars/saved.gif";
    dialog->OnSaveAs();
    Pump();
    EXPECT_EQ(win::test::ReadWholeFile(saveAs), win::test::ReadWholeFile(offered));
    EXPECT_EQ(DataPackets(), 1) << "saved from the preview";
    EXPECT_TRUE(site.questions.empty());
    EXPECT_FALSE(ReceiveOpen());
    EXPECT_FALSE(std::filesystem::exists(preview)) << "the preview goes with the dialog";
    ASSERT_EQ(fileDialogs.size(), 1u);
    // The site's avatar folder ends in a slash and the folder handed to the file dialog does not,
    // so the dialog has to trim it.
    EXPECT_EQ(fileDialogs[0].folder, folder.path() + "/avatars");
    EXPECT_EQ(fileDialogs[0].name, "face.gif");
    EXPECT_EQ(site.boxes, std::vector<std::string>{"Send File: File " + saveAs + " successfully saved. "});
}

// The preview keeps the extension as the sender wrote it, so the clean-up must also find names
// such as X.GIF and Wave.Zxa. The path is read before the close, while the dialog still exists.
TEST_F(CReceiveFileDlgTest, APreviewGoesWithTheDialogWhateverTheCaseOfItsExtension)
{
    struct Case
    {
        const char* name;
        const char* fixture;
    };
    const Case cases[] = {{"face.gif", kSampleGif}, {"X.GIF", kSampleGif}, {"Wave.Zxa", kSampleGesture}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReceiveFileDlg* dialog = Offer(CopyFixture(c.fixture, c.name));
        ASSERT_NE(dialog, nullptr);
        dialog->OnPreview();
        Pump();
        const std::string preview = dialog->PreviewPath();
        ASSERT_TRUE(std::filesystem::exists(preview)) << preview;
        dialog->SendMessage(win::WM_CLOSE, 0, 0);
        Pump();
        EXPECT_FALSE(ReceiveOpen());
        EXPECT_FALSE(std::filesystem::exists(preview)) << preview;
    }
}

TEST_F(CReceiveFileDlgTest, SaveAsFetchesAnOrdinaryFileIntoTheChosenPlace)
{
    // The offered name is another member's text: only its base name is proposed, in the user's
    // download folder.
    const std::string offered = MakeFile("report.bin", 20 * 1024);
    // Built by hand because Offer would send the file's real name. The path stays the real one, so
    // the peer can read the bytes when the accept arrives, and the name is set after SetPath so
    // that it is the one offered.
    CTransferFile file;
    file.SetPath(offered);
    file.m_name = "../../report.bin";
    file.m_size = 20 * 1024;
    peer.SendOffer(inplacetest::kMe, file);
    Pump();
    CReceiveFileDlg* dialog = site.receive;
    ASSERT_NE(dialog, nullptr);
    saveAs = folder.path() + "/downloads/report.bin";
    dialog->OnSaveAs();
    // Ask runs inside OnSaveAs, so the question is recorded before anything is pumped. The default
    // answer is Yes and the fetch goes on.
    EXPECT_EQ(site.questions.size(), 1u) << "20 K asks";
    Pump();
    EXPECT_EQ(win::test::ReadWholeFile(saveAs), win::test::ReadWholeFile(offered));
    EXPECT_FALSE(ReceiveOpen());
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].folder, folder.path() + "/downloads");
    EXPECT_EQ(fileDialogs[0].name, "report.bin");
}

TEST_F(CReceiveFileDlgTest, WatchdogAsksEveryThreeMinutesAndClosesWhenTheSenderIsGone)
{
    CReceiveFileDlg* dialog = Offer(MakeFile("slow.txt", 100));
    ASSERT_NE(dialog, nullptr);
    saveAs = folder.path() + "/downloads/slow.txt";
    dialog->OnSaveAs();
    site.wire.clear(); // the sender never answers
    ASSERT_TRUE(dialog->Waiting());
    // The sender is looked up once a minute: two minutes give two lookups, and the third minute
    // brings the question.
    Wait(2 * 60000);
    EXPECT_EQ(site.lookups, (std::vector<std::string>{"Teo", "Teo"}));
    EXPECT_TRUE(site.questions.empty());
    Wait(60000);
    EXPECT_EQ(site.questions, std::vector<std::string>{"The file was not sent yet. Do you want to continue waiting?"});
    Wait(3 * 60000);
    EXPECT_EQ(site.questions.size(), 2u) << "Yes starts three more periods";
    EXPECT_TRUE(ReceiveOpen());

    // A presence reply that names the sender changes nothing; one without him closes the dialog.
    TmblList found;
    found.append(new Found(inplacetest::kPeer));
    // LookUpMember numbers requests by their count, so the size of lookups is the number of the
    // latest one, and only a reply to that is current.
    manager->OnLookupReply(uint32_t(site.lookups.size()), found);
    EXPECT_TRUE(ReceiveOpen());
    // The last request has been answered, so another minute is needed for a new one that the empty
    // reply can belong to.
    Wait(60000);
    manager->OnLookupReply(uint32_t(site.lookups.size()), TmblList());
    Pump();
    EXPECT_FALSE(ReceiveOpen());
    EXPECT_EQ(site.boxes, std::vector<std::string>{"Send File: User Teo not found."});
}

// The site numbers the two lookups 1 and 2, and a reply under another number is ignored. An empty
// reply brings the same box as the watchdog's, but here the dialog stays open because no download
// depends on the sender.
TEST_F(CReceiveFileDlgTest, IdentityLookupOpensTheCardOrSaysTheSenderIsGone)
{
    CReceiveFileDlg* dialog = Offer(MakeFile("a.txt", 10));
    ASSERT_NE(dialog, nullptr);
    dialog->OnIdentity();
    TmblList found;
    found.append(new Found(inplacetest::kPeer));
    manager->OnLookupReply(99, found);
    EXPECT_EQ(site.identities, 0) << "another request's reply";
    manager->OnLookupReply(1, found);
    EXPECT_EQ(site.identities, 1);
    dialog->OnIdentity();
    manager->OnLookupReply(2, TmblList());
    EXPECT_EQ(site.boxes, std::vector<std::string>{"Send File: User Teo not found."});
    EXPECT_TRUE(ReceiveOpen()) << "only the box";
}

TEST_F(CReceiveFileDlgTest, LongSenderNamesSplitTheOfferText)
{
    struct Case
    {
        const char* sender;
        bool split;
    };
    const Case cases[] = {{"Teo", false}, {"Bartholomew-Maximilian-Featherstonehaugh", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        CTransferFile file;
        file.SetPath(MakeFile("a.txt", 10));
        file.m_size = 10;
        file.m_owner = inplacetest::kPeer;
        file.m_transferId = 1;
        // Started directly because Pump always names the peer Teo. The manager does not know this
        // dialog, so the test fills in the owner and transfer id itself and destroys the window at
        // the end.
        CReceiveFileDlg* dialog = CReceiveFileDlg::Start(site, site.widgets, *manager, inplacetest::kPeer, c.sender, file);
        ASSERT_NE(dialog, nullptr);
        // Paints at once, so the offer text has been drawn before the split is read.
        dialog->UpdateWindow();
        EXPECT_EQ(dialog->OfferLineSplit(), c.split);
        dialog->DestroyWindow();
    }
}

TEST_F(CReceiveFileDlgTest, PicturesOfAFileAGestureAndAnAvatarOfferedAndWaiting)
{
    // The pump lets the invalidated dialog paint before its rectangle is cut out of the screen. It
    // also delivers whispers, so whatever must not arrive yet has to be off the wire before this
    // is called.
    const auto save = [&](CReceiveFileDlg* dialog, const std::string& name) {
        dialog->Invalidate();
        Pump();
        win::RECT window{};
        dialog->GetWindowRect(&window);
        EXPECT_TRUE(win::present::HeadlessPresenter::SaveScreenPng(folder.path(name), &window));
    };
    struct Case
    {
        std::string path;
        const char* name;
    };
    const Case cases[] = {{MakeFile("report.pdf", 50000), "file"},
                          {CopyFixture(kSampleGesture, "wave.zxa"), "gesture"},
                          {CopyFixture(kSampleGif, "face.gif"), "avatar"}};
    for (const Case& c : cases) {
        CReceiveFileDlg* dialog = Offer(c.path);
        ASSERT_NE(dialog, nullptr);
        save(dialog, std::string("zx-receive-") + c.name + "-offered.png");
        saveAs = folder.path() + "/downloads/" + c.name;
        dialog->OnSaveAs();
        // Without this the pump inside save would complete the download and close the dialog, and
        // there would be no waiting state to picture.
        site.wire.clear();
        save(dialog, std::string("zx-receive-") + c.name + "-waiting.png");
        dialog->SendMessage(win::WM_CLOSE, 0, 0);
        Pump();
    }
}

} // namespace

// Instant messages between the chat client and a second client of the communication library
// (ann) in one place of the loopback test server: a typed nickname is looked up with message 10
// and the message goes out as message 5 with its gesture block (both pinned as the server read
// them); ann's message reaches Rolf's conversation page in reply mode with the sound's bytes
// handed to the player, and the reply takes the input page's road back to her.

#include "client/community/im/CImDlg.h"
#include "client/community/im/CImTab.h"
#include "client/community/im/CPendingList.h"
#include "client/community/im/IImTabSite.h"
#include "client/community/im/ImPageMaker.h"
#include "client/core/place/CMsgBlock.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxElementData.h"
#include "platform/controls/Controls.h"
#include "platform/user/wm/WinUserWm.h"
#include "server/wire/HexText.h"
#include "tests/client/community/im/ImWindowTestSite.h"
#include "tests/client/core/CoreTestKit.h"
#include "client/core/services/IPlaceService.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/client/room/ChatPagesServerKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace imserver {
namespace {

using chatpagesserver::ChatPagesServerTest;
using coretest::HexU32;
using imtest::RecordingImSite;

// The pending list's place is the real one; the chat window's conversation pages are the tab
// host's; the sound goes to a recording player.
class PlacePendingSite : public IPendingListSite, public RecordingMessageBoxes, public IPlaceService
{
public:
    uint32_t SendLookup(const std::string& name) override { return place->SendRequest(name, 0, 1, 0); }
    void Whisper(uint32_t memberId, const std::string& text, const TmblBuffer& data) override
    {
        place->whisper(memberId, text, data);
    }
    void NotifyPrivateSay(const std::string& /*text*/, const TmblBuffer& /*data*/) override {}
    void Took(const Box& box) override
    {
        boxes.push_back(std::to_string(box.ids.formatId) + " " + box.args.at(0));
    }
    bool PlayImSound() override { return true; }
    std::string ImSoundFile() override { return soundFile; }
    void PlayWave(const uint8_t* data, size_t size) override { played.emplace_back(data, data + size); }
    void AddImLine(uint32_t senderId, const std::string& senderName, const std::string& text,
                   const TmblBuffer& data, const std::string& sentText, const std::string& shownName) override
    {
        const CMsgBlock block = data.length() >= 2
                                    ? CMsgBlock(data.data()[0], data.data()[1], data.length() - 2, data.data() + 2)
                                    : CMsgBlock();
        host->OpenImPage(ImSenderRecord{senderId, senderName}, text, &block, sentText, 0, shownName);
    }

    CPlace* place = nullptr;
    CChatTabHost* host = nullptr;
    std::string soundFile;
    std::vector<std::string> boxes;
    std::vector<std::vector<uint8_t>> played;
};

class ImServerTest : public ChatPagesServerTest
{
protected:
    IChatPageMaker& PageMaker() override { return imMaker; }

    void SetUp() override
    {
        ChatPagesServerTest::SetUp();
        CoreNeighbours neighbours = app->Neighbours();
        neighbours.pending = &pending;
        app->SetNeighbours(neighbours);
        pendingSite.place = &Place();
    }
    void TearDown() override
    {
        for (auto [key, window] : std::map<uint32_t, CImDlg*>(imSite.windows))
            window->DestroyWindow();
        ChatPagesServerTest::TearDown();
    }

    void EnterWithAnnAndPages()
    {
        tabSite.imInternal = true; // conversation pages stand in the tab host
        EnterWithAnn();
        pendingSite.host = host.get();
    }

    void Click(win::HWND dialog, int id)
    {
        win::SendMessage(dialog, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(dialog, id)));
    }
    std::string RolfId() { return HexU32(Place().myself()->id()); }
    // Message 5 from Rolf to ann as the server read it: the header's flag byte, Rolf's id, the
    // text and the data block (given as literal bytes), ann's id.
    std::string WhisperBytes(const char* textAndBlock)
    {
        return "00 05 00 " + RolfId() + " " + zxserver::hexText(zxserver::hexBytes(textAndBlock)) + " " +
               HexU32(annId);
    }

    PlacePendingSite pendingSite;
    CPendingList pending{pendingSite, pendingSite, pendingSite};
    std::vector<std::string> log; // the windows' boxes and idle resets
    RecordingImSite imSite{pending, log};
    ImPageMaker imMaker{inputSite, broadcastSite, imSite, inputSite, echoed, inputSite, roomApp};
};

TEST_F(ImServerTest, ATypedNicknameIsLookedUpAndAnExactMatchIsSentWithItsGesture)
{
    Model()->definePlace("room.htm", 20);
    EnterWithAnnAndPages();
    CImDlg* dialog = CImDlg::ShowNewImWindow(imSite, imSite, roomApp);
    ASSERT_NE(dialog, nullptr);
    win::SetDlgItemText(dialog->m_hWnd, CImDlg::kRecipientEdit, "ANN");
    win::SetDlgItemText(dialog->m_hWnd, CImDlg::kMessageEdit, "hello ann");
    dialog->gestureButton.text = "wave"; // as the palette's choice leaves it
    dialog->UpdateButtons();
    Click(dialog->m_hWnd, CImDlg::kSendButton);
    const uint32_t request = dialog->request;
    ASSERT_NE(request, 0u);

    ASSERT_TRUE(Until([&] { return imSite.GetImWindow(0) == nullptr; })) << "sent once the answer came";
    // Message 10: the header's flag byte, Rolf's id, the request's number, the value 0, the
    // nickname, the flags 0 and 1.
    EXPECT_EQ(SentBy(Model()->connectionOf("Rolf"), "00 0a"),
              std::vector<std::string>{"00 0a 00 " + RolfId() + " " + HexU32(request) + " 00 00 00 00 " +
                                       zxserver::hexText(zxserver::hexBytes("00 03 'ANN' 00 01"))});
    AnnHeardUpTo("place whispered Rolf:100 'hello ann' 7");
    // The gesture block: type 1, subtype 0, the name behind its count byte.
    EXPECT_EQ(SentBy(Model()->connectionOf("Rolf"), "00 05"),
              std::vector<std::string>{WhisperBytes("00 09 'hello ann' 00 00 00 07 01 00 04 'wave'")});
    EXPECT_EQ(log, std::vector<std::string>{"idle 0"}) << "no box; the idle count starts again";
    ASSERT_EQ(pending.Entries().size(), 1u);
    EXPECT_EQ(pending.Entries()[0].memberId, annId);
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

TEST_F(ImServerTest, AnnsMessageOpensAPageInReplyModeAndTheReplyGoesBackToHer)
{
    Model()->definePlace("room.htm", 20);
    EnterWithAnnAndPages();
    const std::filesystem::path sound = std::filesystem::path(::testing::TempDir()) / "ImAlert.wav";
    const std::vector<uint8_t> wave = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    std::ofstream(sound, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), wave.size());
    pendingSite.soundFile = sound.string();

    ASSERT_EQ(ann->place->whisper(Place().myself()->id(), "hi Rolf", TmblBuffer()), 0u);
    ASSERT_TRUE(Until([&] { return host->FindPageByMemberId(annId) != nullptr; }));
    auto* page = dynamic_cast<CImTab*>(host->FindPageByMemberId(annId));
    ASSERT_NE(page, nullptr) << "the program's maker makes the conversation page";
    EXPECT_EQ(pendingSite.played, std::vector<std::vector<uint8_t>>{wave});
    EXPECT_EQ(Lines(*page), std::vector<std::string>{Shown("hi Rolf", 0)});
    EXPECT_TRUE(page->replyMode);
    host->ActivatePage(page, true); // the member turns to its tab
    EXPECT_FALSE(page->chatLine.IsWindowVisible());
    EXPECT_TRUE(page->respondButton.IsWindowVisible());
    EXPECT_TRUE(page->cancelButton.IsWindowVisible());

    Click(page->m_hWnd, CImTab::kRespondId);
    EXPECT_FALSE(page->replyMode);
    EXPECT_TRUE(page->chatLine.IsWindowVisible());
    EXPECT_FALSE(page->respondButton.IsWindowVisible());
    TypeAndSend(*page, "hi ann");
    EXPECT_EQ(AnnHeardUpTo("place whispered Rolf:100 'hi ann' 0"), "place whispered Rolf:100 'hi ann' 0");
    EXPECT_EQ(SentBy(Model()->connectionOf("Rolf"), "00 05"),
              std::vector<std::string>{WhisperBytes("00 06 'hi ann' 00 00 00 00")});
    EXPECT_EQ(Lines(*page), (std::vector<std::string>{Shown("hi Rolf", 0), Shown("hi ann", chatpagesserver::kOwnLineColour)}));
    EXPECT_EQ(Model()->problems(), std::vector<std::string>{});
}

TEST_F(ImServerTest, IdentityAsksForThePartnerAndCancelClosesThePageWithItsEntry)
{
    Model()->definePlace("room.htm", 20);
    EnterWithAnnAndPages();
    ASSERT_EQ(ann->place->whisper(Place().myself()->id(), "knock knock", TmblBuffer()), 0u);
    ASSERT_TRUE(Until([&] { return host->FindPageByMemberId(annId) != nullptr; }));
    auto* page = dynamic_cast<CImTab*>(host->FindPageByMemberId(annId));
    ASSERT_NE(page, nullptr);
    host->ActivatePage(page, true);

    Click(page->m_hWnd, CImTab::kIdentityId);
    EXPECT_EQ(imSite.identities, std::vector<uint32_t>{annId});
    Click(page->m_hWnd, CImTab::kCancelId);
    EXPECT_EQ(host->FindPageByMemberId(annId), nullptr);
    EXPECT_EQ(tabSite.removedPending, std::vector<uint32_t>{annId}) << "the tab host removes the entry";
}

} // namespace
} // namespace imserver

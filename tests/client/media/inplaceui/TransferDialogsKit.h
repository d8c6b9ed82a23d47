/*
 * Plays both ends of a transfer in one test. The manager, through Site, and PeerEngine push their
 * blocks onto the same queue, and nothing is delivered until Pump takes them off, logs them and
 * hands each to the engine it is addressed to. Between a dialog call and the next Pump a test can
 * therefore inspect the wire, or clear it to play a silent sender. Questions and file dialogs are
 * answered at once from values the test sets beforehand, and Wait is what moves the clock for the
 * dialogs' timers.
 */
#pragma once
// What the tests of the Receive File and Send File dialogs share: the real manager and dialogs on
// the headless screen with the dialogs' resources, a program site that records boxes, questions,
// lookups and hand-overs, and a second member's protocol engine joined to the manager through a
// whisper queue that the test pumps together with the window messages.

#include "client/media/inplace/CInPlaceTransfer.h"
#include "client/media/inplaceui/CReceiveFileDlg.h"
#include "client/media/inplaceui/CSendFileDlg.h"
#include "client/media/inplaceui/IInPlaceDialogSite.h"
#include "client/core/signals/SafeFileName.h"
#include "lib/tmbl/TmblBuffer.h"
#include "platform/base/Clock.h"
#include "platform/controls/FileDialogs.h"
#include "platform/framework/CWinApp.h"
#include "testing/support/TempFolder.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "tests/client/core/services/RecordingPlaceService.h"
#include "tests/client/room/FakeRoomApp.h"
#include "tests/platform/framework/FrameworkTestSupport.h"
#include "tests/platform/user/wm/WmTestSupport.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace inplacetest {

using Bytes = std::vector<uint8_t>;

// Pump routes by these two ids, so they must differ. A block for any other id is logged and then
// dropped.
constexpr uint32_t kMe = 0x10;
constexpr uint32_t kPeer = 0x20;
constexpr uint8_t kDataType = 2;

struct Whisper
{
    uint32_t to;
    Bytes block;
};

// The other member: offers files and answers accepts by the protocol, recording what it got.
class PeerEngine : public CTransferProtocol
{
public:
    // Only a reference to the queue is kept, so the queue must outlive the engine.
    explicit PeerEngine(std::deque<Whisper>& wire) : m_wire(wire) {}
    void OnFileReceived(uint32_t, const CTransferFile& entry) override
    {
        // Built with an explicit length, so zero bytes in the file do not cut it short.
        received.emplace_back(reinterpret_cast<const char*>(entry.m_data.data()), entry.m_data.length());
    }
    std::vector<std::string> received;

protected:
    void SendWhisper(uint32_t target, const TmblBuffer& block) override
    {
        // The bytes are copied, because the block has to stay valid in the queue after this call
        // returns.
        m_wire.push_back({target, Bytes(block.data(), block.data() + block.length())});
    }
    // Makes the shared protocol code act as the other member, while the site answers kMe for the
    // manager.
    uint32_t LocalMemberId() const override { return kPeer; }
    bool TransfersOff() const override { return false; }

private:
    std::deque<Whisper>& m_wire;
};

class Site : public inplace::IInPlaceTransferSite,
             public inplace::IInPlaceDialogSite,
             public RecordingChatLines,
             public RecordingPlaceService
{
public:
    // The host the dialogs' controls are made with.
    roomtest::FakeRoomApp widgets{roomtest::kLibraryEdition};

    // ---- the manager's ----
    void Took(const Whispered& whisper, const TmblBuffer& /*data*/) override
    {
        // The peer's blocks go onto this queue too, so both directions are delivered in the order
        // they were sent.
        wire.push_back({whisper.memberId, Bytes(whisper.data.begin(), whisper.data.end())});
    }
    uint32_t MyselfId() override { return kMe; }
    bool TransfersAllowed() override { return true; }
    bool MainWindowMinimised() override { return false; }
    std::string String(uint32_t id) override { return win::AfxLoadString(id); }
    // Recorded at once instead of being posted, so a test finds the box without pumping.
    void PostMessageBox(uint32_t prefixId, const std::string& text) override { PostBox(prefixId, text); }
    void Took(const Line& line) override
    {
        if (line.what == Line::What::StatusText)
            statuses.push_back(line.text);
    }
    // Only counted here; Pump turns each count into one call of the manager's OnMessage.
    void PostTransferMessage() override { ++posted; }
    std::string GestureFolder() override { return gestureFolder; }
    void RescanGestures() override { ++rescans; }
    std::string SelectedGestureTitle() override { return "wave"; }
    void ClearGestureSelection() override {}
    inplace::IReceiveFileDialog* OpenReceiveDialog(CInPlaceTransfer& manager, uint32_t senderId,
                                                   const std::string& senderName, const CTransferFile& file) override
    {
        // The pointer is kept for the tests and is not cleared when the dialog closes. Whether it
        // is still open has to be asked of the manager.
        receive = CReceiveFileDlg::Start(*this, widgets, manager, senderId, senderName, file);
        return receive;
    }
    inplace::ISendFileDialog* OpenSendDialog(CInPlaceTransfer& manager, const std::string& path, uint32_t memberId,
                                             const std::string& memberName) override
    {
        send = CSendFileDlg::Start(*this, manager, path, memberId, memberName);
        return send;
    }

    // ---- the dialogs' ----
    win::COLORREF Color(int index) override { return win::RGB(40 + 10 * index, 200 - 5 * index, 160 + 4 * index); }
    void ShowBox(uint32_t prefixId, const std::string& text) override
    {
        boxes.push_back(String(prefixId) + ": " + text);
    }
    void PostBox(uint32_t prefixId, const std::string& text) override { ShowBox(prefixId, text); }
    bool Ask(const std::string& text) override
    {
        // Recorded before whileAsked runs, so the question counts even when the dialog is closed
        // under it. The answer is read last, so whileAsked may still change it.
        questions.push_back(text);
        if (whileAsked)
            whileAsked();
        return answer;
    }
    void SetModal(bool modal) override { modalChanges.push_back(modal); }
    uint32_t LookUpMember(const std::string& name) override
    {
        lookups.push_back(name);
        // The request number is the count so far: 1 for the first lookup, 2 for the second. Tests
        // use the size of lookups as the number of the latest request.
        return uint32_t(lookups.size());
    }
    void ShowIdentity(const ZxElementData&) override { ++identities; }
    std::string AvatarFolder() override { return avatarFolder; }
    std::string DownloadFolder() override { return downloadFolder; }
    std::string SafeFileName(const std::string& offered) override { return signals::SafeFileName(offered); }
    bool LargeAvatars() override { return false; }
    void OpenGesturePalette(const win::RECT&) override { ++paletteOpenings; }
    // Without a chosen avatar this is empty, as if the member had picked none.
    std::optional<std::string> ChooseAvatar(const std::string&) override { return chosenAvatar; }
    CBalloonManager* Balloons() override { return nullptr; }
    bool SendPeerToPeer(uint32_t memberId, const std::string&, const std::string& path) override
    {
        handedOver.push_back(std::to_string(memberId) + " " + path);
        return true;
    }

    std::deque<inplacetest::Whisper> wire;
    std::string gestureFolder, avatarFolder, downloadFolder;
    std::optional<std::string> chosenAvatar;
    bool answer = true;
    // What happens elsewhere while a question is up.
    std::function<void()> whileAsked;
    int posted = 0;
    int rescans = 0;
    int identities = 0;
    int paletteOpenings = 0;
    std::vector<std::string> statuses, boxes, questions, lookups, handedOver;
    std::vector<bool> modalChanges;
    CReceiveFileDlg* receive = nullptr;
    CSendFileDlg* send = nullptr;
};

class TransferDialogTest : public win::test::WmTest
{
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        win::wm::SetScreenSize(800, 600);
        site.gestureFolder = folder.path() + "/gestures";
        // Unlike the other two folders this one ends in a slash, and a test relies on that to see
        // it trimmed.
        site.avatarFolder = folder.path() + "/avatars/";
        site.downloadFolder = folder.path() + "/downloads";
        for (const std::string& sub : {site.gestureFolder, site.avatarFolder, site.downloadFolder})
            std::filesystem::create_directories(sub);
        // Answers each Save As dialog without showing it. saveAs is read when the dialog comes up,
        // so a test must set it before OnSaveAs.
        win::SetFileDialogScript([this](const win::FileDialogShown& shown) {
            fileDialogs.push_back(shown);
            win::FileDialogAnswer answer;
            answer.name = saveAs;
            answer.button = saveAs.empty() ? win::IDCANCEL : win::IDOK;
            return answer;
        });
    }
    void TearDown() override
    {
        // The script holds a pointer to this fixture and would otherwise outlast it.
        win::SetFileDialogScript(nullptr);
        // The manager goes before the window support it works with is taken down, and while the
        // site it refers to still exists.
        manager.reset();
        WmTest::TearDown();
    }

    // A file of size bytes below the folder "offered" (or the relative place given).
    std::string MakeFile(const std::string& name, size_t size, const std::string& under = "offered")
    {
        // The bytes run 3, 10, 17 and so on, and repeat only after 256, so a lost or shifted piece
        // shows up in a comparison. The content is no real picture or gesture, so tests that show
        // a preview use CopyFixture.
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + 3);
        return folder.write(under + "/" + name, bytes);
    }
    std::string CopyFixture(const std::string& fixture, const std::string& name)
    {
        return folder.write("offered/" + name, win::test::ReadWholeFile(std::string(ZX_SOURCE_DIR) + "/" + fixture));
    }

    // Delivers the whispers both ways, the chat window's 0x508 and the window messages, until
    // nothing moves.
    void Pump()
    {
        // One thing handled can cause another, such as a posted message that sends a whisper, so
        // the rounds go on until one passes with nothing moved.
        for (bool moved = true; moved;) {
            moved = false;
            while (!site.wire.empty()) {
                // Taken off the queue before it is handled, because the handler may push its reply
                // onto the same queue. The inner loop then delivers that reply as well.
                const inplacetest::Whisper w = std::move(site.wire.front());
                site.wire.pop_front();
                log.push_back(w);
                const TmblBuffer block(uint32_t(w.block.size()), w.block.data(), true);
                if (w.to == kPeer)
                    peer.HandlePacket(kMe, "Runner", block);
                else if (w.to == kMe)
                    manager->OnWhisperData(kPeer, "Teo", block);
                moved = true;
            }
            if (site.posted > 0) {
                // Counted down before the call, so a message posted from inside OnMessage is kept
                // for the next round.
                --site.posted;
                manager->OnMessage(0, 0);
                moved = true;
            }
            if (win::test::Pump() > 0)
                moved = true;
        }
    }
    // The clock moves on by ms in steps of the shortest timer (100 ms), everything due running
    // after each.
    void Wait(uint64_t ms)
    {
        // A time that is not a multiple of 100 is rounded up: 250 advances 300. Stepping matters,
        // because one big jump would not let replies and windows catch up between two timer ticks.
        for (uint64_t step = 0; step < ms; step += 100) {
            win::clock::Advance(100);
            Pump();
        }
    }
    // The peer offers the file at path; the Receive File dialog opens.
    CReceiveFileDlg* Offer(const std::string& path)
    {
        CTransferFile file;
        file.SetPath(path);
        // The size is set separately from the path, because the offer states it and the receiver
        // judges the kind and the size question by it.
        file.m_size = uint32_t(std::filesystem::file_size(path));
        peer.SendOffer(kMe, file);
        Pump();
        return site.receive;
    }
    // How many DATA packets went by.
    int DataPackets() const
    {
        int n = 0;
        for (const inplacetest::Whisper& w : log)
            n += w.block.size() > 2 && w.block[2] == kDataType;
        return n;
    }
    bool ReceiveOpen() const { return manager->IsReceiveFileOpen(); }

    win::test::TempFolder folder{"zx-inplace-dialogs"};
    // The dialogs' own resources and the shared strings they show (155, 208, 61240).
    win::fwtest::ResourceScope resources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/InPlaceTransfer.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/AvatarCommands.zxr\"\ninclude \"" ZX_SOURCE_DIR "/resources/PlaceLinks.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/TourSetup.zxr\"\ninclude \"" ZX_SOURCE_DIR "/platform/framework/Framework.zxr\"\n")};
    // The order of these members matters: the peer refers to the site's wire and the manager to
    // the site itself, so the site is made before both and destroyed after them.
    Site site;
    PeerEngine peer{site.wire};
    // The site fills three roles for the manager, so it is passed three times.
    std::unique_ptr<CInPlaceTransfer> manager = std::make_unique<CInPlaceTransfer>(site, site, site);
    // Holds the blocks of both directions for the whole test and is not emptied, so DataPackets
    // counts from the start of the test.
    std::vector<inplacetest::Whisper> log;
    std::vector<win::FileDialogShown> fileDialogs;
    // What the Save As file dialog answers; empty: Cancel.
    std::string saveAs;
};

} // namespace inplacetest

/*
 * Drives a CInPlaceTransfer from both ends: raw packets go in as if a peer had whispered them, and
 * a fake site records what comes out as boxes, status texts, whispers and dialogs. The manager
 * opens its dialogs through the site, which keeps a bare pointer to each; a closing dialog clears
 * that pointer, reports to the manager and deletes itself. A receive runs offer, accept, data, and
 * a preview also needs OnMessage to deliver it. Where counts or open dialogs would carry over
 * between table rows, each row builds its own site and manager.
 */
#include "client/media/inplace/CInPlaceTransfer.h"
#include "client/media/inplace/TransferStringIds.h"
#include "lib/tmbl/TmblBuffer.h"
#include "platform/base/AtomicFile.h"
#include "testing/support/TempFolder.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "tests/client/core/services/RecordingPlaceService.h"
#include "tests/client/media/transfer/TransferBus.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace inplace {
namespace {

using transfer::test::Bytes;
using transfer::test::Packet;
using transfer::test::U32;

constexpr uint32_t kMe = 0x10;
// Deliver's callers and the packet headers use this id for the counterpart. Tests that need a
// third member pass 0x30, which has to stay different from it.
constexpr uint32_t kPeer = 0x20;

// String looks ids up with at(), which throws for an id not listed, so a text newly used by the
// manager needs an entry here. The sending text holds a real backslash before each quote, and the
// progress test expects the same backslashes.
const std::map<uint32_t, std::string> kTexts = {
    {IDS_SENDING_FILE, "Sending file: \\\"%s\\\""},
    {IDS_SEND_PERCENT, "%d percent of file: %s sent..."},
    {IDS_FILE_SENT, "File: %s successfully sent"},
    {IDS_INFORMATION, "Information"},
    {IDS_USER_NOT_FOUND, "User %s not found."},
    {IDS_UNABLE_TO_READ, "Unable to read file: %s"},
    {IDS_SAVE_FAILED, "Error while saving file %s. Check that your disk is not full or write-protected."},
    {IDS_FILE_CHANGED, "File %s has been changed and will not be transferred."},
    {IDS_MEMBER_BUSY, "%s is currently not able to send or receive files. Please try again later."},
    {IDS_SEND_FILE, "Send File"},
    {IDS_NO_LONGER_WILLING, "%s is no longer willing to give you this file"},
    {IDS_FILE_SAVED, "File %s successfully saved. "},
};

class FakeReceiveDialog;
class FakeSendDialog;

// The program as the manager sees it; every box, status text and whisper recorded.
class FakeSite : public IInPlaceTransferSite, public RecordingChatLines, public RecordingPlaceService
{
public:
    void Took(const Whispered& whisper, const TmblBuffer& /*data*/) override
    {
        // Transfer packets travel in the data part alone, so each recorded whisper must have an
        // empty text.
        EXPECT_EQ(whisper.text, "");
        whispers.push_back({whisper.memberId, Bytes(whisper.data.begin(), whisper.data.end())});
    }
    uint32_t MyselfId() override { return kMe; }
    bool TransfersAllowed() override { return allowed; }
    bool MainWindowMinimised() override { return minimised; }
    std::string String(uint32_t id) override { return kTexts.at(id); }
    void PostMessageBox(uint32_t prefixId, const std::string& text) override
    {
        boxes.push_back({prefixId, text});
    }
    void Took(const Line& line) override
    {
        // Other kinds of chat line are dropped, so a check on statuses says nothing about them.
        if (line.what == Line::What::StatusText)
            statuses.push_back(line.text);
    }
    // Only counts. Nothing calls the manager back, so a test has to run OnMessage itself to play
    // the posted message.
    void PostTransferMessage() override { ++posted; }
    std::string GestureFolder() override { return gestureFolder; }
    void RescanGestures() override { ++rescans; }
    std::string SelectedGestureTitle() override { return selectedGesture; }
    void ClearGestureSelection() override { selectedGesture.clear(); }
    IReceiveFileDialog* OpenReceiveDialog(CInPlaceTransfer& manager, uint32_t senderId, const std::string&,
                                          const CTransferFile& file) override;
    ISendFileDialog* OpenSendDialog(CInPlaceTransfer& manager, const std::string& path, uint32_t,
                                    const std::string&) override;

    bool allowed = true;
    bool minimised = false;
    std::string gestureFolder = "/home/m/gestures";
    std::string selectedGesture = "wave";
    std::vector<std::pair<uint32_t, Bytes>> whispers;
    std::vector<std::pair<uint32_t, std::string>> boxes;
    std::vector<std::string> statuses;
    int posted = 0;
    int rescans = 0;
    // Not owned: set on opening and cleared by the dialog's own Close, so null means closed. A
    // copy of the pointer kept past Close would dangle.
    FakeReceiveDialog* receive = nullptr;
    FakeSendDialog* send = nullptr;
};

// Dialogs that delete themselves on Close and report back, as the windows do.
class FakeReceiveDialog : public IReceiveFileDialog
{
public:
    FakeReceiveDialog(CInPlaceTransfer& manager, FakeSite& site, uint32_t sender, const CTransferFile& file)
        : m_manager(manager), m_site(site), m_sender(sender), m_file(file)
    {
    }
    void OnPreviewData(const CTransferFile& file) override
    {
        // Built with an explicit length, so a zero byte in the preview would not cut the
        // comparison short.
        previews.push_back(
            std::string(reinterpret_cast<const char*>(file.m_data.data()), file.m_data.length()));
    }
    // Finish and Close end alike, so a null site.receive cannot tell which of them was called.
    void Finish() override { Close(); }
    // The site's pointer is cleared before the manager is told, so whatever runs inside
    // OnReceiveDialogGone already finds no open dialog. The deletion comes last because the call
    // before it still reads m_manager, m_sender and m_file.
    void Close() override
    {
        m_site.receive = nullptr;
        m_manager.OnReceiveDialogGone(m_sender, m_file);
        delete this;
    }
    void Enable(bool enable) override { enabled = enable; }
    void OnLookupReply(uint32_t, const TmblList&) override {}

    std::vector<std::string> previews;
    bool enabled = true;

private:
    CInPlaceTransfer& m_manager;
    FakeSite& m_site;
    uint32_t m_sender;
    // A copy, so that Close can still name the transfer after the object passed on opening has
    // gone.
    CTransferFile m_file;
};

class FakeSendDialog : public ISendFileDialog
{
public:
    FakeSendDialog(CInPlaceTransfer& manager, FakeSite& site) : m_manager(manager), m_site(site) {}
    // Answers from a public field, so a test can switch an open dialog between waiting and not
    // waiting.
    bool WaitsForGesture() const override { return waitsForGesture; }
    void SetGesture(const std::string& path) override { gesture = path; }
    // Same order as in the receive dialog: pointer cleared, manager told, and only then the
    // deletion, since both steps go through members.
    void Close() override
    {
        m_site.send = nullptr;
        m_manager.OnSendDialogGone();
        delete this;
    }
    void Enable(bool enable) override { enabled = enable; }

    bool waitsForGesture = true;
    std::string gesture;
    bool enabled = true;

private:
    CInPlaceTransfer& m_manager;
    FakeSite& m_site;
};

IReceiveFileDialog* FakeSite::OpenReceiveDialog(CInPlaceTransfer& manager, uint32_t senderId,
                                                const std::string&, const CTransferFile& file)
{
    // Has no owner but itself; Close frees it. Opening a second one before the first is closed
    // would overwrite the only pointer to it that the site has.
    receive = new FakeReceiveDialog(manager, *this, senderId, file);
    return receive;
}

ISendFileDialog* FakeSite::OpenSendDialog(CInPlaceTransfer& manager, const std::string&, uint32_t,
                                          const std::string&)
{
    // Path and member are dropped, so tests can see that a dialog opened but not what it was
    // opened with.
    send = new FakeSendDialog(manager, *this);
    return send;
}

// A header of the peer's transfer 1.
Bytes PeerHeader(const std::string& name, uint32_t size)
{
    // The name is preceded by its length in two bytes, high byte first: "a.gif" gives 0, 5. Id 1
    // and owner kPeer are fixed, and Accept fills in the same pair so that it names the same
    // transfer.
    return Packet({U32(1),
                   U32(kPeer),
                   {uint8_t(name.size() >> 8), uint8_t(name.size())},
                   Bytes(name.begin(), name.end()),
                   U32(size)});
}

class InPlaceTransferTest : public ::testing::Test
{
protected:
    void Deliver(uint32_t from, const Bytes& block)
    {
        // The display name is Peer whatever id is given, so a test that needs another name calls
        // OnWhisperData directly.
        manager.OnWhisperData(from, "Peer", TmblBuffer(uint32_t(block.size()), block.data(), true));
    }
    // The peer offers a file; the Receive File dialog opens on it.
    void PeerOffers(const std::string& name, uint32_t size)
    {
        Deliver(kPeer, Packet({{6, 1, 0}, PeerHeader(name, size)}));
        // Fails on an offer that opened no dialog, so tests expecting a refusal send the packet
        // through Deliver instead.
        ASSERT_NE(site.receive, nullptr);
    }
    // The dialog asks for the file (a save to path, or a preview).
    void Accept(const std::string& name, uint32_t size, const std::string& path, bool preview)
    {
        CTransferFile file;
        file.m_transferId = 1;
        file.m_owner = kPeer;
        file.m_size = size;
        // A preview goes by the marker instead of the file's name. The flag set below still tells
        // it apart from a real file that bears the marker as its name.
        file.m_name = preview ? "~Preview" : name;
        file.m_path = path;
        file.m_preview = preview;
        manager.SendAccept(kPeer, "Peer", file);
    }
    void PeerSendsData(const std::string& name, const std::string& bytes)
    {
        // The size goes in twice, in the header and before the bytes, both taken from
        // bytes.size(), so the file arrives complete in one packet. Tests offer the same size
        // beforehand, such as 3 for "GIF".
        Deliver(kPeer, Packet({{6, 1, 2},
                               PeerHeader(name, uint32_t(bytes.size())),
                               U32(uint32_t(bytes.size())),
                               Bytes(bytes.begin(), bytes.end())}));
    }

    win::test::TempFolder folder;
    FakeSite site;
    // Declared after site because members are built in order and destroyed in reverse: the manager
    // is given the site for three roles and has to go before it.
    CInPlaceTransfer manager{site, site, site};
};

TEST_F(InPlaceTransferTest, PreviewIsHandedOverThroughTheChatWindowMessageWhileTheDialogIsOpen)
{
    PeerOffers("a.gif", 3);
    Accept("a.gif", 3, "~Preview", true);
    PeerSendsData("a.gif", "GIF");
    // Arriving data only posts a message; the preview reaches the dialog when OnMessage runs. The
    // second OnMessage below shows that the pending preview was used up by the first.
    EXPECT_EQ(site.posted, 1);
    ASSERT_NE(site.receive, nullptr);
    EXPECT_TRUE(site.receive->previews.empty()) << "not before the message";
    manager.OnMessage(0, 0);
    EXPECT_EQ(site.receive->previews, std::vector<std::string>{"GIF"});
    manager.OnMessage(0, 0);
    EXPECT_EQ(site.receive->previews.size(), 1u) << "one preview, handed over once";
    EXPECT_TRUE(site.boxes.empty()) << "a preview is never saved";

    // Closed before the message: the preview is dropped.
    Accept("a.gif", 3, "~Preview", true);
    // The first dialog is still open here, so this second preview was accepted without a new
    // offer.
    PeerSendsData("a.gif", "GIF");
    site.receive->Close();
    // The posted message outlives the dialog, so OnMessage has to cope with having nowhere to hand
    // the preview.
    manager.OnMessage(0, 0);
    EXPECT_EQ(manager.OpenTransfers(), 0u);
}

TEST_F(InPlaceTransferTest, FileNamedLikeThePreviewMarkerIsSaved)
{
    PeerOffers("~Preview", 2);
    // The name equals the marker but the preview flag is off. If the name decided, the bytes would
    // be treated as a preview and no file would appear at the path.
    Accept("~Preview", 2, folder.path("~Preview"), false);
    PeerSendsData("~Preview", "ok");
    EXPECT_EQ(win::test::ReadWholeFile(folder.path("~Preview")), "ok");
    EXPECT_EQ(site.receive, nullptr) << "the dialog finished";
}

// Each row prepares a target, saves the three bytes "new" to it and checks content, mode,
// leftovers, palette, box and status together. The rows share one folder, so their names must
// differ.
TEST_F(InPlaceTransferTest, SavingReceivedFiles)
{
    struct Case
    {
        const char* what;
        const char* name;
        const char* before; // the file already there, or null
        // Applied only when `before` is set. A new file has 0 here, which is why the root check
        // further down also tests `before`.
        unsigned modeBefore;
        bool linkBefore; // the name is a link to the file "victim.txt" holding `before`
        bool failWrite;
        bool saved;
        // A successful save ends at 0600 even over a 0644 file, while a refused or failed one
        // leaves the old bits, 0444 or 0644.
        unsigned modeAfter;
        // The row "Wave.ZXA" expects 1, so the gesture extension has to be recognised in upper
        // case too.
        int rescans;
    };
    const Case cases[] = {
        {"new file, the member's own", "new.txt", nullptr, 0, false, false, true, 0600, 0},
        {"replaces a writable file", "old.txt", "old", 0644, false, false, true, 0600, 0},
        {"a private file stays private", "secret.txt", "old", 0600, false, false, true, 0600, 0},
        {"refuses a read-only file", "ro.txt", "keep", 0444, false, false, false, 0444, 0},
        {"failed write keeps the old file", "full.txt", "keep", 0644, false, true, false, 0644, 0},
        {"a link is replaced, not written through", "link.txt", "victim", 0644, true, false, true, 0600, 0},
        {"gesture refreshes the palette", "Wave.ZXA", nullptr, 0, false, false, true, 0600, 1},
    };
    for (const Case& c : cases) {
        // New for each row, so the counts start at zero and the checks can demand exactly one box.
        FakeSite fresh;
        CInPlaceTransfer saver(fresh, fresh, fresh);
        std::string path = folder.path(c.name);
        const std::string victim = folder.path("victim.txt");
        if (c.linkBefore) {
            folder.write("victim.txt", c.before);
            ::chmod(victim.c_str(), c.modeBefore);
            // The save gets the link's path, while the old content and mode belong to the victim,
            // which must come through unchanged.
            ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0) << c.what;
        } else if (c.before) {
            folder.write(c.name, c.before);
            ::chmod(path.c_str(), c.modeBefore);
        }
        // The hook answers true for whatever path it is given, which produces a failed write
        // without needing a full disk.
        if (c.failWrite)
            win::files::SetReplaceFailureHook([](const std::string&) { return true; });
        CTransferFile file;
        file.SetPath(path);
        file.m_data.assign(3, "new");
        bool saved = saver.SaveReceivedFile(file);
        // Reset before any check, because the continue below or a fatal assertion leaves the row
        // early and the hook would otherwise stay set for later saves.
        win::files::SetReplaceFailureHook(nullptr);
        // Root may write a file whatever its mode bits, so the read-only row cannot be refused
        // there and is skipped. 0444 & 0200 is 0, while 0600 and 0644 keep the bit, so the other
        // rows with an old file still run.
        bool rootWritesAnything = (c.modeBefore & 0200) == 0 && c.before && ::geteuid() == 0;
        if (rootWritesAnything)
            continue;
        EXPECT_EQ(saved, c.saved) << c.what;
        // A row that is not saved has to give `before`, since the old content is then the expected
        // value.
        EXPECT_EQ(win::test::ReadWholeFile(path), c.saved ? "new" : c.before) << c.what;
        struct stat st
        {
        };
        // lstat describes the link itself where stat would follow it, so a link left in place
        // would fail the regular-file check below.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_mode & 07777, c.modeAfter) << c.what;
        if (c.linkBefore) {
            EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
            EXPECT_EQ(win::test::ReadWholeFile(victim), c.before) << c.what;
        }
        // Catches a hidden working file left beside the target, after failed saves as well. The
        // iterator leaves out the "." and ".." entries by itself.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path("")))
            EXPECT_NE(entry.path().filename().string()[0], '.')
                << c.what << ": " << entry.path() << " left behind";
        EXPECT_EQ(fresh.rescans, c.rescans) << c.what;
        // Either outcome shows one box with the same title; only a success repeats its text as a
        // status line.
        ASSERT_EQ(fresh.boxes.size(), 1u) << c.what;
        EXPECT_EQ(fresh.boxes[0].first, IDS_SEND_FILE) << c.what;
        if (c.saved) {
            EXPECT_EQ(fresh.boxes[0].second, "File " + path + " successfully saved. ") << c.what;
            EXPECT_EQ(fresh.statuses, std::vector<std::string>{fresh.boxes[0].second}) << c.what;
        } else {
            EXPECT_EQ(fresh.boxes[0].second, "Error while saving file " + path +
                                                 ". Check that your disk is not full or write-protected.")
                << c.what;
            EXPECT_TRUE(fresh.statuses.empty()) << c.what;
        }
        ::unlink(victim.c_str());
    }
}

// 0 and 100 have texts of their own, and 1 and 99 mark the ends of the percentage range between
// them. All the texts carry the path given to SetPath, not the bare file name.
TEST_F(InPlaceTransferTest, ProgressTextsBySendingStage)
{
    CTransferFile file;
    file.SetPath("/d/x.gif");
    const std::pair<int, const char*> cases[] = {
        {0, "Sending file: \\\"/d/x.gif\\\""},
        {1, "1 percent of file: /d/x.gif sent..."},
        {99, "99 percent of file: /d/x.gif sent..."},
        {100, "File: /d/x.gif successfully sent"},
    };
    for (const auto& [percent, text] : cases) {
        manager.OnSendProgress(percent, file);
        // Only the newest status is compared, because one site collects the texts of all four
        // rows.
        EXPECT_EQ(site.statuses.back(), text) << percent;
    }
}

TEST_F(InPlaceTransferTest, ErrorReportsByScopeAndCode)
{
    using Scope = CTransferProtocol::ErrorScope;
    struct Case
    {
        const char* what;
        Scope scope;
        // Decides the unsolicited rows: code 6 without an own offer is ignored, but with one it
        // shows the busy box and closes the dialog.
        bool ownOfferOut;
        uint8_t code;
        const char* box; // null: no box
        // Separate from `box`, because code 2 with an own offer closes the dialog without showing
        // one.
        bool closes;
    };
    const Case cases[] = {
        {"unreadable from the counterpart", Scope::Transfer, false, 3, "Unable to read file: a.gif", true},
        {"changed from the counterpart", Scope::Transfer, false, 4,
         "File a.gif has been changed and will not be transferred.", true},
        {"withdrawn from the counterpart", Scope::Transfer, false, 5,
         "Peer is no longer willing to give you this file", true},
        {"busy from the counterpart", Scope::Transfer, false, 6,
         "Peer is currently not able to send or receive files. Please try again later.", true},
        {"unsolicited without an own offer", Scope::Unsolicited, false, 6, nullptr, false},
        {"unsolicited with an own offer", Scope::Unsolicited, true, 6,
         "Peer is currently not able to send or receive files. Please try again later.", true},
        {"protocol error with an own offer", Scope::Unsolicited, true, 2, nullptr, true},
    };
    for (const Case& c : cases) {
        FakeSite fresh;
        CInPlaceTransfer subject(fresh, fresh, fresh);
        if (c.ownOfferOut)
            subject.OfferFile(kPeer, "Peer", folder.write("mine", "m"), 1);
        // Opened in each row, so that fresh.send is null at the end only where the error closed
        // the dialog.
        subject.SendFileTo("", kPeer, "Peer");
        CTransferFile file;
        // The file texts are built from m_name, so the path can stay unset.
        file.m_name = "a.gif";
        subject.OnTransferError(kPeer, "Peer", &file, c.code, c.scope);
        EXPECT_EQ(fresh.send == nullptr, c.closes) << c.what;
        if (c.box) {
            ASSERT_EQ(fresh.boxes.size(), 1u) << c.what;
            EXPECT_EQ(fresh.boxes[0], std::make_pair(IDS_SEND_FILE, std::string(c.box))) << c.what;
        } else {
            EXPECT_TRUE(fresh.boxes.empty()) << c.what;
        }
    }
}

TEST_F(InPlaceTransferTest, ProtocolErrorsCountAttemptsPerMember)
{
    manager.OfferFile(kPeer, "Peer", folder.write("mine", "m"), 1);
    // Data for transfer 9, which was neither offered nor accepted, with an empty name and no
    // bytes.
    const Bytes stray = Packet({{6, 1, 2}, U32(9), U32(kPeer), {0, 0}, U32(0), U32(0)});
    Deliver(kPeer, stray);
    Deliver(kPeer, stray);
    // Bypasses Deliver, which would call this sender Peer as well. The expected line has no
    // counter, so attempts are counted per member; a common total would read "(3 attempts)".
    manager.OnWhisperData(0x30, "Other", TmblBuffer(uint32_t(stray.size()), stray.data(), true));
    const std::vector<std::string> expected = {
        "FILE PROTOCOL ERROR!  Peer tried sending a file to you.  This action has been ignored.",
        "FILE PROTOCOL ERROR!  Peer tried sending a file to you.  This action has been ignored. (2 attempts)",
        "FILE PROTOCOL ERROR!  Other tried sending a file to you.  This action has been ignored.",
    };
    // The whole list is compared, so the offer made at the start must not add a status of its own.
    EXPECT_EQ(site.statuses, expected);
}

TEST_F(InPlaceTransferTest, FailedRequestActsOnlyForTheAwaitedMember)
{
    struct Case
    {
        uint32_t member;
        uint16_t code;
        // The expected result of OnRequestDone, and also whether the receive dialog closes.
        bool taken;
        bool box;
    };
    // A failure for 0x30 changes nothing. For kPeer both codes close the dialog, but
    // kMayNotWhisper does so without a box.
    const Case cases[] = {
        {0x30, 3, false, false}, {kPeer, 3, true, true}, {kPeer, kMayNotWhisper, true, false}};
    for (const Case& c : cases) {
        FakeSite fresh;
        CInPlaceTransfer subject(fresh, fresh, fresh);
        // The temporary packets live until the end of the full expression, so the pointer from
        // data() stays valid throughout the call.
        subject.OnWhisperData(kPeer, "Peer",
                              TmblBuffer(uint32_t(Packet({{6, 1, 0}, PeerHeader("a", 1)}).size()),
                                         Packet({{6, 1, 0}, PeerHeader("a", 1)}).data(), true));
        CTransferFile file;
        file.m_transferId = 1;
        file.m_owner = kPeer;
        // Makes kPeer the awaited member, whose failure OnRequestDone then has to recognise.
        subject.SendAccept(kPeer, "Peer", file);
        EXPECT_EQ(subject.OnRequestDone(c.member, c.code), c.taken) << c.member << "/" << c.code;
        EXPECT_EQ(fresh.receive == nullptr, c.taken) << c.member << "/" << c.code;
        EXPECT_EQ(fresh.boxes.size(), c.box ? 1u : 0u) << c.member << "/" << c.code;
        if (c.box) {
            EXPECT_EQ(fresh.boxes[0], std::make_pair(IDS_INFORMATION, std::string("User Peer not found.")));
        }
        // After the 0x30 row the wait is still on, so this call takes the failure and returns
        // true. After the other two it was already taken, so the result is false.
        EXPECT_EQ(subject.OnRequestDone(kPeer, c.code), !c.taken)
            << "the awaited member's failure is taken once";
    }
}

TEST_F(InPlaceTransferTest, OfferIsRefusedAsBusyWhileADialogIsOpenOrTheWindowIsMinimised)
{
    PeerOffers("a.gif", 1);
    Deliver(kPeer, Packet({{6, 1, 0}, PeerHeader("b.gif", 1)}));
    ASSERT_EQ(site.whispers.size(), 1u);
    // The refusal ends its prefix with 6, the code that the error test reports as busy, and then
    // repeats the offer's own header, which tells the peer which offer was refused.
    EXPECT_EQ(site.whispers[0].second, Packet({{6, 1, 3, 6}, PeerHeader("b.gif", 1)}));
    site.receive->Close();

    // The dialog has to be closed first, or it would explain the next refusal as well as the
    // minimised window does.
    site.minimised = true;
    Deliver(kPeer, Packet({{6, 1, 0}, PeerHeader("c.gif", 1)}));
    EXPECT_EQ(site.receive, nullptr);
    EXPECT_EQ(site.whispers.back().second, Packet({{6, 1, 3, 6}, PeerHeader("c.gif", 1)}));
}

TEST_F(InPlaceTransferTest, PickedGestureGoesToTheWaitingSendDialog)
{
    EXPECT_FALSE(manager.PickGesture()) << "no dialog";
    manager.SendFileTo("", kPeer, "Peer");
    ASSERT_NE(site.send, nullptr);
    site.send->waitsForGesture = false;
    // An open dialog is not enough: it also has to be waiting for a gesture.
    EXPECT_FALSE(manager.PickGesture());
    site.send->waitsForGesture = true;
    // The title "wave" gets the folder in front and ".zxa" behind, with a single slash whether or
    // not the folder already ends in one.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/m/gestures", "/home/m/gestures/wave.zxa"},
        {"/home/m/gestures/", "/home/m/gestures/wave.zxa"},
    };
    for (const auto& [gestureFolder, path] : cases) {
        site.gestureFolder = gestureFolder;
        // Set again in each round, because a successful pick clears it.
        site.selectedGesture = "wave";
        EXPECT_TRUE(manager.PickGesture());
        EXPECT_EQ(site.send->gesture, path);
        EXPECT_EQ(site.selectedGesture, "") << "the palette's selection is cleared";
    }
}

TEST_F(InPlaceTransferTest, EnableDialogsReachesEachOpenDialog)
{
    manager.EnableDialogs(false); // nothing open: nothing to do
    manager.SendFileTo("", kPeer, "Peer");
    // An open send dialog does not count as busy: the offer still opens a receive dialog, as
    // PeerOffers asserts.
    PeerOffers("a.gif", 1);
    manager.EnableDialogs(false);
    EXPECT_FALSE(site.send->enabled);
    EXPECT_FALSE(site.receive->enabled);
    manager.EnableDialogs(true);
    EXPECT_TRUE(site.send->enabled);
    EXPECT_TRUE(site.receive->enabled);
    manager.CloseSession();
    // The manager is asked here rather than the fakes, since a dialog that closes deletes itself.
    EXPECT_FALSE(manager.IsSendFileOpen());
    EXPECT_FALSE(manager.IsReceiveFileOpen());
}

} // namespace
} // namespace inplace

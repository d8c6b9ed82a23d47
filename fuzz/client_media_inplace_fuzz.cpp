// The in-place transfer manager on arbitrary whispers of block type 6 from three members, mixed
// with the local member's own steps (offers, accepts of the open offer, closing, the preview
// message). Nothing may crash or leak, and the count of outstanding offers always stays within
// the list and at most 50.
#include "client/core/services/IChatLines.h"
#include "client/core/services/IPlaceService.h"
#include "client/media/inplace/CInPlaceTransfer.h"
#include "lib/tmbl/TmblBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Whisper senders below are numbered 2 to 5, so none of them is the local member.
constexpr uint32_t kMe = 1;

class Site;

// Lives on the heap and frees itself in Close, which Finish also runs, so a pointer to it is dead
// after either call.
class ReceiveDialog : public inplace::IReceiveFileDialog
{
public:
    ReceiveDialog(CInPlaceTransfer& manager, Site& site, uint32_t sender, const CTransferFile& file);
    void OnPreviewData(const CTransferFile&) override {}
    void Finish() override { Close(); }
    void Close() override;
    void Enable(bool) override {}
    void OnLookupReply(uint32_t, const TmblList&) override {}
    // Works on a copy, so m_file stays as it was offered for the later OnReceiveDialogGone. The
    // path lies in a folder that is not expected to exist, so accepting should leave no file
    // behind.
    void Accept(bool preview)
    {
        CTransferFile file = m_file;
        file.m_preview = preview;
        file.m_path = "/nonexistent/zx-fuzz/" + std::to_string(file.m_transferId);
        m_manager.SendAccept(m_sender, "sender", file);
    }

private:
    CInPlaceTransfer& m_manager;
    Site& m_site;
    uint32_t m_sender;
    CTransferFile m_file;
};

// One object stands in for all three interfaces the manager is given. Its answers are fixed,
// except for the switch that step 5 flips and the dialog it opens.
class Site : public inplace::IInPlaceTransferSite, public IChatLines, public IPlaceService
{
public:
    void Whisper(uint32_t, const std::string&, const TmblBuffer&) override {}
    uint32_t MyselfId() override { return kMe; }
    bool TransfersAllowed() override { return allowed; }
    bool MainWindowMinimised() override { return false; }
    std::string String(uint32_t) override { return "%s %d"; }
    void PostMessageBox(uint32_t, const std::string&) override {}
    void ShowChatLine(uint32_t, ZxMember&, const std::string&) override {}
    void AddBalloon(ZxMember&, BalloonAnchor, int, const std::string&, const std::string&) override {}
    void SetStatusText(const std::string&, bool) override {}
    void PostTransferMessage() override {}
    std::string GestureFolder() override { return "/nonexistent"; }
    void RescanGestures() override {}
    std::string SelectedGestureTitle() override { return "g"; }
    void ClearGestureSelection() override {}
    inplace::IReceiveFileDialog* OpenReceiveDialog(CInPlaceTransfer& manager, uint32_t senderId,
                                                   const std::string&, const CTransferFile& file) override
    {
        receive = new ReceiveDialog(manager, *this, senderId, file);
        return receive;
    }
    inplace::ISendFileDialog* OpenSendDialog(CInPlaceTransfer&, const std::string&, uint32_t,
                                             const std::string&) override
    {
        return nullptr;
    }

    bool allowed = true;
    // The dialog opened last, or null once a dialog has closed; step 2 accepts through it.
    ReceiveDialog* receive = nullptr;
};

ReceiveDialog::ReceiveDialog(CInPlaceTransfer& manager, Site& site, uint32_t sender,
                             const CTransferFile& file)
    : m_manager(manager), m_site(site), m_sender(sender), m_file(file)
{
}

// The site's pointer is cleared first, so that nothing the manager does in the call can reach this
// dialog through it. The delete comes last because the call still reads m_sender and m_file.
void ReceiveDialog::Close()
{
    m_site.receive = nullptr;
    m_manager.OnReceiveDialogGone(m_sender, m_file);
    delete this;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared before the manager and so destroyed after it: the manager can use the site until
    // its own end.
    Site site;
    CInPlaceTransfer manager(site, site, site);
    size_t at = 0;
    while (at < size) {
        // The low three bits choose the action and the top two the member; some actions read other
        // bits as flags. 0x4E, for example, is action 6 for member 3 with the flag of bit 3 set.
        uint8_t step = data[at++];
        switch (step & 7) {
        case 0: { // a whisper: sender in the high bits, then a length byte and the block
            if (at >= size)
                break;
            size_t wanted = data[at++];
            // Cut to what is left of the input: a length byte of 200 with 10 bytes remaining gives
            // a block of 10. A block may also be empty.
            size_t length = std::min(wanted, size - at);
            TmblBuffer block(uint32_t(length), data + at, /*copy=*/true);
            at += length;
            manager.OnWhisperData(2 + (step >> 6), "member", block);
            break;
        }
        case 1:
            manager.OfferFile(2 + (step >> 6), "member", "/nonexistent/zx-fuzz/offer", step);
            break;
        case 2:
            if (site.receive)
                site.receive->Accept((step & 0x80) != 0);
            break;
        case 3:
            manager.CloseSession();
            break;
        case 4:
            manager.OnMessage(0, 0);
            break;
        case 5:
            // Flipped in mid-run, so permission can go away while offers are still open.
            site.allowed = !site.allowed;
            break;
        case 6:
            (void)manager.OnRequestDone(2 + (step >> 6), step & 8);
            break;
        default:
            break;
        }
        // Checked after each step, so the trap falls at the step that upset the count. The first
        // two tests leave only 0 to 50, which the cast keeps unchanged.
        if (manager.OutstandingOffers() < 0 || manager.OutstandingOffers() > 50 ||
            uint32_t(manager.OutstandingOffers()) > manager.OpenTransfers())
            __builtin_trap();
    }
    return 0;
}

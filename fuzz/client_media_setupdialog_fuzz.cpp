// The call and transfer dialogs' set-up as the dialog runs it, on any sequence of signals (from
// the partner or anyone else, of any text) and of the connector's failures, for either side and a
// partner the place knows or not. Only the partner's signals count; the dialog connects only to
// the offer's address or to a fallback the rules accept, listens and connects at most once each,
// fails at most once, and does nothing more after it failed.
#include "client/media/callui/PeerSetupDlg.h"
#include "client/media/peer/PeerMessages.h"
#include "client/core/signals/SignalAddress.h"
#include "fuzz/PieceInput.h"
#include "platform/user/core/WinUser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr uint32_t kPartner = 7;
constexpr const char* kOffer = "81.2.69.161";
// A few addresses of each kind, so that the interesting ones come up often.
constexpr const char* kAddresses[] = {"10.0.0.2", "192.168.1.7", "127.0.0.1", "81.2.69.160",
                                      "172.16.4.4", "169.254.1.1", "224.0.0.1", ""};

struct Site : calls::IPeerDialogSite
{
    std::string known;
    std::string LocalAddress() override { return "81.2.69.1"; }
    std::string ListenAddress() override { return "81.2.69.1"; }
    std::string ConnectAddress() override { return "81.2.69.1"; }
    std::string KnownAddress(uint32_t id) override { return id == kPartner ? known : std::string(); }
    void Whisper(uint32_t, const std::string&, uint8_t) override {}
    void Play(calls::PeerSound) override {}
    void ShowBox(const std::string&) override {}
    void OpenHelp(const std::string&) override {}
    void SetModal(bool) override {}
    bool WarningEnabled(calls::PeerKind) override { return false; }
    void DisableWarning(calls::PeerKind) override {}
    win::CDialog* Slot(calls::PeerKind) override { return nullptr; }
    void SetSlot(calls::PeerKind, win::CDialog*) override {}
    void DialogClosed(calls::PeerKind) override {}
};

// The shared set-up with what a dialog does at each step recorded; the connector it starts
// fails only when the input says so.
class SetupDialog : public PeerSetupDlg
{
public:
    SetupDialog(Site& site, bool caller, const std::string& known)
        : PeerSetupDlg(0, calls::PeerKind::Call, site, caller, kPartner, "Bea", caller ? "" : kOffer, "help"),
          m_caller(caller), m_known(known)
    {
    }

    bool Open()
    {
        win::DialogTemplate dialog;
        dialog.style = win::WS_POPUP;
        dialog.cx = dialog.cy = 100;
        dialog.items.push_back({win::WS_CHILD, 0, 0, 0, 90, 10, kStatus, "Static", ""});
        if (!CreateIndirect(dialog))
            return false;
        Begin();
        return true;
    }

    // The connector started last ends without a connection.
    void ConnectorFails()
    {
        if (!m_connecting)
            return;
        m_connecting = false;
        SendMessage(peer::WM_CONNECT_FAILED, 0, 0);
    }

    // Everything the dialog did so far.
    int Steps() const { return m_listens + m_connects + m_notices + int(m_failed); }

    bool startSucceeds = true;

protected:
    void ListenAndSignal() override
    {
        Check(++m_listens <= 1);
    }
    bool StartConnect(const std::string& address) override
    {
        Check(++m_connects <= 1);
        // Where a dialog may go: the offer on the called side, else a fallback the rules take.
        Check((!m_caller && address == kOffer) || signals::IsAcceptableFallbackAddress(address, m_known));
        m_connecting = startSucceeds;
        return startSucceeds;
    }
    void ShowFailure(bool) override
    {
        Check(true);
        m_failed = true;
    }
    peer::PeerLink& SharedLink() override { return m_link; }
    void Signal(const std::string& text) override
    {
        // Only the failure notice, once.
        Check(text.empty() && ++m_notices <= 1);
    }

private:
    // Nothing happens after the failure was shown.
    void Check(bool holds)
    {
        if (!holds || m_failed)
            __builtin_trap();
    }

    const bool m_caller;
    const std::string m_known;
    peer::PeerLink m_link{nullptr};
    int m_listens = 0, m_connects = 0, m_notices = 0;
    bool m_failed = false;
    bool m_connecting = false;
};

void Pump()
{
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
        win::DispatchMessage(&msg);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PieceInput in(data, size);
    const uint8_t shape = in.byte();
    const bool caller = shape & 1;
    Site site;
    site.known = kAddresses[(shape >> 1) % 8];
    SetupDialog dialog(site, caller, site.known);
    dialog.startSucceeds = !(shape & 0x10);
    if (!dialog.Open())
        __builtin_trap();
    Pump();
    // The set-up ends within a few steps; longer inputs would only repeat what follows its end.
    for (int steps = 0; in.more() && steps < 64; ++steps) {
        const uint8_t op = in.byte();
        dialog.startSucceeds = !(op & 0x20);
        const bool stranger = op & 0x40;
        const int before = dialog.Steps();
        switch (op % 4) {
        case 0:
            dialog.ConnectorFails();
            break;
        case 1: // one of the table's addresses, from the partner or another member
            dialog.OnPeerSignal(stranger ? kPartner + 1 : kPartner, kAddresses[(op >> 2) % 8]);
            break;
        default: // any text
            dialog.OnPeerSignal(stranger ? kPartner + 1 : kPartner, in.text());
            break;
        }
        Pump();
        // Another member's signal is not the partner's business.
        if (op % 4 != 0 && stranger && dialog.Steps() != before)
            __builtin_trap();
    }
    dialog.DestroyWindow();
    Pump();
    return 0;
}

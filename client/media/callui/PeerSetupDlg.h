#pragma once
// What the call dialog and the transfer dialog share: the partner, the set-up rules (listen and
// signal, connect, the fallback, the failure), the running dots' ticks, the status text, the
// boxes their workers post, and the error that a partner's signal or a failed fallback shows
// once the handler that learnt it has returned. Each dialog says how it listens, connects and
// fails.

#include "client/media/calls/CallSetup.h"
#include "client/media/calls/IPeerDialogSite.h"
#include "client/media/peer/PeerLink.h"
#include "platform/framework/CDialog.h"
#include "platform/user/wm/WinUserWm.h"

#include <cstdint>
#include <string>

class PeerSetupDlg : public win::CDialog
{
public:
    static constexpr win::UINT_PTR kTimer = 12345;
    static constexpr win::UINT kTickMs = 250;
    static constexpr int kStatus = 1015, kIndicatorArea = 1235, kHelp = 1231;

    // A signal of the dialog's kind while it runs; only the partner's count. A signal that ends
    // the set-up shows its error after the caller of this has returned.
    void OnPeerSignal(uint32_t senderId, const std::string& text);

    uint32_t PartnerId() const { return m_partnerId; }
    // The running dots' ticks since opening, or a state below 0 (connected, failed, ...).
    int Indicator() const { return m_indicator; }

protected:
    // listensFirst: the caller, or the file's sender. offerAddress: the partner's offer on the
    // other side, else empty.
    PeerSetupDlg(win::UINT templateId, calls::PeerKind kind, calls::IPeerDialogSite& site, bool listensFirst,
                 uint32_t partnerId, std::string partnerName, std::string offerAddress, std::string helpPage);

    // Opens the listener(s) and signals where this side listens.
    virtual void ListenAndSignal() = 0;
    // False when the connector could not be started.
    virtual bool StartConnect(const std::string& address) = 0;
    // Both paths failed; partnerSignalled when the partner's signal said so.
    virtual void ShowFailure(bool partnerSignalled) = 0;
    // What this side shares with its workers.
    virtual peer::PeerLink& SharedLink() = 0;
    // Sends a signal of the dialog's kind to the partner.
    virtual void Signal(const std::string& text) = 0;

    // Makes a new dialog's window, centred and shown; null, the object deleted, when no window was
    // made (the dialogs' opening never destroys the window).
    template <class Dialog> static Dialog* Show(Dialog* dialog)
    {
        if (!dialog->Create(Dialog::kTemplate, nullptr)) {
            delete dialog;
            return nullptr;
        }
        dialog->CenterWindow();
        dialog->ShowWindow(win::SW_SHOW);
        return dialog;
    }

    // Starts the dots and the set-up's first step.
    void Begin();
    // Whom the listeners take: the partner's address when it is known; empty: the first comer.
    std::string PartnerAtListener();
    void SetStatus(const std::string& text);
    void StopTicking();
    void SetIndicator(int indicator);

    void OnTimer(win::UINT_PTR id) override;
    void OnDestroy() override;
    const win::MessageMap* GetMessageMap() const override;

    calls::IPeerDialogSite& m_site;
    const calls::PeerKind m_kind;
    const uint32_t m_partnerId;
    const std::string m_partnerName;

private:
    void Follow(calls::CallStep step);
    win::LRESULT OnConnectFailed(win::WPARAM, win::LPARAM);
    void OnSignalFailed(win::WPARAM wParam, win::LPARAM);
    void OnBoxes(win::WPARAM, win::LPARAM);
    void OnHelp();

    const bool m_listensFirst;
    const std::string m_offerAddress;
    const std::string m_helpPage;
    calls::CallSetup m_setup;
    int m_indicator = 0;
    bool m_timerOn = false;
};

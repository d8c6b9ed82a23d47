#pragma once
// "File Transfer" (571): the one running peer-to-peer transfer, modeless, on either side. It
// listens and offers (sending side) or connects (receiving side) by the same set-up rules as a
// call, shows the running dots and then the progress bar, and ends with "File transfer complete"
// or "File transfer failed" as its own count reached the announced size or not. Its file thread
// reaches it only through its window (the shared link); it deletes itself after its window is
// gone.

#include "client/media/callui/PeerSetupDlg.h"
#include "client/media/files/FileTransferLink.h"
#include "client/media/peer/PeerAcceptor.h"

#include <memory>

class CP2PTransferDlg : public PeerSetupDlg
{
public:
    static constexpr win::UINT kTemplate = 571;
    static constexpr int kTransferring = -3;
    // How long Cancel waits for the sending loop to stop.
    static constexpr win::DWORD kCancelWaitMs = 2000;

    // Makes the window, centred and shown; null, with nothing left, when it cannot. The sending
    // side passes an empty address.
    static CP2PTransferDlg* Make(calls::IPeerDialogSite& site, bool sending, uint32_t partnerId,
                                 std::string partnerName, std::string partnerAddress, std::string file,
                                 uint32_t size);

    const std::shared_ptr<files::FileTransferLink>& Link() const { return m_link; }

protected:
    CP2PTransferDlg(calls::IPeerDialogSite& site, bool sending, uint32_t partnerId, std::string partnerName,
                    std::string partnerAddress, std::string file, uint32_t size);

    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    const win::MessageMap* GetMessageMap() const override;

    // Opens 28109; when it is open, signals the offer (sending side) or the local address.
    void ListenAndSignal() override;
    bool StartConnect(const std::string& address) override;
    // The error, then the window goes.
    void ShowFailure(bool partnerSignalled) override;
    peer::PeerLink& SharedLink() override { return *m_link; }
    void Signal(const std::string& text) override;

private:
    void StopTransfer();
    void PaintProgress(win::HDC dc, const win::RECT& area);
    void OnTransferStarted(win::WPARAM, win::LPARAM);
    win::LRESULT OnPeerClosed(win::WPARAM, win::LPARAM);
    void OnTransferEnded(win::WPARAM, win::LPARAM);

    const bool m_sending;
    const std::string m_file;
    const uint32_t m_size;
    std::shared_ptr<files::FileTransferLink> m_link;
    peer::PeerAcceptor m_acceptor;
    bool m_ending = false;
};

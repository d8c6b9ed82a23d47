#pragma once
// The in-place transfer manager: one for the whole run, made at start-up right after the main
// window. It binds the protocol's hooks to the Receive File and Send File dialogs, boxes and the
// chat window's status bar, and takes the place's whispers of block type 6.

#include "client/media/inplace/IInPlaceTransferSite.h"
#include "client/media/inplace/ITransferDialogs.h"
#include "client/media/transfer/CTransferProtocol.h"
#include "client/room/chatwnd/IInPlaceTransfer.h"

#include <cstdint>
#include <memory>
#include <string>

class IChatLines;
class IPlaceService;
class TmblList;

class CInPlaceTransfer : public CTransferProtocol, public IInPlaceTransfer
{
public:
    // The status texts of what was saved, sent and refused go to the chat lines, the protocol's
    // whispers to the place.
    CInPlaceTransfer(inplace::IInPlaceTransferSite& site, IChatLines& lines, IPlaceService& place);
    ~CInPlaceTransfer() override;

    // ---- from the place ----
    void OnWhisperData(uint32_t senderId, const std::string& senderName, const TmblBuffer& block);
    // True when the failed request was addressed to the member whose file this side awaits.
    bool OnRequestDone(uint32_t memberId, uint16_t code);
    void OnLookupReply(uint32_t requestId, const TmblList& list);

    // ---- from the chat window and the application ----
    void OnMessage(win::WPARAM wParam, win::LPARAM lParam) override;
    void CloseSession() override;
    void EnableDialogs(bool enable);

    // ---- from the member windows, the palette and the dialogs ----
    void SendFileTo(const std::string& path, uint32_t memberId, const std::string& memberName);
    bool IsSendFileOpen() const { return m_sendDialog != nullptr; }
    bool IsReceiveFileOpen() const { return m_receiveDialog != nullptr; }
    bool PickGesture();
    void OfferFile(uint32_t memberId, const std::string& memberName, const std::string& path, uint32_t size);
    bool SaveReceivedFile(const CTransferFile& file);
    void OnSendDialogGone();
    void OnReceiveDialogGone(uint32_t senderId, const CTransferFile& file);

    // ---- protocol hooks ----
    void OnOfferReceived(uint32_t senderId, const std::string& senderName,
                         const CTransferFile& file) override;
    void OnFileReceived(uint32_t senderId, const CTransferFile& entry) override;
    void OnSendProgress(int percent, const CTransferFile& entry) override;
    void OnTransferError(uint32_t senderId, const std::string& senderName, const CTransferFile* file,
                         uint8_t code, ErrorScope scope) override;

protected:
    void SendWhisper(uint32_t target, const TmblBuffer& block) override;
    uint32_t LocalMemberId() const override;
    bool TransfersOff() const override;

private:
    std::string Text(uint32_t id, const std::string& value) const;
    void ShowProtocolError(const std::string& senderName);

    inplace::IInPlaceTransferSite& m_site;
    IChatLines& m_lines;
    IPlaceService& m_place;
    // The open dialogs (observed: their windows delete them and report back).
    inplace::ISendFileDialog* m_sendDialog = nullptr;
    inplace::IReceiveFileDialog* m_receiveDialog = nullptr;
    // A received preview between the protocol's hook and the chat window's 0x508.
    std::unique_ptr<CTransferFile> m_pendingPreview;
    // The member behind the last protocol error, for the attempts count.
    std::string m_lastOffender;
    int m_offenderAttempts = 0;
};

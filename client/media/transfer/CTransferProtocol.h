#pragma once
// The in-place transfer's protocol engine: the list of open transfers, the packets that offer,
// accept and carry a file, and hooks for what arrives. Every step is a whisper through the
// community server, so every packet's sender is checked against the transfer it names: only the
// member an own offer went to may accept it or report on it, and only the offerer of an accepted
// file may send its data or report on it.

#include "client/media/transfer/CTransferFile.h"
#include "client/media/transfer/TransferPackets.h"
#include "lib/tmbl/TmblList.h"

#include <cstdint>
#include <memory>
#include <string>

class TmblBuffer;
class TmblNdrStream;

class CTransferProtocol
{
public:
    CTransferProtocol() = default;
    CTransferProtocol(const CTransferProtocol&) = delete;
    CTransferProtocol& operator=(const CTransferProtocol&) = delete;
    virtual ~CTransferProtocol() = default;

    // How an error report reached the hook.
    enum class ErrorScope
    {
        // The counterpart of a transfer of ours reported on it, or its data went wrong: acted on.
        Transfer,
        // A report that names no transfer of ours (data for nothing open, a header that cannot be
        // read, a refusal with an empty header): acted on only while an own offer is outstanding.
        Unsolicited,
    };

    // ---- hooks; the engine's versions do nothing ----
    virtual void OnOfferReceived(uint32_t senderId, const std::string& senderName, const CTransferFile& file);
    // The entry carries this side's name and path; it is out of the list already and freed as
    // soon as the hook returns.
    virtual void OnFileReceived(uint32_t senderId, const CTransferFile& entry);
    virtual void OnSendProgress(int percent, const CTransferFile& entry);
    virtual void OnTransferError(uint32_t senderId, const std::string& senderName, const CTransferFile* file,
                                 uint8_t code, ErrorScope scope);
    virtual void CloseSession();

    // One packet (the whole data block) from a member. Never throws; malformed packets are
    // dropped or reported as the protocol says.
    void HandlePacket(uint32_t senderId, const std::string& senderName, const TmblBuffer& block);

    // Own offer of a file (path, name and size set) to a member; returns its transfer id.
    uint32_t SendOffer(uint32_t target, const CTransferFile& file);
    // Asks the offerer for the offered file; the copy kept carries this side's name and path.
    void SendAccept(uint32_t offererId, const std::string& offererName, const CTransferFile& file);
    void SendError(uint32_t target, const CTransferFile& file, uint8_t code);

    // A whisper to the member failed: true, and the member no longer awaited, when it was the
    // member whose data this side waits for.
    bool TakeAwaitedFailure(uint32_t memberId);
    const std::string& AwaitingName() const { return m_awaitingName; }
    uint32_t AwaitingMember() const { return m_awaitingMember; }

    // Forgets the open transfer (a closed Receive File dialog's accepted offer).
    void RemoveSession(const CTransferFile& file);

    int OutstandingOffers() const { return m_outstandingOffers; }
    uint32_t OpenTransfers() const { return m_transfers.count(); }
    const CTransferFile* FindSession(uint32_t transferId, uint32_t owner) const;

protected:
    // ---- what the engine needs of its program ----
    virtual void SendWhisper(uint32_t target, const TmblBuffer& block) = 0;
    virtual uint32_t LocalMemberId() const = 0;
    // While off, only data for an open transfer is taken; offers and accepts are refused.
    virtual bool TransfersOff() const = 0;

private:
    void HandleOffer(uint32_t senderId, const std::string& senderName, TmblNdrStream& body);
    void HandleAccept(uint32_t senderId, TmblNdrStream& body);
    void HandleFileData(uint32_t senderId, const std::string& senderName, TmblNdrStream& body);
    void HandleError(uint32_t senderId, const std::string& senderName, TmblNdrStream& body);
    void SendFileData(uint32_t target, CTransferFile& entry);
    void SendPacket(uint32_t target, uint8_t type, const CTransferFile& file, const TmblBuffer* data,
                    const uint8_t* code);
    void SendRefusal(uint32_t target, uint8_t code);
    CTransferFile* Find(uint32_t transferId, uint32_t owner) const;
    // The entry the sender may speak for: its own offer to the sender, or the sender's offer.
    CTransferFile* FindCounterpartEntry(uint32_t senderId, const CTransferFile& header) const;
    void Remove(CTransferFile* entry);
    // Takes the entry out of the list (null when it is not there); the caller then owns it.
    std::unique_ptr<CTransferFile> Unlink(CTransferFile* entry);
    void EvictOldestOwnOffer();

    // Owns its files and frees each one it removes.
    TmblList m_transfers;
    uint32_t m_lastTransferId = 0;
    int m_outstandingOffers = 0;
    uint32_t m_awaitingMember = 0;
    std::string m_awaitingName;
};

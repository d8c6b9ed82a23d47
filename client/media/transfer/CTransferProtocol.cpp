/*
 * Moves files between members inside whispers: an offer, an accept, then the whole file in one
 * packet, with an error packet where a step fails. HandlePacket passes each arriving packet to the
 * handler for its type, and the Send methods build theirs through SendPacket. m_transfers owns the
 * entries of both directions; a nonzero m_target marks an own offer, and m_outstandingOffers
 * counts those. An entry is appended before its packet leaves and unlinked once the data has gone
 * out or come in, or the other party reports an error. m_awaitingMember names the offerer whose
 * answer is still due.
 */
#include "client/media/transfer/CTransferProtocol.h"

#include "lib/tmbl/TmblAlloc.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "platform/base/Trace.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

using namespace transfer;

namespace {

// The whole file, or none when it cannot be opened or delivers other than size bytes.
bool ReadWholeFile(const std::string& path, uint32_t size, TmblBuffer& out)
{
    // Closes the file on every return; when fopen fails the pointer is null and the deleter is not
    // run.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    TmblBuffer data;
    // An empty file needs no buffer and passes if the first read below already meets the end. With
    // size 10, a ninth byte that is the last fails here, and an eleventh fails below.
    if (size) {
        data.adopt(size, tmblAlloc(size), 1);
        if (std::fread(data.data(), 1, size, file.get()) != size)
            return false;
    }
    // One byte more means the file grew after its status was read.
    if (std::fgetc(file.get()) != EOF)
        return false;
    out = data;
    return true;
}

void TraceDropped(const char* what, uint32_t senderId)
{
    // Asked first so that the text is not put together while tracing is off.
    if (win::trace::Enabled())
        win::trace::Write(std::string("in-place transfer: ") + what + " from member " +
                          std::to_string(senderId) + " dropped");
}

} // namespace

// Default hooks that do nothing. The file they are given belongs to the caller and may be
// destroyed soon after they return, so what must last has to be copied. OnTransferError can also
// be given a null file.
void CTransferProtocol::OnOfferReceived(uint32_t, const std::string&, const CTransferFile&) {}
void CTransferProtocol::OnFileReceived(uint32_t, const CTransferFile&) {}
void CTransferProtocol::OnSendProgress(int, const CTransferFile&) {}
void CTransferProtocol::OnTransferError(uint32_t, const std::string&, const CTransferFile*, uint8_t,
                                        ErrorScope)
{
}
void CTransferProtocol::CloseSession() {}

void CTransferProtocol::HandlePacket(uint32_t senderId, const std::string& senderName,
                                     const TmblBuffer& block)
{
    uint8_t blockType = 0, subtype = 0;
    uint32_t restLength = 0;
    // A block of another subtype, or one without a body, is dropped without an answer.
    const uint8_t* rest = block.splitHeader(blockType, subtype, restLength);
    if (subtype != kBlockSubtype || !rest)
        return;
    TmblNdrStream body(restLength, rest);
    body.setLimits(TmblNdrLimits::chatClient());
    uint8_t type = 0;
    if (!body.readU8(type))
        return;
    if (TransfersOff()) {
        // Data for an open transfer still completes it. Refusing errors and unknown types too
        // would let two members with transfers off answer each other for ever.
        if (type == XFER_DATA)
            HandleFileData(senderId, senderName, body);
        else if (type == XFER_OFFER || type == XFER_ACCEPT)
            SendRefusal(senderId, XFER_ERR_BUSY);
        return;
    }
    switch (type) {
    case XFER_OFFER:
        HandleOffer(senderId, senderName, body);
        break;
    case XFER_ACCEPT:
        HandleAccept(senderId, body);
        break;
    case XFER_DATA:
        HandleFileData(senderId, senderName, body);
        break;
    case XFER_ERROR:
        HandleError(senderId, senderName, body);
        break;
    default:
        break;
    }
}

uint32_t CTransferProtocol::SendOffer(uint32_t target, const CTransferFile& file)
{
    auto* copy = new CTransferFile(file);
    // Counted before the entry joins the list, so the eviction can only hit older offers. At the
    // limit the count goes one above it, and the eviction brings it back through Unlink.
    ++m_outstandingOffers;
    if (m_outstandingOffers > kMostOutstandingOffers)
        EvictOldestOwnOffer();
    copy->m_owner = LocalMemberId();
    copy->m_transferId = ++m_lastTransferId;
    // Must not be 0: a nonzero target is what makes IsOwnOffer true, and HandleAccept serves only
    // such entries.
    copy->m_target = target;
    copy->m_preview = false;
    copy->m_data = TmblBuffer();
    // Listed before sending, so that an accept finds the entry however soon it comes.
    m_transfers.append(copy);
    SendPacket(target, XFER_OFFER, *copy, nullptr, nullptr);
    return copy->m_transferId;
}

void CTransferProtocol::SendAccept(uint32_t offererId, const std::string& offererName,
                                   const CTransferFile& file)
{
    auto* copy = new CTransferFile(file);
    // Marks the entry as another member's offer, which HandleFileData requires. The id and owner
    // stay as the offerer gave them, since the data packet is matched by both.
    copy->m_target = 0;
    m_transfers.append(copy);
    SendPacket(offererId, XFER_ACCEPT, *copy, nullptr, nullptr);
    // One member is awaited at a time; a later accept replaces the name and id noted here.
    m_awaitingMember = offererId;
    m_awaitingName = offererName;
}

void CTransferProtocol::SendError(uint32_t target, const CTransferFile& file, uint8_t code)
{
    SendPacket(target, XFER_ERROR, file, nullptr, &code);
}

bool CTransferProtocol::TakeAwaitedFailure(uint32_t memberId)
{
    // 0 stands for nobody awaited, so it must not match. A hit clears the mark, and a second call
    // for the same member gives false.
    if (memberId == 0 || memberId != m_awaitingMember)
        return false;
    m_awaitingMember = 0;
    return true;
}

void CTransferProtocol::RemoveSession(const CTransferFile& file)
{
    if (CTransferFile* entry = Find(file.m_transferId, file.m_owner))
        Remove(entry);
}

const CTransferFile* CTransferProtocol::FindSession(uint32_t transferId, uint32_t owner) const
{
    return Find(transferId, owner);
}

void CTransferProtocol::HandleOffer(uint32_t senderId, const std::string& senderName, TmblNdrStream& body)
{
    // Nothing is stored for an offer: the header lives only during the hook, and an entry is made
    // when SendAccept is called. A malformed offer is dropped silently.
    CTransferFile header;
    if (header.Read(body) && header.m_transferId != 0)
        OnOfferReceived(senderId, senderName, header);
}

void CTransferProtocol::HandleAccept(uint32_t senderId, TmblNdrStream& body)
{
    CTransferFile header;
    if (!header.Read(body) || header.m_transferId == 0) {
        SendRefusal(senderId, XFER_ERR_PROTOCOL);
        return;
    }
    // Only the member the offer went to may take it: the id alone is easy to guess, and an
    // accepted offer of another member holds a local save path, not a file to hand out.
    CTransferFile* entry = Find(header.m_transferId, header.m_owner);
    // Each failed condition gives the same answer, so the sender does not learn which one it was.
    if (!entry || !entry->IsOwnOffer() || entry->m_owner != LocalMemberId() || entry->m_target != senderId) {
        SendRefusal(senderId, XFER_ERR_WITHDRAWN);
        return;
    }
    SendFileData(senderId, *entry);
}

void CTransferProtocol::SendFileData(uint32_t target, CTransferFile& entry)
{
    struct stat status
    {
    };
    if (::stat(entry.m_path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        SendError(target, entry, XFER_ERR_UNREADABLE);
        return;
    }
    uint32_t size = static_cast<uint32_t>(status.st_size);
    // The receiver checks the data against the size it accepted, so a file of another size is
    // reported here instead of sent. The entry stays listed after these errors, and the member may
    // accept again.
    if (size != entry.m_size) {
        SendError(target, entry, XFER_ERR_CHANGED);
        return;
    }
    TmblBuffer data;
    if (!ReadWholeFile(entry.m_path, size, data)) {
        SendError(target, entry, XFER_ERR_UNREADABLE);
        return;
    }
    SendPacket(target, XFER_DATA, entry, &data, nullptr);
    // The hook comes before the removal because it is given the entry, which Remove deletes.
    OnSendProgress(100, entry);
    Remove(&entry);
}

void CTransferProtocol::HandleFileData(uint32_t senderId, const std::string& senderName, TmblNdrStream& body)
{
    // Cleared before anything is parsed: data from the awaited member ends the wait even when it
    // turns out to be malformed.
    if (senderId == m_awaitingMember)
        m_awaitingMember = 0;
    CTransferFile header;
    CTransferFile* entry = nullptr;
    if (header.Read(body) && header.m_transferId != 0)
        entry = Find(header.m_transferId, header.m_owner);
    // Data fits only a file this side accepted, so a packet that names an own offer is treated
    // like one that names nothing known.
    if (!entry || entry->IsOwnOffer()) {
        OnTransferError(senderId, senderName, nullptr, XFER_ERR_PROTOCOL, ErrorScope::Unsolicited);
        return;
    }
    // The file comes from its offerer alone; anyone else who knows the id and owner could
    // otherwise slip in other bytes or end the transfer.
    if (entry->m_owner != senderId) {
        TraceDropped("data for another member's transfer", senderId);
        return;
    }
    // Out of the list before any hook runs: a hook may close the dialog that owns the entry,
    // and the entry must outlive the hook either way.
    std::unique_ptr<CTransferFile> taken = Unlink(entry);
    TmblBuffer data;
    // The length must equal the size in the accepted entry, not the one in this packet's header.
    // The bytes are copied because they are kept beyond the reading of the packet. On a mismatch
    // the entry is already unlinked, so the transfer is over.
    if (!body.readBlob(data, /*copy=*/true) || data.length() != taken->m_size) {
        OnTransferError(senderId, senderName, taken.get(), XFER_ERR_PROTOCOL, ErrorScope::Transfer);
        return;
    }
    taken->m_data = data;
    OnFileReceived(senderId, *taken);
}

void CTransferProtocol::HandleError(uint32_t senderId, const std::string& senderName, TmblNdrStream& body)
{
    // Remembered before the mark is cleared, since an empty header below is judged by it.
    bool wasAwaited = senderId != 0 && senderId == m_awaitingMember;
    if (wasAwaited)
        m_awaitingMember = 0;
    uint8_t code = 0;
    if (!body.readU8(code))
        return;
    CTransferFile header;
    if (!header.Read(body)) {
        OnTransferError(senderId, senderName, &header, XFER_ERR_PROTOCOL, ErrorScope::Unsolicited);
        return;
    }
    if (header.m_transferId == 0) {
        // A refusal with an empty header concerns the file this side waits for when it comes
        // from the awaited offerer; otherwise it names nothing of ours.
        if (!wasAwaited) {
            OnTransferError(senderId, senderName, &header, code, ErrorScope::Unsolicited);
            return;
        }
        // The refusal names no transfer, so every file accepted from this sender is given up; own
        // offers to the same member stay.
        for (TmblListIter it = m_transfers.first(); !it.atEnd();) {
            auto* file = static_cast<CTransferFile*>(it.item());
            // Steps on before Remove unlinks and deletes the item the iterator stands on.
            it.next();
            if (!file->IsOwnOffer() && file->m_owner == senderId)
                Remove(file);
        }
        OnTransferError(senderId, senderName, &header, code, ErrorScope::Transfer);
        return;
    }
    if (!FindCounterpartEntry(senderId, header)) {
        TraceDropped("error report for a transfer it is no party to", senderId);
        return;
    }
    // Unlinked before the hook, so a lookup from within it no longer finds the transfer; the entry
    // itself is deleted when the handler returns.
    std::unique_ptr<CTransferFile> taken = Unlink(FindCounterpartEntry(senderId, header));
    OnTransferError(senderId, senderName, &header, code, ErrorScope::Transfer);
}

void CTransferProtocol::SendPacket(uint32_t target, uint8_t type, const CTransferFile& file,
                                   const TmblBuffer* data, const uint8_t* code)
{
    TmblNdrStream out;
    out.writeU8(kBlockType);
    out.writeU8(kBlockSubtype);
    out.writeU8(type);
    // The order is fixed by the readers: HandleError takes the code before the header, and
    // HandleFileData takes the blob after it.
    if (code)
        out.writeU8(*code);
    file.Write(out);
    if (data)
        data->putBlob(out);
    // The buffer only points into out, so SendWhisper must be done with the bytes, or have copied
    // them, when it returns.
    SendWhisper(target, TmblBuffer(out.size(), out.data(), /*copy=*/false));
}

void CTransferProtocol::SendRefusal(uint32_t target, uint8_t code)
{
    // The default file has transfer id 0, which HandleError on the other side takes as a refusal
    // that names no transfer.
    SendError(target, CTransferFile(), code);
}

CTransferFile* CTransferProtocol::Find(uint32_t transferId, uint32_t owner) const
{
    for (TmblListIter it = m_transfers.first(); !it.atEnd(); it.next()) {
        auto* file = static_cast<CTransferFile*>(it.item());
        if (file->SameTransfer(transferId, owner))
            return file;
    }
    return nullptr;
}

CTransferFile* CTransferProtocol::FindCounterpartEntry(uint32_t senderId, const CTransferFile& header) const
{
    CTransferFile* entry = Find(header.m_transferId, header.m_owner);
    if (!entry)
        return nullptr;
    // When member 7 offers a file to member 9, the entry at 7 has target 9 and the one at 9 has
    // owner 7, so each accepts reports from the other alone.
    bool counterpart = entry->IsOwnOffer() ? entry->m_target == senderId : entry->m_owner == senderId;
    return counterpart ? entry : nullptr;
}

void CTransferProtocol::Remove(CTransferFile* entry)
{
    // The returned pointer is dropped at once, which deletes the entry.
    Unlink(entry);
}

// Every removal comes through here, which keeps m_outstandingOffers in step with the list. The
// caller owns the result; null means the entry was not listed.
std::unique_ptr<CTransferFile> CTransferProtocol::Unlink(CTransferFile* entry)
{
    for (TmblListIter it = m_transfers.first(); !it.atEnd(); it.next()) {
        if (it.item() != entry)
            continue;
        // The iterator is not used again after this, as the function returns in the same pass.
        m_transfers.unlinkAt(it);
        if (entry->IsOwnOffer())
            --m_outstandingOffers;
        return std::unique_ptr<CTransferFile>(entry);
    }
    return nullptr;
}

void CTransferProtocol::EvictOldestOwnOffer()
{
    // New entries are appended, so the first own offer met is the oldest. A later accept for it
    // finds no entry and is answered with XFER_ERR_WITHDRAWN.
    for (TmblListIter it = m_transfers.first(); !it.atEnd(); it.next()) {
        auto* file = static_cast<CTransferFile*>(it.item());
        if (file->IsOwnOffer()) {
            Remove(file);
            return;
        }
    }
    // Nothing to push out: the new offer is the only one counted.
}

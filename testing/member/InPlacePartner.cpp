/*
 * Reacts to the events of the transfer protocol it derives from: it answers offers, writes
 * received files to disk and turns progress and errors into report lines. What the protocol sends
 * leaves through SendWhisper as a whisper with empty text and the data in its block.
 */
#include "testing/member/InPlacePartner.h"

#include "client/core/signals/SafeFileName.h"
#include "client/media/transfer/CTransferFile.h"
#include "lib/zx/place/ZxClnPlc.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/AtomicFile.h"

namespace zxmember {

void InPlacePartner::Offer(uint32_t memberId, const std::string& path, uint32_t size)
{
    CTransferFile file;
    file.SetPath(path);
    file.m_size = size;
    SendOffer(memberId, file);
}

void InPlacePartner::OnOfferReceived(uint32_t senderId, const std::string& senderName, const CTransferFile& file)
{
    const std::string what = "in-place offer from " + senderName + ": " + file.m_name + " (" +
                             std::to_string(file.m_size) + " bytes)";
    // Without a folder the offer is only reported; nothing is sent back to the sender.
    if (m_answerFolder.empty()) {
        m_report(what + " declined");
        return;
    }
    CTransferFile wanted = file;
    // The name comes from the other member, so it passes through SafeFileName before it becomes
    // part of a path.
    wanted.SetPath(m_answerFolder + "/" + signals::SafeFileName(file.m_name));
    m_report(what + " accepted into " + wanted.m_path);
    SendAccept(senderId, senderName, wanted);
}

void InPlacePartner::OnFileReceived(uint32_t, const CTransferFile& entry)
{
    // A view of the entry's own bytes, not a copy, so it must not outlive the entry.
    const std::string_view bytes(reinterpret_cast<const char*>(entry.m_data.data()), entry.m_data.length());
    m_report(win::files::ReplaceFile(entry.m_path, bytes) ? "in-place file saved " + entry.m_path
                                                          : "in-place file not saved " + entry.m_path);
}

void InPlacePartner::OnSendProgress(int percent, const CTransferFile& entry)
{
    // Progress below 100 percent is dropped, which keeps the report to the end of the sending.
    if (percent >= 100)
        m_report("in-place file sent " + entry.m_name);
}

void InPlacePartner::OnTransferError(uint32_t, const std::string& senderName, const CTransferFile* file, uint8_t code,
                                     ErrorScope)
{
    m_report("in-place error " + std::to_string(code) + " from " + senderName + (file ? " for " + file->m_name : ""));
}

void InPlacePartner::SendWhisper(uint32_t target, const TmblBuffer& block)
{
    const uint32_t result = m_place.whisper(target, std::string(), block);
    if (result != 0)
        m_report("in-place whisper refused " + std::to_string(result));
}

uint32_t InPlacePartner::LocalMemberId() const
{
    const ZxMember* me = m_place.myself();
    // 0 stands for no local member yet.
    return me ? me->id() : 0;
}

} // namespace zxmember

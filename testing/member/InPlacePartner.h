#pragma once
// zxmember's part in in-place transfers: the chat client's own protocol engine over the place's
// whispers of block type 6. With an answer folder it accepts every offered file into that folder
// under its safe name and saves the data when it arrives; without one it leaves offers
// unanswered, as a member who rejects them. It offers the files the partner role sends in place,
// and reports each offer, save, progress and error as a line.

#include "client/media/transfer/CTransferProtocol.h"

#include <functional>
#include <string>

class ZxClnPlc;

namespace zxmember {

class InPlacePartner : public CTransferProtocol
{
public:
    using Report = std::function<void(const std::string& line)>;

    InPlacePartner(std::string answerFolder, ZxClnPlc& place, Report report)
        : m_answerFolder(std::move(answerFolder)), m_place(place), m_report(std::move(report))
    {
    }

    // Offers the file at path (of that size) to the member.
    void Offer(uint32_t memberId, const std::string& path, uint32_t size);

    void OnOfferReceived(uint32_t senderId, const std::string& senderName, const CTransferFile& file) override;
    void OnFileReceived(uint32_t senderId, const CTransferFile& entry) override;
    void OnSendProgress(int percent, const CTransferFile& entry) override;
    void OnTransferError(uint32_t senderId, const std::string& senderName, const CTransferFile* file, uint8_t code,
                         ErrorScope scope) override;

protected:
    void SendWhisper(uint32_t target, const TmblBuffer& block) override;
    uint32_t LocalMemberId() const override;
    bool TransfersOff() const override { return false; }

private:
    std::string m_answerFolder;
    ZxClnPlc& m_place;
    Report m_report;
};

} // namespace zxmember

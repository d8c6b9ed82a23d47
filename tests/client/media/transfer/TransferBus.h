#pragma once
// Protocol engines of several members joined by a fake whisper bus: every packet is queued with
// its sender and delivered in order when the test says so, so a test sees each step.

#include "client/media/transfer/CTransferProtocol.h"
#include "lib/tmbl/TmblBuffer.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace transfer::test {

using Bytes = std::vector<uint8_t>;

inline Bytes U32(uint32_t v)
{
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// The parts one after the other: a packet written from the wire table's rows.
inline Bytes Packet(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct Whisper
{
    uint32_t from;
    uint32_t to;
    Bytes block;
};

class TransferBus;

// An engine that records what its hooks were told.
class BusEngine : public CTransferProtocol
{
public:
    struct Error
    {
        uint32_t sender;
        uint8_t code;
        uint32_t transferId;
        ErrorScope scope;
    };

    BusEngine(TransferBus& bus, uint32_t id) : m_bus(bus), m_id(id) {}

    void OnOfferReceived(uint32_t senderId, const std::string&, const CTransferFile& file) override
    {
        offers.push_back({senderId, file});
    }
    void OnFileReceived(uint32_t, const CTransferFile& entry) override
    {
        received.push_back(
            std::string(reinterpret_cast<const char*>(entry.m_data.data()), entry.m_data.length()));
        receivedPaths.push_back(entry.m_path);
    }
    void OnSendProgress(int percent, const CTransferFile&) override { progress.push_back(percent); }
    void OnTransferError(uint32_t senderId, const std::string&, const CTransferFile* file, uint8_t code,
                         ErrorScope scope) override
    {
        errors.push_back({senderId, code, file ? file->m_transferId : 0, scope});
    }

    bool off = false;
    std::vector<std::pair<uint32_t, CTransferFile>> offers;
    std::vector<std::string> received;
    std::vector<std::string> receivedPaths;
    std::vector<int> progress;
    std::vector<Error> errors;

protected:
    void SendWhisper(uint32_t target, const TmblBuffer& block) override;
    uint32_t LocalMemberId() const override { return m_id; }
    bool TransfersOff() const override { return off; }

private:
    TransferBus& m_bus;
    uint32_t m_id;
};

class TransferBus
{
public:
    void Join(uint32_t id, BusEngine& engine) { m_members[id] = &engine; }
    void Post(uint32_t from, uint32_t to, Bytes block) { queue.push_back({from, to, std::move(block)}); }
    // Delivers queued whispers (and those they cause) until none is left; how many went.
    int Deliver()
    {
        int delivered = 0;
        while (!queue.empty()) {
            Whisper w = std::move(queue.front());
            queue.pop_front();
            ++delivered;
            log.push_back(w);
            auto member = m_members.find(w.to);
            if (member != m_members.end())
                member->second->HandlePacket(w.from, "member" + std::to_string(w.from),
                                             TmblBuffer(uint32_t(w.block.size()), w.block.data(), true));
        }
        return delivered;
    }
    // The packet types of the whispers delivered so far, in order.
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const Whisper& w : log)
            types.push_back(w.block.size() > 2 ? w.block[2] : -1);
        return types;
    }

    std::deque<Whisper> queue;
    std::vector<Whisper> log;

private:
    std::map<uint32_t, BusEngine*> m_members;
};

inline void BusEngine::SendWhisper(uint32_t target, const TmblBuffer& block)
{
    m_bus.Post(m_id, target, Bytes(block.data(), block.data() + block.length()));
}

} // namespace transfer::test

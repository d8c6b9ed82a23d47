#pragma once
// The coder of the buddy-list service (service 327): five requests out, three messages in. The
// service handle comes with the service's hello; until then every request is refused with 602.
// What it reads goes to its receiver, and its requests leave through it; without one, nothing is
// reported and every request counts as sent.

#include <cstdint>
#include <string>
#include <string_view>

#include "buddylist/core/IBLProtReceiver.h"
#include "lib/tmbl/TmblNdrStream.h"

class CNameList;

class CBLProt
{
public:
    // Message codes.
    static constexpr uint8_t kState = 'S';
    static constexpr uint8_t kAdd = 'A';
    static constexpr uint8_t kRemove = 'R';
    static constexpr uint8_t kVisibility = 'N';
    static constexpr uint8_t kVisible = 'V';
    static constexpr uint8_t kHello = 'h';
    static constexpr uint8_t kPresence = 'o';
    static constexpr uint8_t kUpdate = 'u';

    // Results besides 0 and the transport's own.
    static constexpr int kServiceIdNotSet = 602;
    static constexpr int kParseError = 801;
    static constexpr int kSendFailed = 1; // the body could not be written (a name too long)

    explicit CBLProt(IBLProtReceiver* receiver = nullptr);
    ~CBLProt();

    uint32_t ServiceID() const { return m_serviceId; }

    int SendState(uint32_t first, uint8_t visible, CNameList& watch, uint8_t blockFlag,
                  CNameList& visibility);
    int SendAdd(std::string_view memberName);
    int SendRemove(std::string_view memberName);
    int SendVisibility(uint8_t blockFlag, CNameList& list);
    int SendVisible(uint8_t visible);

    int Parse(uint32_t handle, uint8_t code, const uint8_t* bytes, uint32_t length);

private:
    // Rewinds the stream for a new body; false (after OnError) while the handle is not known.
    bool StartBody();
    // Sends the body written; a body whose stream failed is not sent.
    int Send(uint8_t code);
    int SendName(uint8_t code, std::string_view memberName);
    int ParsePresence(TmblNdrStream& in);
    int ParseUpdate(TmblNdrStream& in);

    IBLProtReceiver* m_receiver;
    uint32_t m_serviceId = 0;
    TmblNdrStream m_out;
    std::string m_name = "CBLProt";
};

#pragma once
// The coder of the conference service (service type 334): builds the six requests kesto can send
// and hands each notification the service sends back, decoded, to its handler. Every message is
// named on the trace channel "ZX_CR" when the debug key "ZX_CR_DEBUG" switches it on.

#include "buddylist/conference/CConfRef.h"
#include "buddylist/conference/CMemberEntry.h"
#include "lib/tmbl/TmblTrace.h"
#include "lib/tmbl/TmblU32Array.h"

#include <cstdint>
#include <string>

class TmblBuffer;
class TmblNdrStream;

class CConfRoomProt
{
public:
    static constexpr uint32_t kServiceType = 334;

    enum Request : uint16_t
    {
        kCreate = 1,
        kInvite = 3,
        kJoin = 4,
        kLeave = 7,
        kSend = 8,
        kKick = 10,
    };
    enum Notification : uint16_t
    {
        kCreated = 1,
        kCreateDenied = 2,
        kInvited = 3,
        kJoined = 4,
        kJoinDenied = 5,
        kEntered = 6,
        kLeft = 7,
        kSent = 8,
        kSendDenied = 9,
        kKicked = 10,
        kAdmin = 11,
        kIntrude = 12,
    };
    // Dispatch: the notification was handled, or dropped (unknown code, body that does not decode).
    static constexpr int kHandled = 0;
    static constexpr int kDropped = 1;
    // A request whose body could not be written (a text above the string limit) is not sent.
    static constexpr int kNotWritten = -1;

    CConfRoomProt();
    CConfRoomProt(const CConfRoomProt&) = delete;
    CConfRoomProt& operator=(const CConfRoomProt&) = delete;

    // Requests; each returns what SendRequest returns.
    int Create(const std::string& name, const std::string& secondText, uint32_t requestId);
    int Invite(uint32_t conferenceId, const std::string& message);
    int Join(const CConfRef& conference, uint32_t requestId);
    int Leave(uint32_t conferenceId);
    int Send(uint32_t conferenceId, const std::string& text, const TmblBuffer& data);
    int Kick(uint32_t conferenceId, uint32_t memberId, uint8_t value);
    // Collected for the next CREATE or INVITE, duplicates kept.
    int AddInvitee(uint32_t memberId);

    int Dispatch(uint32_t handle, uint32_t code, uint32_t length, const uint8_t* data, uint32_t requestId);

    TmblTraceChannel& Trace() { return m_trace; }

protected:
    // The service link's side: sends the body under the request code with the request id.
    virtual int SendRequest(uint16_t code, const uint8_t* data, uint32_t length, uint32_t requestId) = 0;

    virtual void OnCreated(uint32_t /*conferenceId*/, const std::string& /*name*/, uint32_t /*requestId*/) {}
    virtual void OnCreateDenied(const std::string& /*name*/, uint8_t /*reason*/, uint32_t /*requestId*/) {}
    virtual void OnInvited(const CConfRef& /*conference*/, const std::string& /*key*/, const std::string& /*text*/,
                           const CMemberEntry& /*inviter*/)
    {
    }
    virtual void OnJoined(const CConfRef& /*conference*/, uint32_t /*requestId*/) {}
    virtual void OnJoinDenied(const CConfRef& /*conference*/, uint8_t /*reason*/, uint32_t /*requestId*/) {}
    virtual void OnEntered(uint32_t /*conferenceId*/, const CMemberEntry& /*member*/) {}
    virtual void OnLeft(uint32_t /*conferenceId*/, uint32_t /*memberId*/) {}
    virtual void OnSent(uint32_t /*conferenceId*/, uint32_t /*senderId*/, const std::string& /*text*/,
                        const TmblBuffer& /*data*/)
    {
    }
    virtual void OnSendDenied(uint32_t /*conferenceId*/, uint8_t /*reason*/) {}
    virtual void OnKicked(uint32_t /*conferenceId*/, const CMemberEntry& /*byWhom*/, uint8_t /*value*/) {}
    virtual void OnAdmin(const std::string& /*text*/, const TmblBuffer& /*data*/) {}
    virtual void OnIntrude(uint32_t /*conferenceId*/, const CMemberEntry& /*member*/, const std::string& /*text*/,
                           const TmblBuffer& /*data*/)
    {
    }

    // Only the client that derives from the coder deletes it.
    ~CConfRoomProt() = default;

private:
    int SendBody(uint16_t code, const TmblNdrStream& body, uint32_t requestId);
    int DispatchDecoded(uint16_t code, TmblNdrStream& body, uint32_t requestId);

    TmblU32Array m_inviteeIds;
    TmblTraceChannel m_trace;
};

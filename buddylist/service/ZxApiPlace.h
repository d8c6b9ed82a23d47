#pragma once
// The front end's client place: signs on through a session connection, enters places, and turns
// the place's notifications into the session's waits and events.

#include "lib/zx/place/ZxClnPlc.h"

#include <cstdint>
#include <string>

class ZxApiConnection;
class ZxApiMyself;
class ZxApiSession;

class ZxApiPlace : public ZxClnPlc
{
public:
    ZxApiPlace(ZxApiSession& session, ZxApiMyself* myself, ZxGroup* list0, ZxGroup* list1);
    ~ZxApiPlace() override;

    // Gives up the connection held so far and signs on through this one.
    uint32_t connect(ZxApiConnection& connection, const ZxMemberKey& key, const std::string& password,
                     uint32_t flags, uint32_t value1, uint32_t value2);
    // The move form when the own member owns its container, else the enter form.
    uint32_t go(const std::string& url, const ZxLocator* position, const ZxLocator& number);

    ZxApiConnection* heldConnection() const { return m_connection; }
    void releaseConnection();
    // The held connection is closed after an unanswered wait: its end is no event.
    void closeUnanswered();
    const std::string& arrivedAt() const { return m_arrivedAt; }
    ZxApiSession& apiSession() const { return m_session; }

    ZxMember* createMember() override;
    ZxGroup* createGroup(uint32_t type) override;

    void connected() override;
    void disconnecting(uint32_t reason, uint32_t detail) override;
    void navigated(uint32_t flag, uint32_t status, const std::string& text) override;
    void whispered(const ZxMemberRef& sender, const std::string& text, const TmblBuffer& data,
                   const std::string& second) override;
    void said(ZxMember* speaker, uint16_t kind, const std::string& text, const TmblBuffer& data) override;
    void requestFailed(uint32_t value, uint16_t code) override;
    void broadcast(const ZxBroadcastData& data) override;
    void serviceAdded(const ZxServiceRecord& record) override;
    void serviceRemoved(const ZxServiceRecord& record) override;
    void serviceReplied(uint32_t value, const ZxServiceRecord& service, uint16_t kind,
                        const std::string& text, const TmblBuffer& data) override;
    void serviceRequested(uint32_t service, const ZxMemberRef& sender, uint16_t kind, const std::string& text,
                          const TmblBuffer& data) override;
    void serverText(const std::string& text) override;
    void requestAnswered(uint32_t number, const std::string& text, const TmblList& list) override;
    // Event 35 per place, counted from 1, then the end marker (depth -1, counter 0).
    void placesReceived(const TmblList& list, uint32_t x, uint32_t y, uint32_t z) override;
    // Event 37 with the reply's two numbers, then event 36 per member key (its network as the id).
    void membersListed(uint16_t a, uint32_t b, uint16_t code, const TmblList& list) override;

private:
    ZxApiSession& m_session;
    ZxApiMyself* m_me;
    ZxApiConnection* m_connection = nullptr;
    std::string m_arrivedAt;
    bool m_closingUnanswered = false;
};

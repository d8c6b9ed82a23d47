/*
 * Stands in for the parts of the program that listen to the service link and writes each call down
 * as one line of text. Messages, broadcasts and sign-off errors arrive at the object itself,
 * service events at one small recorder per service. They share a single list, so the order between
 * different kinds of events can be checked too. RouteServices connects the services and the
 * sign-off, while the message and broadcast receivers are set by the test. The link gets pointers
 * to this object, which therefore has to outlive it.
 */
#pragma once
// The service link's receivers, recording what reaches them as lines of text.

#include "buddylist/service/CServiceLink.h"
#include "buddylist/service/ServiceLinkReceivers.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "tests/buddylist/service/BuddyServerKit.h"

#include <string>
#include <vector>

namespace buddytest {

class RecordingReceivers : public IServiceLinkMessages,
                           public IServiceLinkSignOff,
                           public IServiceLinkBroadcasts
{
public:
    // The receivers of the link's services 327, 334 and 335, and of its sign-off.
    void RouteServices(CServiceLink& link)
    {
        // The loop takes references because the link is given the address of each recorder; a copy
        // would be gone after its turn.
        for (ServiceRecorder& service : m_services)
            link.Routes().Set(service.number, &service);
        link.SetSignOffReceiver(this);
    }

    void OnMessage(uint32_t senderId, const std::string& senderName, uint32_t senderType, uint32_t targetId,
                   uint16_t kind, const std::string& text, const uint8_t* data, uint32_t length) override
    {
        lines.push_back("message " + std::to_string(senderId) + " " + senderName + " " +
                        std::to_string(senderType) + " " + std::to_string(targetId) + " " +
                        std::to_string(kind) + " " + text + " [" + Hex(data, length) + "]");
    }
    void OnNotDelivered(uint32_t request, uint32_t result) override
    {
        lines.push_back("not delivered " + std::to_string(request) + " " + std::to_string(result));
    }
    void OnOldVersionReply(uint32_t senderId, const std::string& senderName) override
    {
        lines.push_back("old version " + std::to_string(senderId) + " " + senderName);
    }
    void OnInvitation(uint32_t zero, uint32_t senderId, const std::string& senderName, const std::string& key,
                      const std::string& text) override
    {
        lines.push_back("invitation " + std::to_string(zero) + " " + std::to_string(senderId) + " " +
                        senderName + " " + key + " " + text);
    }
    // The stream comes with the key already read, so the next byte is the first one after it. A
    // block that goes on with 9 gives "9", and one that ends with the key gives "end".
    void OnInvitationAnswer(uint32_t senderId, const std::string& senderName, const std::string& key,
                            const std::string& text, TmblNdrStream& stream) override
    {
        uint8_t next = 0;
        std::string after = stream.readU8(next) ? std::to_string(next) : "end";
        lines.push_back("answer " + std::to_string(senderId) + " " + senderName + " " + key + " " + text +
                        " " + after);
    }
    // The member's number is recorded last, so a test can tell two entries with the same name
    // apart.
    void ShowMemberInfo(const zxapi::LocateEntry& e) override
    {
        lines.push_back("member info " + std::to_string(e.count) + " " + std::to_string(e.index) + " " +
                        std::to_string(e.tag) + " " + e.name + " " + std::to_string(e.id));
    }
    // The answer is whatever the test put into community, empty unless set.
    std::string GetCommunity() override { return community; }
    void DispatchServiceError(const std::string& server, uint16_t reason) override
    {
        lines.push_back("service error " + server + " " + std::to_string(reason));
    }
    // The layout is that of the broadcast event in BuddyServerKit.h with a word in front, so both
    // ends of the link can be compared by eye.
    void OnBroadcast(const zxapi::BroadcastItems& b) override
    {
        std::string v = std::string("broadcast ") + b.texts[0] + "|" + b.texts[1] + "|" + b.texts[2] + "|" +
                        Hex(b.block1, b.length1);
        for (uint16_t n : b.values1)
            v += " " + std::to_string(n);
        v += "|" + Hex(b.block2, b.length2);
        for (uint16_t n : b.values2)
            v += " " + std::to_string(n);
        v += "|" + Hex(b.block3, b.length3);
        lines.push_back(v);
    }

    std::string community;
    // The list is declared before m_services, whose recorders take a reference to it when they are
    // made.
    std::vector<std::string> lines;

private:
    // The link's calls carry a handle but not the service's number. Each recorder therefore knows
    // its own number and writes it after the handle, which shows that the event reached the right
    // receiver.
    struct ServiceRecorder final : IServiceReceiver
    {
        ServiceRecorder(std::vector<std::string>& lines, uint16_t number) : lines(lines), number(number) {}
        void OnServiceData(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                           uint32_t length, uint32_t extra) override
        {
            lines.push_back("service data " + std::to_string(handle) + " " + std::to_string(number) + " " +
                            std::to_string(code) + " " + text + " [" + Hex(data, length) + "] " +
                            std::to_string(extra));
        }
        void OnServiceReady(uint32_t handle) override
        {
            lines.push_back("service ready " + std::to_string(handle) + " " + std::to_string(number));
        }
        void OnServiceLost(uint32_t handle) override
        {
            lines.push_back("service lost " + std::to_string(handle) + " " + std::to_string(number));
        }
        // A copied RecordingReceivers would have recorders that still write into the first
        // object's list, so the object is passed by reference or pointer.
        std::vector<std::string>& lines;
        uint16_t number;
    };
    // A service that is missing here gets no receiver from RouteServices, and a test would see no
    // line for it.
    ServiceRecorder m_services[3] = {{lines, 327}, {lines, 334}, {lines, 335}};
};

} // namespace buddytest

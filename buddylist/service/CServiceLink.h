#pragma once
// kesto's one gateway to the community server: starts the front end, registers the ten events
// the program uses, and offers sign-on, place entry, member queries and search, messages to
// members, service look-up and service messages, server parameters and the connection kind.
// Message boxes that an event asks for are posted to the link's window and opened after the
// library's notification has returned, in order.

#include "buddylist/service/CServiceRoutes.h"
#include "buddylist/service/ServiceLinkReceivers.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class ZxServiceRecord;

class CServiceLink
{
public:
    // The place kesto enters after its sign-on, into the place's second container.
    static constexpr const char* kBuddyPlace = "zxbuddy://razerer";
    static constexpr uint32_t kBuddyContainer = 1025;
    static constexpr uint32_t kBuddyListService = 327;
    // A server notice is shown with at most this many bytes.
    static constexpr size_t kNoticeBytes = 1023;

    CServiceLink();
    ~CServiceLink();
    CServiceLink(const CServiceLink&) = delete;
    CServiceLink& operator=(const CServiceLink&) = delete;

    bool Init(uint32_t startValue);
    uint32_t SignOn(const std::string& server, const std::string& member, const std::string& password,
                    const std::string& place);
    uint32_t EnterPlace(const std::string& place, uint8_t number, uint32_t* containerType, uint16_t x,
                        uint16_t y);
    uint32_t GetMyMember();
    uint32_t GetMyPlace();
    std::string GetMemberName(uint32_t id);
    std::string GetMemberPlaceName(uint32_t id);
    uint32_t SendToMember(uint32_t id, uint16_t kind, const std::string& text, const uint8_t* data,
                          uint32_t length);
    // Member search; the name, lower-cased, and the tag wait for its answer: answers carrying
    // another tag belong to an earlier search and are not this one's.
    uint32_t SendWithText(uint32_t limit, const std::string& name, uint32_t flag1, uint32_t flag2,
                          uint32_t tag);
    uint32_t RequestServiceHandle(uint32_t* handle, uint32_t* number, ZxServiceRecord** service);
    uint32_t SendToService(uint32_t handle, uint16_t code, const std::string& text, const uint8_t* data,
                           uint32_t length, uint32_t extra);
    // Into a text of at most 255 bytes.
    uint32_t GetServerParam(uint16_t number, std::string& text);
    uint32_t Disconnect(const std::string& server);
    void Shutdown();
    void UseDirect();
    void UseSocks4(const std::string& host, uint16_t port, const std::string& userId);
    void UseSocks5(const std::string& host, uint16_t port, uint32_t authenticate, const std::string& user,
                   const std::string& password, uint16_t resolve);
    void UseHttpsProxy(const std::string& host, uint16_t port);
    void UsePort(uint16_t port);

    void SetMessageReceiver(IServiceLinkMessages* receiver) { m_messages = receiver; }
    // Each service's data goes to the receiver set for its number here.
    CServiceRoutes& Routes() { return m_routes; }
    void SetSignOffReceiver(IServiceLinkSignOff* receiver) { m_signOff = receiver; }
    void SetBroadcastReceiver(IServiceLinkBroadcasts* receiver) { m_broadcasts = receiver; }
    // Shows a message box (tests record instead).
    void SetBoxShower(std::function<void(const std::string&)> shower) { m_showBox = std::move(shower); }

    const std::string& CurrentServer() const { return m_server; }

private:
    static void OnMemberMessage(uint32_t senderId, const char* senderName, uint32_t senderType,
                                uint32_t targetId, uint16_t kind, const char* text, const uint8_t* data,
                                uint32_t length);
    static void OnMessageNotDelivered(uint32_t request, uint32_t result);
    static void OnLocateResult(const zxapi::LocateEntry& entry);
    static void OnServiceData(uint32_t handle, uint32_t number, uint16_t code, const char* text,
                              const uint8_t* data, uint32_t length, uint32_t extra);
    static void OnConnectionLost(const char* server, uint32_t reason);
    static void OnSignedOff(const char* server, uint32_t reason, uint32_t second);
    static void OnBroadcastRecord(const zxapi::BroadcastItems& items);
    static void OnServiceAnnounced(uint32_t handle, uint32_t number);
    static void OnServiceWithdrawn(uint32_t handle, uint32_t number);
    static void OnServerNotice(const char* text);

    void PostBox(std::string text);
    void ShowNextBox();
    static win::LRESULT BoxWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                      win::LPARAM lParam);

    IServiceLinkMessages* m_messages = nullptr;
    CServiceRoutes m_routes;
    IServiceLinkSignOff* m_signOff = nullptr;
    IServiceLinkBroadcasts* m_broadcasts = nullptr;
    std::function<void(const std::string&)> m_showBox;
    std::deque<std::string> m_boxes;
    win::HWND m_window = nullptr;
    std::string m_searchName;
    uint32_t m_searchTag = 0;
    std::string m_server;
    bool m_signingOn = false;
};

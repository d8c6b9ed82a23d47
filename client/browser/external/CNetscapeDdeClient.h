#pragma once
// The bridge to the external browser's DDE interface (service "NETSCAPE", topics "WWW_..."),
// one object for the program, serving up to kNetscapeSlots views through their records. The
// first attach starts the client's own service "Razerer Chat", asks for URL echoes and
// registers the client's protocols; the last detach stops it. Incoming transactions update a
// record and post the view's messages (ExternalBrowserMessages.h).
//
// A URL travels to the browser as a quoted field ('"' and '\' escaped with '\'), and ListField
// reads quoted fields whole, so commas and quotes inside a URL survive both ways.

#include "client/browser/dde/ZxDdeClient.h"
#include "client/browser/external/CNetscapeWindowRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class INetscapeView;

constexpr int kNetscapeSlots = 1024;
// The client's own DDE service, where the browser sends echoes, progress and protocol URLs.
constexpr const char* kNetscapeClientService = "Razerer Chat";
constexpr const char* kNetscapeService = "NETSCAPE";

class CNetscapeDdeClient : public ZxDdeClient
{
public:
    CNetscapeDdeClient();
    ~CNetscapeDdeClient() override;

    void RegisterUrlEcho();
    void RegisterProtocol(const std::string& text);
    // The slot of the view's new record; -1 when all slots are taken (the view then has none).
    int AttachView(INetscapeView* view);
    void DetachView(int index);
    void OpenUrl(const std::string& url, int index);
    int GetWindowInfo(CNetscapeWindowRecord* record);
    CNetscapeWindowRecord* FindRecord(uint32_t windowId, uint32_t progressId);
    CNetscapeWindowRecord* FindRecord(const std::string& protocolWord);
    // Null for a slot out of range or empty.
    CNetscapeWindowRecord* Record(int index);
    bool IsRegistered() const { return m_registered; }

    // Field n of a comma-separated list; a field that begins with '"' runs to its closing quote
    // (or the end), commas inside belong to it and '\' escapes are undone.
    static std::string ListField(std::string_view list, int n);
    // The field as a decimal number (leading blanks and a sign allowed, 0 without digits),
    // wrapping as 32 bits.
    static int32_t ListNumber(std::string_view list, int n);

    void onRequest(const char* topic, const char* item, uint8_t** data, uint32_t* length) override;
    void onPoke(const char* topic, const char* item, const uint8_t* data, uint32_t length) override;

private:
    // One synchronous request on its own conversation; the answer (null when none) is the
    // caller's, freed with delete[].
    bool Request(const char* topic, const std::string& item, uint8_t** data, uint32_t* length);
    CNetscapeWindowRecord* FindRecordByProgress(uint32_t progressId);
    // A record may go while an outgoing request waits (the wait dispatches incoming
    // transactions); a pointer taken before it is checked again after.
    bool Holds(const CNetscapeWindowRecord* record) const;
    void OnUrlEcho(const std::string& item);
    static void Post(const CNetscapeWindowRecord& record, win::UINT message);

    bool m_registered = false;
    bool m_protocols = false;
    std::array<std::unique_ptr<CNetscapeWindowRecord>, kNetscapeSlots> m_records;
    uint32_t m_lastProgressId = 0;
};

#pragma once
// The private conversations under way, one entry per partner: the first text sent to a member
// the server may still refuse, the nickname lookups instant-message windows wait for, and the
// member whose received text is shown. Outgoing private texts and lookups leave from here; the
// server's answers and refusals come back here; received texts become lines on the sender's
// conversation page with the notification sound. The place owns the one list.

#include "client/community/im/IPendingListSite.h"
#include "client/core/neighbours/IPendingList.h"
#include "resources/ZxStringIds.h"

#include <cstdint>
#include <string>
#include <vector>

class IMessageBoxes;
class IPlaceService;
class TmblBuffer;
class TmblList;

class CPendingList : public IPendingList
{
public:
    // String ids of the boxes, and the prefix of the instant-message boxes.
    static constexpr unsigned kUserNotFoundString = kStrUserNotFound;
    static constexpr unsigned kBoxPrefix = kStrBlank;
    // Place error 8: the local member may not whisper; the member knows already.
    static constexpr uint16_t kWhisperBarredError = 8;

    struct Entry
    {
        uint32_t memberId = 0; // 0 for a lookup
        std::string name;
        std::string text;       // the first text sent; cleared once a received text is shown
        uint32_t request = 0;   // the outstanding lookup's number
        IImLookupWaiter* window = nullptr;
    };

    // Whispers go to the place service.
    CPendingList(IPendingListSite& site, IMessageBoxes& boxes, IPlaceService& place)
        : m_site(site), m_boxes(boxes), m_place(place)
    {
    }

    Entry* FindById(uint32_t memberId);
    Entry* FindByRequest(uint32_t request);
    // The tab host when a conversation page closes.
    void RemoveById(uint32_t memberId);
    // The lookup's window when it goes.
    void RemoveByRequest(uint32_t request);

    // The answer with that number goes to the waiting window: true when an entry took it. The
    // answer's text says nothing the list does not.
    bool CompleteRequest(uint32_t request, const std::string& text, const TmblList& list) override;
    // The server refused a whisper to the member: "User %s not found." when an entry holds the
    // member and the code is not 8. True when an entry held the member.
    bool ReportError(uint32_t memberId, uint16_t code) override;
    void SendPrivate(uint32_t memberId, const std::string& name, const std::string& text,
                     const TmblBuffer& data);
    // The lookup's number.
    uint32_t SendImRequest(const std::string& name, IImLookupWaiter& window);
    // A received private text of a sender who is not ignored.
    void OnPrivateMessage(uint32_t senderId, const std::string& senderName, const std::string& text,
                          const TmblBuffer& data, const std::string& shownName) override;

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    void PlaySound();

    IPendingListSite& m_site;
    IMessageBoxes& m_boxes;
    // The library itself reports a barred whisper as place error 8.
    IPlaceService& m_place;
    std::vector<Entry> m_entries;
};

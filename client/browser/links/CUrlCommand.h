#pragma once
// A web-page action link ("ZXM://") of an auditorium event: speak to the audience, send to the
// event service, or look a guest up and then whisper interaction items or an answer to it.
// Actions 2 and 3 wait for the lookup's answer in the receiving window's pending list.

#include "client/browser/links/CUrlParser.h"
#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>
#include <vector>

class IActionPlace;
class TmblList;

// What the lookup's answer says of one member.
struct LookupMember
{
    uint32_t id = 0;
    uint32_t network = 0;
    uint32_t placeType = 0;
    std::string placeName;
    uint32_t inGroupFlag = 0;
};

class CUrlCommand : public TmblObject, public CUrlParser
{
public:
    static constexpr uint32_t kEventServiceNumber = 321;
    // A page cannot make one link whisper without end.
    static constexpr int kMaxItemsPerLink = 50;

    CUrlCommand(IActionPlace& place, std::string kwoSuffix);

    void Reset();
    // False for another scheme and for a link longer than kMaxLinkBytes.
    bool Parse(const std::string& link);
    bool IsValid() const { return m_action != 0; }
    // True when finished (the caller deletes it); false while it waits for the lookup's answer.
    bool Execute();
    // Items of members are ZxMemberLocation.
    void OnLookupReply(const TmblList& members);
    void OnLookupMembers(const std::vector<LookupMember>& members);
    bool TakeNextItem(std::string& message, std::string& id, std::string& type, std::string& sender);

    int GetAction() const { return m_action; }
    uint32_t GetRequestNumber() const { return m_requestNumber; }
    const std::string& GetMessage() const { return m_message; }
    const std::string& GetGuestName() const { return m_guestName; }
    const std::string& GetAnswer() const { return m_answer; }

private:
    bool HasKwoSuffix() const;
    bool CheckStage();
    void SendLookup();

    IActionPlace& m_place;
    std::string m_kwoSuffix;
    std::string m_sender;
    std::string m_message;
    std::string m_intrctionType;
    std::string m_intrctionId;
    int m_action = 0;
    std::string m_guestName;
    std::string m_answer;
    // 0 never matches an answer: the place numbers its requests from 1.
    uint32_t m_requestNumber = 0;
};

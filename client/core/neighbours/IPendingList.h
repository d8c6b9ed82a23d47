#pragma once
// The pending list (CPendingList) of private texts and nickname lookups, as the place hands it the
// answers to its numbered requests, their refusals and the private messages received.

#include <cstdint>
#include <string>

class TmblBuffer;
class TmblList;

class IPendingList
{
public:
    virtual ~IPendingList() = default;

    // True when the request was one of the list's.
    virtual bool CompleteRequest(uint32_t number, const std::string& text, const TmblList& list) = 0;
    virtual bool ReportError(uint32_t number, uint16_t code) = 0;
    virtual void OnPrivateMessage(uint32_t senderId, const std::string& senderName, const std::string& text,
                                  const TmblBuffer& data, const std::string& displayName) = 0;
};

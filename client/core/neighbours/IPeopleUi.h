#pragma once
// The people manager (CPplManager) beside the room, as the place and the application reach it:
// its title, its list and the descriptions the server sends for it, and the broadcast banner it
// may hold (CBroadcastBanner).

#include <cstdint>
#include <string>

class ZxElementData;

class IPeopleUi
{
public:
    virtual ~IPeopleUi() = default;

    virtual bool PeopleManagerExists() = 0;
    virtual void SetPeopleManagerTitle(const std::string& title) = 0;
    virtual void RebuildPeople(int rebuild) = 0;
    virtual void RedrawPeople() = 0;
    // The people page knows the member id.
    virtual bool PeoplePageKnows(uint32_t memberId) = 0;
    virtual void ForwardDescription(uint32_t kind, const ZxElementData& description) = 0;

    // ---- the broadcast banner ----
    virtual bool HasBroadcastBanner() = 0;
    virtual bool BannerShowing() = 0;
    virtual void SetBannerPermanent() = 0;
    virtual void SetBannerDisplayTime(uint32_t number, uint16_t permanentTime) = 0;
    virtual void SetBannerTexts(const std::string& text, const std::string& url) = 0;
    virtual void ShowReceivedBroadcast() = 0;
};

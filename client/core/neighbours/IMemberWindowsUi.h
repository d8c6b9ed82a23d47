#pragma once
// The windows opened per member (CMemberWindows) with the ignore list, as the place reaches them:
// the registry emptied on a server switch, the ignore question and the identity viewers fed with
// the profile blocks and faces the server sends.

#include <cstdint>
#include <string>

class TmblBuffer;

class IMemberWindowsUi
{
public:
    virtual ~IMemberWindowsUi() = default;

    virtual void ClearMemberWindows() = 0;
    virtual bool IsIgnored(uint32_t memberId, const std::string& name) = 0;
    virtual bool HasIdentityWindow(uint32_t memberId) = 0;
    virtual void GiveIdentityData(uint32_t memberId, const TmblBuffer& block) = 0;
    // Decodes the picture and gives it to the member's identity window; false when it does not
    // decode.
    virtual bool SetIdentityPicture(uint32_t memberId, const TmblBuffer& bytes) = 0;
};

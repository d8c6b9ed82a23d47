#pragma once
// What a login link changes: the application's sign-on values, the settings store's nickname for
// the current community and its four login texts, and the place's replica locator.

#include <array>
#include <cstdint>
#include <string>

class ILoginTarget
{
public:
    virtual ~ILoginTarget() = default;
    virtual void SetMemberName(const std::string& name) = 0;
    // Key "NickName" of the section "Identity-" and the application's current community.
    virtual void StoreIdentityNickname(const std::string& nickname) = 0;
    virtual void SetStoredNickname(const std::string& nickname) = 0;
    virtual void SetStoredPassword(const std::string& password) = 0;
    virtual void SetGuestFlag(bool guest) = 0;
    virtual void SetChatFilterFlag(bool on) = 0;
    virtual void SetStartPlace(const std::string& place) = 0;
    // The place's replica locator becomes kind 1 with this number.
    virtual void SetReplicaLocator(uint8_t replica) = 0;
    virtual void StoreLoginParts(const std::array<std::string, 4>& parts) = 0;
};

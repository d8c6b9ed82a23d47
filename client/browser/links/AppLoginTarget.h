#pragma once
// A login link's values written to the application: its sign-on values, the settings store's
// nickname of the current community and the four login texts, and the place's replica locator.

#include "client/browser/links/ILoginTarget.h"

class CRarozedApp;

class AppLoginTarget : public ILoginTarget
{
public:
    explicit AppLoginTarget(CRarozedApp& app) : m_app(app) {}

    void SetMemberName(const std::string& name) override;
    void StoreIdentityNickname(const std::string& nickname) override;
    void SetStoredNickname(const std::string& nickname) override;
    void SetStoredPassword(const std::string& password) override;
    void SetGuestFlag(bool guest) override;
    void SetChatFilterFlag(bool on) override;
    void SetStartPlace(const std::string& place) override;
    void SetReplicaLocator(uint8_t replica) override;
    void StoreLoginParts(const std::array<std::string, 4>& parts) override;

private:
    CRarozedApp& m_app;
};

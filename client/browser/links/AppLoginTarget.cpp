/*
 * Writes a login link's values through to the application, its settings store and its current
 * place, and keeps no copy. CLoginUrl::Apply decides which values arrive and in what order.
 */
#include "client/browser/links/AppLoginTarget.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"

void AppLoginTarget::SetMemberName(const std::string& name)
{
    m_app.SetMemberName(name);
}

// The current community is the server the application is signed on to.
void AppLoginTarget::StoreIdentityNickname(const std::string& nickname)
{
    m_app.GetSettings().SetServerNickName(nickname, m_app.GetServerHost());
}

void AppLoginTarget::SetStoredNickname(const std::string& nickname)
{
    m_app.SetStoredNickname(nickname);
}

void AppLoginTarget::SetStoredPassword(const std::string& password)
{
    m_app.SetStoredPassword(password);
}

void AppLoginTarget::SetGuestFlag(bool guest)
{
    m_app.SetGuestFlag(guest);
}

void AppLoginTarget::SetChatFilterFlag(bool on)
{
    m_app.SetChatFilterFlag(on);
}

void AppLoginTarget::SetStartPlace(const std::string& place)
{
    m_app.SetStartPlace(place);
}

void AppLoginTarget::SetReplicaLocator(uint8_t replica)
{
    // The replica belongs to the current place; without one the number is dropped, not kept for a
    // later place.
    if (CPlace* place = m_app.GetPlace())
        place->m_wantedReplica = ZxLocator::ofNumber(replica);
}

void AppLoginTarget::StoreLoginParts(const std::array<std::string, 4>& parts)
{
    // Replaces all four texts together, so a part the link left out overwrites the stored one with
    // an empty text.
    m_app.GetSettings().loginParts = parts;
}

/*
 * Owns the places and connections and removes them in an order that leaves no place holding a
 * deleted connection. A closed connection passes from connections to retired and lives there until
 * deleteRetired. A place is destroyed at once, after its waits have ended.
 */
#include "buddylist/service/ZxApiSession.h"

#include "buddylist/service/ZxApiConnection.h"
#include "buddylist/service/ZxApiPlace.h"

#include <algorithm>
#include <strings.h>

ZxApiSession::ZxApiSession() = default;

ZxApiSession::~ZxApiSession()
{
    // Places go first because their destructors still call release() on the connections they hold.
    places.clear();
    connections.clear();
    retired.clear();
}

void ZxApiSession::makeCurrent(ZxApiPlace* place)
{
    for (const auto& owned : places)
        if (owned.get() == place)
            current = place;
}

ZxApiConnection* ZxApiSession::findConnection(const std::string& server) const
{
    for (const auto& connection : connections)
        if (strcasecmp(connection->serverName().c_str(), server.c_str()) == 0)
            return connection.get();
    return nullptr;
}

void ZxApiSession::destroyConnection(ZxApiConnection* connection)
{
    for (const auto& place : places)
        if (place->heldConnection() == connection)
            place->releaseConnection();
    auto at = std::find_if(connections.begin(), connections.end(),
                           [&](const auto& owned) { return owned.get() == connection; });
    if (at == connections.end())
        return;
    // Out of the list before disconnect(), so that findConnection no longer returns it to code run
    // by the closing.
    std::unique_ptr<ZxApiConnection> gone = std::move(*at);
    connections.erase(at);
    gone->disconnect();
    retired.push_back(std::move(gone));
}

void ZxApiSession::deleteRetired()
{
    retired.clear();
}

void ZxApiSession::destroyPlace(ZxApiPlace* place)
{
    // Waits and current hold bare pointers to the place, so both are dealt with before it is
    // deleted.
    waits.endPlace(place, zxapi::kEndedByNewerCall);
    if (current == place)
        current = nullptr;
    auto at =
        std::find_if(places.begin(), places.end(), [&](const auto& owned) { return owned.get() == place; });
    if (at != places.end())
        places.erase(at);
}

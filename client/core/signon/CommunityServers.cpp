/*
 * Takes the default server from the edition; the other fields keep their initial values.
 */
#include "client/core/signon/CommunityServers.h"

#include "client/core/settings/EditionDefaults.h"

CommunityServers LoadCommunityServers(IEditionSource& edition)
{
    CommunityServers servers;
    servers.defaultServer = GetDefaultServer(edition);
    return servers;
}

/*
 * Loads the community server choice, which here holds just the default server that the edition
 * source names.
 */
#include "client/core/CommunityServers.h"

#include "client/core/EditionDefaults.h"

CommunityServers LoadCommunityServers(IEditionSource& edition)
{
    CommunityServers servers;
    servers.defaultServer = GetDefaultServer(edition);
    return servers;
}

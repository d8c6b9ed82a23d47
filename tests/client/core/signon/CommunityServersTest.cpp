// The built-in community servers: the default one from the edition, no adult server, the KWO
// member suffix.

#include "client/core/signon/CommunityServers.h"
#include "tests/client/core/SettingsFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(CommunityServersTest, ValuesComeFromTheEdition)
{
    FakeEdition edition;
    edition.editionStrings[11] = "community.example.org";
    const CommunityServers servers = LoadCommunityServers(edition);
    EXPECT_EQ(servers.defaultServer, "community.example.org");
    EXPECT_EQ(servers.adultServer, "");
    EXPECT_EQ(servers.kwoSuffix, "@kwo");
}

} // namespace

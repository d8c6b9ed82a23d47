/*
 * Checks the paths the program builds below the test's own folder, and which numbered string each
 * edition default asks for; a recording edition answers by index and logs its calls in order.
 */
#include "client/core/settings/AppFilePath.h"
#include "client/core/settings/EditionDefaults.h"

#include "tests/client/core/SettingsFixture.h"

#include <gtest/gtest.h>

namespace {

using AppFilePathTest = SettingsFixture;

TEST_F(AppFilePathTest, FilesOfTheProgramFolder)
{
    EXPECT_EQ(GetAppFilePath(), folder.path() + "/");
    EXPECT_EQ(GetServerListPath(), folder.path() + "/zxserver.hst");
    EXPECT_EQ(GetPlacesHistoryPath(), folder.path() + "/rarozed.txt");
    EXPECT_EQ(GetSettingsFileStem(), folder.path() + "/client_core_tests");
    EXPECT_NE(GetProgramFilePath().find("/client_core_tests"), std::string::npos);
}

TEST_F(AppFilePathTest, EditionDefaultsComeFromTheirIndexes)
{
    edition.editionStrings[10] = "place";
    edition.editionStrings[11] = "server";
    edition.editionStrings[13] = std::string(78, 'a') + "\xC3\xA9"; // 80 bytes: cut before the last character
    EXPECT_EQ(GetDefaultPlace(edition), "place");
    EXPECT_EQ(GetDefaultServer(edition), "server");
    // The 80 bytes are 78 letters and one two-byte character. The cut must not leave half a
    // character, so the result ends at 78 bytes.
    EXPECT_EQ(GetDefaultAnimationUrl(edition), std::string(78, 'a'));
    EXPECT_EQ(GetDefaultAwayMessage(edition), "Not accepting IMs at this time.");
    EXPECT_EQ(edition.calls,
              (std::vector<std::string>{"GetString 10", "GetString 11", "GetString 13", "LoadString 493"}));
}

} // namespace

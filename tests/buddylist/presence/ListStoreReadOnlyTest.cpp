// The list store's copy never replaces a member's list file that kesto could not read: the file
// still holds the member's own list, which the store's copy would lose.

#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/CSettings.h"
#include "buddylist/presence/CListStoreClient.h"
#include "platform/controls/MessageBox.h"
#include "tests/buddylist/core/ActingAsAMember.h"
#include "tests/buddylist/core/RecordingPanel.h"
#include "tests/buddylist/core/SettingsFixture.h"

#include <sys/stat.h>

#include <string>

namespace {

class ListStoreReadOnlyTest : public kestotest::SettingsFixture
{
protected:
    void SetUp() override
    {
        settings.SetLastName("joe");
        manager.AttachSettings(&settings);
        store.Attach(&manager, nullptr);
        win::SetMessageBoxScript([](const win::MessageBoxShown&) { return win::IDOK; });
    }
    void TearDown() override { win::SetMessageBoxScript(nullptr); }

    CSettings settings;
    kestotest::RecordingPanel panel;
    CBuddyManager manager{panel};
    CListStoreClient store;
};

TEST_F(ListStoreReadOnlyTest, TheStoredCopyDoesNotReplaceAnUnreadableListFile)
{
    const std::string own = "0\n[List]\nG Mine O\nB Ann ann\n";
    Write("joe.dat", own);
    ::chmod(KestoPath("joe.dat").c_str(), 0);
    {
        kestotest::ActingAsAMember member({home.path(), KestoPath("")});
        ASSERT_EQ(manager.LoadListFile(), 0);
        ASSERT_TRUE(manager.IsListReadOnly());
        store.Receive(0, CListStoreClient::kStoredList, "0\n[List]\nG Stored O\n", 0);
    }
    ::chmod(KestoPath("joe.dat").c_str(), 0600);
    EXPECT_EQ(Read("joe.dat"), own);
}

} // namespace

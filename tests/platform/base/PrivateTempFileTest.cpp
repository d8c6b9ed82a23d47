// Private temporary files: made only in the user's own folder, readable by the user alone, and
// gone with the object.

#include "platform/base/PrivateTempFile.h"

#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

using win::files::PrivateTempFile;

// Reads only the permission bits of a path. lstat does not follow a link, so a link in the
// folder's place would show its own mode, not its target's.
mode_t modeOf(const std::string& path)
{
    // Zeroed first, so that a path lstat cannot read gives mode 0, which matches neither 0600 nor
    // 0700.
    struct stat st{};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(PrivateTempFileTest, MadeExclusivelyForTheUserAndRemovedWithTheObject)
{
    win::test::TempHome home("zxtmp");
    std::string first;
    {
        // The stem holds a slash and "..": joined to the folder unchanged it would name a place
        // outside it, so the parent folder is compared below.
        PrivateTempFile a = PrivateTempFile::Create("down/../load");
        PrivateTempFile b = PrivateTempFile::Create("download");
        ASSERT_TRUE(a.IsOpen() && b.IsOpen());
        first = a.Path();
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_EQ(std::filesystem::path(a.Path()).parent_path(), home.path("tmp")) << "no folder from the stem";
        EXPECT_EQ(modeOf(a.Path()), 0600u);
        EXPECT_EQ(modeOf(home.path("tmp")), 0700u);
        // From here the moved-to object answers for the file: path, closing and removal all go
        // through it.
        PrivateTempFile moved = std::move(a);
        EXPECT_EQ(moved.Path(), first);
        EXPECT_TRUE(moved.Close());
        EXPECT_TRUE(std::filesystem::exists(first)) << "a closed file stays while its object lives";
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}

TEST(PrivateTempFileTest, AFolderThatIsNotPrivateIsRefusedOrNarrowed)
{
    win::test::TempHome home("zxtmp");
    win::test::TempFolder elsewhere("zxelse");
    ASSERT_EQ(::symlink(elsewhere.path().c_str(), home.path("tmp").c_str()), 0);
    EXPECT_FALSE(PrivateTempFile::Create("download").IsOpen()) << "a link may lead to a folder others read";
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));

    ASSERT_EQ(::unlink(home.path("tmp").c_str()), 0);
    ASSERT_EQ(::mkdir(home.path("tmp").c_str(), 0777), 0);
    // mkdir's mode is narrowed by the umask (0777 under 022 becomes 0755), so chmod is what makes
    // the folder open to all.
    ASSERT_EQ(::chmod(home.path("tmp").c_str(), 0777), 0);
    EXPECT_TRUE(PrivateTempFile::Create("download").IsOpen());
    EXPECT_EQ(modeOf(home.path("tmp")), 0700u);
}

} // namespace

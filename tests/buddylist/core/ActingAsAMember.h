#pragma once
// Root reads and writes any file: while root, a test acts as nobody (its effective uid) in folders
// handed to nobody, so that a file of mode 000 is unreadable to it as to a member. Without root the
// test's own uid already meets the file's mode.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace kestotest {

class ActingAsAMember
{
public:
    explicit ActingAsAMember(const std::vector<std::string>& folders)
    {
        if (::geteuid() != 0)
            return;
        for (const std::string& folder : folders)
            EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0) << folder;
        m_switched = ::seteuid(kNobody) == 0;
        EXPECT_TRUE(m_switched);
    }
    ~ActingAsAMember()
    {
        if (m_switched) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    ActingAsAMember(const ActingAsAMember&) = delete;
    ActingAsAMember& operator=(const ActingAsAMember&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
};

} // namespace kestotest

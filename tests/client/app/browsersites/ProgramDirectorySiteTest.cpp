// The directory program's partner in the program: its home and member-directory addresses are the
// sign-on's values 1002 and 1018, so the channel's answers to 0x610 and 0x613 carry them; a
// visited page becomes the Directory command's page unless it is one of the server's service
// pages.

#include "client/app/browsersites/ProgramDirectorySite.h"
#include "client/core/app/CRarozedApp.h"
#include "lib/zx/ZxAttribute.h"
#include "tests/client/app/ProgramChatWindowKit.h"

#include <gtest/gtest.h>

namespace {

ZxAttribute TextValue(uint16_t key, const std::string& text)
{
    ZxAttribute a;
    a.key = key;
    a.kind = ZxAttribute::Text;
    a.text = text;
    return a;
}

class ProgramDirectorySiteTest : public programtest::ProgramChatWindowTest
{
protected:
    void SetUp() override
    {
        ProgramChatWindowTest::SetUp();
        app->TakeNamedValue(TextValue(1002, "http://dir.example.com/home.htm"));
        app->TakeNamedValue(TextValue(1011, "http://dir.example.com/second.htm"));
        app->TakeNamedValue(TextValue(1012, "http://dir.example.com:8080/third.htm"));
        app->TakeNamedValue(TextValue(1018, "http://dir.example.com/profile.htm"));
        site = std::make_unique<ProgramDirectorySite>(*app, *browserHost, nullptr);
    }
    void TearDown() override
    {
        site.reset();
        ProgramChatWindowTest::TearDown();
    }
    std::unique_ptr<ProgramDirectorySite> site;
};

TEST_F(ProgramDirectorySiteTest, AddressesAreTheSignOnsDirectoryAndProfilePages)
{
    EXPECT_EQ(site->GetDirectoryHome(), "http://dir.example.com/home.htm");
    EXPECT_EQ(site->GetMemberDirectoryAddress(), "http://dir.example.com/profile.htm");
}

TEST_F(ProgramDirectorySiteTest, AVisitedPageIsKeptUnlessItIsAServicePage)
{
    struct Case
    {
        const char* visited;
        const char* kept; // the Directory command's page afterwards
    };
    const Case cases[] = {
        {"http://dir.example.com/list.htm", "http://dir.example.com/list.htm"},
        {"HTTP://DIR.example.com:80/home.htm", "http://dir.example.com/list.htm"},
        {"http://dir.example.com/second.htm", "http://dir.example.com/list.htm"},
        {"http://dir.example.com/third.htm", "http://dir.example.com/list.htm"},
        {"http://dir.example.com:8000/third.htm", "http://dir.example.com:8000/third.htm"},
    };
    for (const Case& c : cases) {
        site->NoteVisitedAddress(c.visited);
        EXPECT_EQ(app->m_currentDirectoryPage, c.kept) << c.visited;
    }
}

} // namespace

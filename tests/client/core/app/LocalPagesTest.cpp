// The local pages: their bytes as the browser views read them (each line ended by CR LF), and
// when they are written again.

#include "tests/client/core/CoreTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace coretest {
namespace {

// Pins what WriteLocalPages leaves on disk, comparing whole files with literal page texts. One
// test starts from the fixture's home folder and checks the stored paths and bytes. The other
// plants its own files to see when they are replaced. Files are read back through ReadBytes, where
// an unopened file reads as an empty string and so fails the comparison.
std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps CR LF as two bytes on every platform; text mode on Windows would fold them
    // into one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char kWelcomeBytes[] =
    "<HTML>\r\n<HEAD>\r\n<TITLE>Welcome to VOzeda</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=#9999ff>\r\n"
    "<H2><CENTER><HR><BR>\r\n<BR>\r\nWelcome to VOzeda</CENTER>\r\n</H2>\r\n"
    "<H3><CENTER>Connecting to community...<BR>\r\n<HR></CENTER>\r\n</H3>\r\n</BODY>\r\n</HTML>";
// Only this page ends with CR LF after the closing tag; the welcome and error pages stop right at
// it.
const char kBlankBytes[] = "<HTML>\r\n<HEAD>\r\n<TITLE>Rarozed</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";
const char kErrorBytes[] =
    "<HTML>\r\n<HEAD>\r\n<TITLE>VOzeda</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=#9999ff>\r\n"
    "<H2><CENTER><HR><BR>\r\n<BR>\r\nERROR</CENTER>\r\n</H2>\r\n"
    "<H3><CENTER>The requested URL could not be retrieved<BR>\r\n<HR></CENTER>\r\n</H3>\r\n</BODY>\r\n</HTML>";

class LocalPagesTest : public CoreTest
{
};

TEST_F(LocalPagesTest, PagesAreWrittenByteExactIntoTheHomeFolder)
{
    app->WriteLocalPages();
    EXPECT_EQ(app->m_welcomePage, folder.path("welcome.htm"));
    EXPECT_EQ(app->m_blankPage, folder.path("blank.htm"));
    EXPECT_EQ(app->m_errorPage, folder.path("error.htm"));
    EXPECT_EQ(ReadBytes(app->m_welcomePage), kWelcomeBytes);
    EXPECT_EQ(ReadBytes(app->m_blankPage), kBlankBytes);
    EXPECT_EQ(ReadBytes(app->m_errorPage), kErrorBytes);
}

TEST_F(LocalPagesTest, AllThreeAreRewrittenOnlyWhenOneIsMissing)
{
    const char* const names[] = {"welcome.htm", "blank.htm", "error.htm"};
    for (const char* name : names)
        folder.write(name, "kept");
    app->WriteLocalPages();
    for (const char* name : names)
        EXPECT_EQ(ReadBytes(folder.path(name)), "kept") << name << " is not rewritten while all three exist";

    // One gap is enough: the other two still hold "kept" here, yet they must come back with their
    // page bytes.
    std::filesystem::remove(folder.path("blank.htm"));
    app->WriteLocalPages();
    EXPECT_EQ(ReadBytes(folder.path("welcome.htm")), kWelcomeBytes);
    EXPECT_EQ(ReadBytes(folder.path("blank.htm")), kBlankBytes);
    EXPECT_EQ(ReadBytes(folder.path("error.htm")), kErrorBytes);
}

} // namespace
} // namespace coretest

// The program started with DISPLAY naming an X server that does not answer: it says on its
// standard error which display it could not open, and runs on headless with its trace, as it does
// without a display.

#include "testing/support/TempFolder.h"
#include "tests/client/app/ProgramProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

TEST(UnansweredDisplayTest, SaysWhichDisplayItCouldNotOpenAndRunsHeadless)
{
    win::test::TempFolder home("kivrooms-home");
    win::test::TempFolder runtime("kivrooms-run");
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    // No server listens there: the program only tries to connect.
    home.write("kivrooms.ini", "[Community]\nHomeServer=127.0.0.3\n");

    Program program({"Place=Lobby"}, ProgramEnvironment(home.path(), runtime.path(), ":99999"));
    ASSERT_TRUE(program.Started());
    const std::string said = program.WaitFor("kivrooms: cannot open the display :99999");
    EXPECT_NE(said, "") << program.Lines();
    EXPECT_NE(program.WaitFor("kivrooms: chat window published"), "") << program.Lines();
    EXPECT_TRUE(program.Terminate());
}

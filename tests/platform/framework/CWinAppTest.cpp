/*
 * Tests the application object: how start-up, the message loop and shutdown pass control and the
 * exit code along, how the command line and program names follow from argv, how settings reach an
 * .ini file and how strings come from the current resource module. TestApp overrides the start,
 * loop and end steps; a test sets its fields before RunApplication and reads what the run left
 * afterwards. The tests that run an application do so inside RunOnThread, with the object as a
 * local of the thread's body.
 */
#include "platform/framework/CWinApp.h"

#include "platform/framework/CWnd.h"
#include "platform/resources/ResourceBlobWriter.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <string>
#include <vector>

namespace win::fwtest {
namespace {
// Its own namespace: its helpers have the names other framework tests use for theirs.
namespace winapp {

class CWinAppTest : public FrameworkTest
{
};

class TestApp : public CWinApp
{
public:
    explicit TestApp(LPCSTR name = "Test App") : CWinApp(name) {}

    BOOL initAnswer = TRUE;
    // Negative posts no quit message, so 0 stays usable as a real quit code.
    int quitInInit = -1;
    int exitOverride = -1;
    bool ran = false;
    CWnd mainWnd;

    BOOL InitInstance() override
    {
        EXPECT_EQ(AfxGetThread(), this);
        if (!mainWnd.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr))
            return FALSE;
        m_pMainWnd = &mainWnd;
        // Posted before the loop starts, WM_QUIT waits in the thread's queue and ends Run when the
        // loop takes it.
        if (quitInInit >= 0)
            PostQuitMessage(quitInInit);
        return initAnswer;
    }
    int Run() override
    {
        ran = true;
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        int code = CWinApp::ExitInstance();
        return exitOverride >= 0 ? exitOverride : code;
    }
};

TEST_F(CWinAppTest, FailedInitInstanceDestroysTheMainWindowAndSkipsTheLoop)
{
    RunOnThread([] {
        TestApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        app.initAnswer = FALSE;
        app.exitOverride = 4;
        EXPECT_EQ(app.RunApplication(), 4);
        EXPECT_FALSE(app.ran);
        EXPECT_EQ(app.mainWnd.m_hWnd, nullptr);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
    });
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(CWinAppTest, LoopEndsWithTheQuitCode)
{
    RunOnThread([] {
        TestApp app;
        app.quitInInit = 3;
        EXPECT_EQ(app.RunApplication(), 3);
        EXPECT_TRUE(app.ran);
        EXPECT_EQ(AfxGetMainWnd(), &app.mainWnd);
    });
}

TEST_F(CWinAppTest, CommandLineAndNamesComeFromTheArguments)
{
    struct Case
    {
        std::vector<std::string> argv;
        const char* cmdLine;
        const char* full;
        const char* exe;
    };
    // Arguments that are empty or hold a space get quotes, and inner quotes a backslash; the
    // program path is quoted in each row. The program name loses its folder and extension:
    // "/x/kivrooms.bin" gives "kivrooms", and so "kivrooms.ini" for the settings.
    const Case cases[] = {
        {{"/opt/zx/kesto", "server:me;pw"}, "server:me;pw", "\"/opt/zx/kesto\" server:me;pw", "kesto"},
        {{"/x/kivrooms.bin", "Community=a b", ""},
         "\"Community=a b\" \"\"",
         "\"/x/kivrooms.bin\" \"Community=a b\" \"\"",
         "kivrooms"},
        {{"prog", "say \"hi\""}, "\"say \\\"hi\\\"\"", "\"prog\" \"say \\\"hi\\\"\"", "prog"},
        {{"prog"}, "", "\"prog\"", "prog"},
    };
    for (const Case& c : cases) {
        TestApp app;
        std::vector<char*> argv;
        for (const std::string& a : c.argv)
            argv.push_back(const_cast<char*>(a.c_str()));
        app.SetCommandLine(int(argv.size()), argv.data());
        EXPECT_STREQ(app.m_lpCmdLine, c.cmdLine) << c.full;
        EXPECT_STREQ(AfxGetCommandLine(), c.full);
        EXPECT_STREQ(app.m_pszExeName, c.exe);
        EXPECT_EQ(std::string(app.m_pszProfileName), std::string(c.exe) + ".ini");
        EXPECT_STREQ(AfxGetAppName(), "Test App");
    }
}

TEST_F(CWinAppTest, SettingsRoundTripThroughTheProgramsIniFile)
{
    TempHome home;
    TestApp app;
    EXPECT_EQ(app.GetProfileString("Window", "Title", "none"), "none");
    EXPECT_EQ(app.GetProfileInt("Window", "Width", 77), 77u);
    ASSERT_TRUE(app.WriteProfileString("Window", "Title", "Chat"));
    ASSERT_TRUE(app.WriteProfileInt("Window", "Left", -40));
    // 1503 characters with a tail of their own, so a value cut short on the way would not compare
    // equal.
    std::string longValue(1500, 'x');
    longValue += "end";
    ASSERT_TRUE(app.WriteProfileString("Window", "Long", longValue.c_str()));
    EXPECT_EQ(app.GetProfileString("Window", "Title"), "Chat");
    // GetProfileInt answers an unsigned number; the cast brings the sign of -40 back.
    EXPECT_EQ(int(app.GetProfileInt("Window", "Left", 0)), -40);
    EXPECT_EQ(app.GetProfileString("Window", "Long"), longValue);
    // The file is the program's own, in the home folder.
    EXPECT_TRUE(std::filesystem::exists(home.path() + "/" + app.m_pszProfileName));
}

// A module holding one string table entry.
HMODULE StringModule(UINT id, const std::string& text)
{
    // A string table block holds 16 strings, each a 16-bit length, low byte first, followed by its
    // characters; an unused slot is just a zero length. Id 100 goes to slot 100 % 16 = 4 of block
    // 100 / 16 + 1 = 7.
    std::vector<BYTE> block;
    for (UINT i = 0; i < 16; ++i) {
        std::string s = (id % 16 == i) ? text : std::string();
        block.push_back(BYTE(s.size()));
        block.push_back(BYTE(s.size() >> 8));
        block.insert(block.end(), s.begin(), s.end());
    }
    res::ResourceBlobWriter writer;
    writer.add(res::ResourceKey(WORD(6)), res::ResourceKey(WORD(id / 16 + 1)), block);
    return detail::LoadModuleFromBlob(writer.finish());
}

TEST_F(CWinAppTest, StringsComeFromTheCurrentResourceModule)
{
    // Put back at the end before the two modules are freed, so that the current handle does not
    // name a freed module.
    HMODULE before = AfxGetResourceHandle();
    HMODULE a = StringModule(100, "alpha");
    HMODULE b = StringModule(100, "beta");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::string out;
    AfxSetResourceHandle(a);
    EXPECT_EQ(AfxLoadString(100), "alpha");
    AfxSetResourceHandle(b);
    EXPECT_TRUE(AfxLoadString(100, out));
    EXPECT_EQ(out, "beta");
    // Id 101 lies in the same block, but its slot 5 is empty: the load fails and also clears the
    // "beta" left in out.
    EXPECT_FALSE(AfxLoadString(101, out));
    EXPECT_EQ(out, "");
    AfxSetResourceHandle(before);
    FreeLibrary(a);
    FreeLibrary(b);
}

} // namespace winapp
} // namespace
} // namespace win::fwtest

#pragma once
// The application object: one per program, usually a static object of a class derived from
// CWinApp, reached everywhere through AfxGetApp. AfxWinMain runs it on the program's main
// thread: InitInstance, then Run (the message pump with idle processing) until WM_QUIT, then
// ExitInstance, whose answer is the program's exit code. When InitInstance answers FALSE the
// main window (if any) is destroyed, ExitInstance runs and the program ends without a loop.
//
// It also keeps the program's names and command line, switches the module that resources come
// from, and reads and writes the program's settings file.

#include "platform/framework/CWinThread.h"
#include "platform/user/wm/WinUserWm.h"

#include <string>
#include <vector>

namespace win {

class CDocTemplate;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)

public:
    // lpszAppName null: the title is string AFX_IDS_APP_TITLE of the program's resources, or the
    // program's file name when that string is missing.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication();
    // Whether the application may end: every document may close (see CDocument::SaveModified).
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // The application owns its templates and deletes them when it goes.
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_templates; }
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The settings file (m_pszProfileName, a file in the home folder): section and entry as in
    // the private-profile functions.
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    std::string GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    // The framework's own settings; there is no recent-file list, so nMaxMRU is not used.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // Icons and cursors of the current resource module, and the system's own.
    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCSTR lpszIconName) const;
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;

    // Runs the application's message loop on the calling thread: what AfxWinMain does after the
    // command line is set. For programs and tests that set their application up themselves.
    int RunApplication();

    std::string m_strAppName;     // the title (message box captions)
    std::string m_strExeName;     // the program's file name without folder and extension
    std::string m_strProfileName; // the settings file: m_strExeName + ".ini"
    std::string m_strCmdLine;     // the arguments after the program's name
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_lpCmdLine = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = 1; // SW_SHOWNORMAL

    // Sets the names and the command line from a program's arguments.
    void SetCommandLine(int argc, char** argv);

private:
    void SetNames(const std::string& exePath);
    std::vector<CDocTemplate*> m_templates;
    std::string m_strFullCmdLine;
    friend LPCSTR AfxGetCommandLine();
};

CWinApp* AfxGetApp();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
// The module that resources come from (the program until switched, as to a resource library).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The whole command line: the program's path in double quotes, a blank, then the arguments.
LPCSTR AfxGetCommandLine();

// A string of the current resource module; empty when it is missing.
std::string AfxLoadString(UINT nID);
// The same, answering whether the string exists (and is not empty).
BOOL AfxLoadString(UINT nID, std::string& out);

// Runs the application object: names and command line from argv, InitInstance, Run,
// ExitInstance; answers the exit code (-1 without an application object).
int AfxWinMain(int argc, char** argv);

} // namespace win

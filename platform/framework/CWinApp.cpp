/*
 * Starts, runs and ends the program's application object, and serves its names, settings and
 * resources to other code. The constructor registers the object in g_app; AfxWinMain finds it
 * there, hands it the arguments and calls RunApplication, which binds the main thread and goes
 * through initialisation, message loop and exit. The raw name pointers point into the strings
 * beside them, so code that changes a string must take its pointer again. Settings calls go to the
 * file named by m_pszProfileName.
 */
#include "platform/framework/CWinApp.h"

#include "platform/base/Format.h"
#include "platform/base/Paths.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/HandleMaps.h"
#include "platform/framework/SessionEnd.h"
#include "platform/framework/StandardIds.h"
#include "platform/profile/Profile.h"
#include "platform/resources/Resources.h"

#include <unistd.h>

#include <atomic>
#include <vector>

namespace win {

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

std::atomic<CWinApp*> g_app{nullptr};

std::string RunningProgramPath()
{
    std::string path = paths::ExecutablePath();
    return path.empty() ? std::string("program") : path;
}

// An argument as the platform's command-line rules read it back: quoted when it is empty or
// holds blanks, with inner quotes escaped.
std::string QuoteArgument(const std::string& arg)
{
    // A plain word passes unchanged, while say "hi" comes back as "say \"hi\"" and an empty
    // argument as a pair of quotes, so that it is not lost.
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace

CWinApp::CWinApp(LPCSTR lpszAppName)
{
    // The object is usually static, so the thread code must not delete it.
    m_bAutoDelete = FALSE;
    if (lpszAppName)
        m_strAppName = lpszAppName;
    m_hInstance = ::win::GetModuleHandle(nullptr);
    SetNames(RunningProgramPath());
    CWinApp* expected = nullptr;
    // Only an empty slot is filled, so a second application object does not displace the first.
    g_app.compare_exchange_strong(expected, this);
}

CWinApp::~CWinApp()
{
    for (CDocTemplate* t : m_templates)
        delete t;
    CWinApp* expected = this;
    g_app.compare_exchange_strong(expected, nullptr);
}

// For /opt/tools/edit.bin this gives the name edit and the settings file edit.ini. A path without
// a slash is used whole, since npos + 1 is 0, and a leading dot, as in .tool, is not taken for an
// extension.
void CWinApp::SetNames(const std::string& exePath)
{
    std::string base = exePath.substr(exePath.find_last_of('/') + 1);
    if (size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0)
        base.resize(dot);
    m_strExeName = base;
    m_strProfileName = base + ".ini";
    m_strFullCmdLine = "\"" + exePath + "\"" + (m_strCmdLine.empty() ? "" : " " + m_strCmdLine);
    m_pszExeName = m_strExeName.c_str();
    m_pszProfileName = m_strProfileName.c_str();
    m_lpCmdLine = m_strCmdLine.c_str();
    m_pszAppName = m_strAppName.empty() ? m_pszExeName : m_strAppName.c_str();
}

void CWinApp::SetCommandLine(int argc, char** argv)
{
    m_strCmdLine.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            m_strCmdLine += ' ';
        m_strCmdLine += QuoteArgument(argv[i] ? argv[i] : "");
    }
    // SetNames puts m_strCmdLine into the full command line, so the arguments must be joined
    // before this call.
    SetNames(argc > 0 && argv[0] ? std::string(argv[0]) : RunningProgramPath());
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::SaveAllModified()
{
    // The first refusal ends the round, and later templates are not asked.
    for (CDocTemplate* t : m_templates)
        if (!t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* t : m_templates)
        t->CloseAllDocuments(bEndSession);
}

// Add a template just once: the destructor deletes each entry.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.push_back(pTemplate);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    detail::DeleteTempMaps();
    return int(m_msgCur.wParam);
}

int CWinApp::RunApplication()
{
    // Binding comes first so that AfxGetThread already answers with the application inside
    // InitInstance.
    BindToCurrentThread();
    if (m_strAppName.empty()) {
        // The program's own title, once its resources are registered (static start-up is over).
        if (auto title = LoadStringView(::win::GetModuleHandle(nullptr), AFX_IDS_APP_TITLE))
            m_strAppName = *title;
        m_pszAppName = m_strAppName.empty() ? m_pszExeName : m_strAppName.c_str();
    }
    SessionEndWatch sessionEnd;
    int code;
    if (!InitApplication() || !InitInstance()) {
        if (m_pMainWnd && m_pMainWnd->m_hWnd)
            m_pMainWnd->DestroyWindow();
        // Run is skipped here, and with it the call of ExitInstance at its end, so this branch
        // makes that call itself.
        code = ExitInstance();
    } else {
        code = Run();
    }
    // ExitInstance can be overridden without calling the base, so the temporary objects are freed
    // here too.
    detail::DeleteTempMaps();
    return code;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::win::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(WORD(nIDResource)));
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::win::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(WORD(nIDResource)));
}

HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const
{
    return ::win::LoadIcon(nullptr, lpszIconName);
}

HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const
{
    return ::win::LoadCursor(nullptr, lpszCursorName);
}

// ---- Settings -----------------------------------------------------------------------------------

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    return ::win::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

std::string CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    std::vector<char> buf(256);
    // A full buffer shows as n = size - 1: 255 characters in 256 bytes lead to a retry with 1024.
    // The sixth growth reaches 1 MiB, where the text is taken as it is, so the loop ends.
    for (;;) {
        DWORD n = ::win::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, buf.data(),
                                                 DWORD(buf.size()), m_pszProfileName);
        // A value that filled the buffer may have been cut: read it again with more room.
        if (n + 1 < buf.size() || buf.size() >= (1u << 20))
            return std::string(buf.data(), n);
        buf.resize(buf.size() * 4);
    }
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    // The longest int, -2147483648, needs 12 bytes with its terminator.
    char text[16];
    wsprintf(text, "%d", nValue);
    return ::win::WritePrivateProfileString(lpszSection, lpszEntry, text, m_pszProfileName);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    return ::win::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

void CWinApp::LoadStdProfileSettings(UINT) {}

// ---- Global access ------------------------------------------------------------------------------

CWinApp* AfxGetApp()
{
    return g_app.load();
}

LPCSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_hInstance : ::win::GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return ::win::GetCurrentResourceModule();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    ::win::SetCurrentResourceModule(hInstResource);
}

LPCSTR AfxGetCommandLine()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_strFullCmdLine.c_str() : "";
}

std::string AfxLoadString(UINT nID)
{
    auto text = LoadStringView(AfxGetResourceHandle(), nID);
    return text ? std::string(*text) : std::string();
}

// The out string is overwritten even when the resource is missing, so no old text stays in it.
BOOL AfxLoadString(UINT nID, std::string& out)
{
    auto text = LoadStringView(AfxGetResourceHandle(), nID);
    out = text ? std::string(*text) : std::string();
    return text.has_value();
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->SetCommandLine(argc, argv);
    return app->RunApplication();
}

} // namespace win

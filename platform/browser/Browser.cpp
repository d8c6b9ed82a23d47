// The module's entry points, and the Chromium control's place in the built-in class table.

#include "platform/browser/Browser.h"

#include "platform/browser/ChromiumProcess.h"
#include "platform/browser/ChromiumWebBrowser.h"
#include "platform/com/BuiltInClasses.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace win::browser {

namespace {

const bool kBuiltIn = (com::SetBuiltInClass(CLSID_WebBrowser, &CreateWebBrowser), true);

bool Executable(const std::string& path)
{
    return ::access(path.c_str(), X_OK) == 0;
}

} // namespace

HRESULT CreateWebBrowser(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    ChromiumWebBrowser* made = nullptr;
    try {
        made = new ChromiumWebBrowser;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    made->AddRef();
    // Without a Chromium the control fails here, where the host can still say so. Its start is
    // not waited for: the control opens its page when it first shows one, once Chromium answers.
    ChromiumProcess& process = ChromiumProcess::Instance();
    const bool usable = process.starting() || process.running() || process.StartAhead();
    HRESULT hr = usable ? made->QueryInterface(riid, object) : E_FAIL;
    made->Release();
    return hr;
}

void SetChromiumProgram(const std::string& program)
{
    ChromiumProcess::Instance().SetProgram(program.empty() ? "chromium" : program);
}

bool ChromiumAvailable()
{
    const std::string& program = ChromiumProcess::Instance().program();
    if (program.find('/') != std::string::npos)
        return Executable(program);
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        if (!folder.empty() && Executable(std::string(folder) + "/" + program))
            return true;
        if (colon == std::string_view::npos)
            break;
        folders.remove_prefix(colon + 1);
    }
    return false;
}

bool StartChromiumAhead()
{
    return ChromiumProcess::Instance().StartAhead();
}

void ShutdownChromium()
{
    ChromiumProcess::Instance().Shutdown();
}

} // namespace win::browser

namespace win::test {

DWORD ChromiumProcessId()
{
    return browser::ChromiumProcess::Instance().processId();
}

std::string ChromiumProfileFolder()
{
    return browser::ChromiumProcess::Instance().profileFolder();
}

bool ChromiumRunning()
{
    return browser::ChromiumProcess::Instance().running();
}

} // namespace win::test

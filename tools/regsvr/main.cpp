// regsvr: registers in-process servers in the registry of the suite's home folder (ZX_HOME, else
// the user's), or unregisters them with -u. A server is a module in the "plugins" folder beside
// this program, named by file name or path; a module elsewhere is refused without being loaded.

#include "platform/com/PluginFolder.h"
#include "platform/com/ServerModule.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* Reason(win::HRESULT hr)
{
    switch (hr) {
    case win::E_ACCESSDENIED:
        return "refused: not a module in the plug-in folder";
    case win::CO_E_DLLNOTFOUND:
        return "cannot be loaded";
    case win::CO_E_ERRORINDLL:
        return "is not an in-process server";
    case win::SELFREG_E_CLASS:
        return "could not write its class records";
    default:
        return "failed";
    }
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: regsvr [-u] module...\n"
                 "  registers (-u: unregisters) in-process servers from %s\n",
                 win::com::PluginFolder().c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool unregister = false;
    std::vector<const char*> modules;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0 || std::strcmp(argv[i], "/u") == 0)
            unregister = true;
        else if (argv[i][0] == '-')
            return Usage();
        else
            modules.push_back(argv[i]);
    }
    if (modules.empty())
        return Usage();

    int status = 0;
    for (const char* name : modules) {
        std::string path;
        const win::HRESULT hr = win::com::RegisterServerModule(name, unregister, &path);
        if (win::FAILED(hr)) {
            std::fprintf(stderr, "regsvr: %s: %s (0x%08X)\n", name, Reason(hr), static_cast<unsigned>(hr));
            status = 1;
            continue;
        }
        std::printf("%s %s\n", unregister ? "unregistered" : "registered", path.c_str());
    }
    return status;
}

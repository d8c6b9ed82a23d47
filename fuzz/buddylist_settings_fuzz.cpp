// kesto's settings over a main file and a person file of any content (split at the first NUL),
// loaded and saved. The main file is held in memory; the person file that Persons names in it
// ("p.txt" in the seeds) lies in kesto's folder. Every value stays in its type and nothing is
// written outside kesto's folder (but the secret store beside it).
#include "buddylist/core/CIniSettings.h"
#include "buddylist/core/KestoFolder.h"
#include "fuzz/FuzzHome.h"
#include "platform/base/AtomicFile.h"
#include "platform/profile/MemoryProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::string g_home;

bool OnlyKestoFilesIn(const std::string& home)
{
    for (const auto& entry : std::filesystem::directory_iterator(home)) {
        const std::string name = entry.path().filename().string();
        if (name != "kesto" && name != "secrets.txt" &&
            !name.starts_with(".")) // ".": the store's lock and temps
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_home = fuzzhome::Make("zxkestofuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view mainText = input.substr(0, split);
    const std::string_view personText =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    std::error_code ec;
    std::filesystem::remove_all(g_home + "/kesto", ec);
    static win::profile::MemoryProfile main(CIniSettings::MainSettingsFile(), {});
    main.SetText(mainText);
    win::files::ReplaceFile(kesto::Folder() + "/p.txt", personText, 0600);

    CIniSettings settings(g_home + "/program");
    settings.Load();
    if (settings.GetInvisible() != 0 && settings.GetInvisible() != 2)
        __builtin_trap();
    for (const std::string* text :
         {&settings.GetLastName(), &settings.GetCommunity(), &settings.GetAwayMessage(),
          &settings.GetAwayEmail(), &settings.GetInviteMsg(), &settings.GetServer()}) {
        if (text->size() > 254)
            __builtin_trap();
    }
    if (settings.GetInviteNickName().size() > 254)
        __builtin_trap();
    const std::string folder = g_home + "/kesto/";
    const std::string& current = settings.GetCurrentFile();
    if (current != CIniSettings::MainSettingsFile() && !current.starts_with(folder))
        __builtin_trap();
    if (settings.GetListFileName().find('/') != std::string::npos)
        __builtin_trap();
    settings.Save();
    if (!OnlyKestoFilesIn(g_home))
        __builtin_trap();
    return 0;
}

// The settings loader over settings text of any content, with the identity section of its
// server host as fallback. The text is held in memory: written to a file, each of the loader's
// hundred reads would read and parse it again.
#include "client/core/settings/CAppSettings.h"
#include "client/core/settings/IAppState.h"
#include "client/core/settings/IEditionSource.h"
#include "client/core/settings/IScreenSize.h"
#include "fuzz/FuzzHome.h"
#include "platform/profile/ProfileNames.h"
#include "platform/profile/MemoryProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr const char* kIniName = "kivrooms.ini";

class Screen : public IScreenSize
{
public:
    int GetScreenWidth() override { return 1024; }
    int GetScreenHeight() override { return 768; }
};

class Edition : public IEditionSource
{
public:
    std::string GetEditionString(unsigned index) override
    {
        return index == 13 ? "www.fuzz.example" : "fuzz.example";
    }
    std::string LoadString(unsigned id) override { return id == 528 ? "'s " : id == 444 ? "tour" : "away"; }
    int GetSendFile() override { return 1; }
    int IsUseAvatarService() override { return 0; }
};

class App : public IAppState
{
public:
    bool IsRunning() override { return false; }
    bool ShowsNames() override { return false; }
    std::string GetLocalMemberName() override { return {}; }
    std::string GetLocalElementName() override { return {}; }
    std::string GetServerHost() override { return "fuzz.example"; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhome::Make("zxsettingsfuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One profile for the whole run, given each input in turn: its memory is reused rather than
    // allocated afresh, which under the address sanitizer costs more than the parse itself.
    static win::profile::MemoryProfile ini(kIniName, {});
    ini.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
    Screen screen;
    Edition edition;
    App app;
    CAppSettings settings;
    settings.SetScreenSize(&screen);
    settings.SetEditionSource(&edition);
    settings.SetAppState(&app);
    settings.SetIniFileName(kIniName);
    settings.nickname = "Fuzzer";
    // The registry holds no identity for the nickname, so the loader's identity step always falls
    // back to the server's identity section of the text. That step is taken here directly: the
    // registry round trip before it never depends on the input and costs a quarter of a run.
    settings.LoadAllSettings(/*loadIdentity=*/0, /*spare=*/1);
    settings.sectionSuffix = "-" + EscapeProfileName(app.GetServerHost());
    settings.ReadIdentitySection();
    settings.sectionSuffix.clear();

    if (settings.MaxObservers < 1 || settings.MaxObservers > 50 || settings.FaceCacheSize > 250 ||
        settings.MyselfXPos < 0 || settings.MyselfXPos > 9999 || settings.MainXPos < 0 ||
        settings.MainXPos > 1023)
        __builtin_trap();
    if (settings.AwayMsg.size() > 254 || settings.Layout.size() > 254)
        __builtin_trap();
    (void)settings.GetSelectedFacePicture();
    (void)settings.ShowFaceChoices();
    (void)settings.GetServerNickName("fuzz.example");
    return 0;
}

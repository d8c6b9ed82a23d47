// The library's module state, its exports, and its load and unload.

#include "sound/CClipPlayer.h"
#include "sound/Tulamp3.h"

#include <dlfcn.h>

#include <memory>

namespace {

// Unload stops playback and ends the decoder thread; no file is left behind, none was written.
struct StopAndDelete
{
    void operator()(CClipPlayer* player) const
    {
        player->Stop();
        delete player;
    }
};

struct Tulamp3Module
{
    win::HINSTANCE module = nullptr;
    win::HINSTANCE host = nullptr;
    // The player's one owner and its one end, whatever the host does: the library's static objects
    // end at its unload and, for a host that leaves it loaded, at the process's end, in both cases
    // before the platform's own objects it stands on. (An unload function of the library's own
    // ran later at a process's end: after this owner had deleted the player, and after the
    // platform had gone.)
    std::unique_ptr<CClipPlayer, StopAndDelete> player;
    bool initialised = false;
};

Tulamp3Module g_module;

// Stops what plays before a new clip; the player keeps its output.
void StopClip(CClipPlayer& player)
{
    player.InputClose();
    player.Stop();
}

__attribute__((constructor)) void Tulamp3Load()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Tulamp3Load), &info))
        g_module.module = static_cast<win::HINSTANCE>(info.dli_fbase);
}

} // namespace

int Tulamp3_InitModule(win::HINSTANCE host)
{
    // Called once at start-up; a second call keeps the player it made rather than leak one.
    if (g_module.initialised)
        return 1;
    g_module.host = host;
    std::unique_ptr<CClipPlayer, StopAndDelete> player(new CClipPlayer(host));
    if (!player->IsStarted())
        return 0;
    player->OutputOpen(win::media::kWaveOutDevice0);
    g_module.player = std::move(player);
    g_module.initialised = true;
    return 1;
}

int Tulamp3_PlaySound(const void* data, win::DWORD length)
{
    if (!g_module.initialised)
        return 0;
    StopClip(*g_module.player);
    if (!data)
        return 1;
    // Played from the player's own copy: nothing is written to disk.
    if (!g_module.player->InputOpen(std::span(static_cast<const win::BYTE*>(data), length)))
        return 0;
    g_module.player->Play();
    return 1;
}

int Tulamp3_PlaySound2(const char* path)
{
    if (!g_module.initialised)
        return 0;
    StopClip(*g_module.player);
    if (!path)
        return 1;
    if (!*path)
        return 0;
    g_module.player->InputOpen(std::string(path));
    g_module.player->Play();
    return 1;
}

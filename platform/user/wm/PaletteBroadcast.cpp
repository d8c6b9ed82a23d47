// WM_PALETTECHANGED to every top-level window when a realisation changed the system palette.

#include "platform/gdi/SystemPalette.h"
#include "platform/user/wm/WmInternal.h"

namespace win::wm {

namespace {

thread_local bool t_broadcasting = false;

void Broadcast()
{
    // A window that realises its palette while it hears the change must not start another round.
    if (t_broadcasting)
        return;
    t_broadcasting = true;
    HWND cause = GetFocus();
    if (!cause)
        cause = GetActiveWindow();
    SendToTopLevels(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(cause), 0);
    t_broadcasting = false;
}

} // namespace

void InstallPaletteBroadcast()
{
    gdi::SetPaletteChangeHook(Broadcast);
}

} // namespace win::wm

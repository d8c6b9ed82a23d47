/*
 * Registers itself as the shared controls' host while it lives and passes their windows on to the
 * palette window list.
 */
#include "buddylist/frame/KestoWidgetHost.h"

#include "buddylist/frame/PaletteWindowList.h"

KestoWidgetHost::KestoWidgetHost()
{
    SetWidgetHost(this);
}

KestoWidgetHost::~KestoWidgetHost()
{
    if (&WidgetHost() == this)
        SetWidgetHost(nullptr);
}

void KestoWidgetHost::AddWindow(win::CWnd* wnd)
{
    AddPaletteWindow(wnd);
}

void KestoWidgetHost::RemoveWindow(win::CWnd* wnd)
{
    RemovePaletteWindow(wnd);
}

#pragma once
// The page frame's side of the foreign windows it adopts: its own window, the windows a foreign
// window takes the place of, and the application's adopted mode.

#include "platform/base/WinTypes.h"

class IForeignWindowsHost
{
public:
    virtual ~IForeignWindowsHost() = default;
    virtual win::HWND FrameWindow() = 0;
    // The view's window and the location bar; null while there is none.
    virtual win::HWND PageWindow() = 0;
    virtual win::HWND LocationBarWindow() = 0;
    virtual void ShowStatusPicture(bool show) = 0;
    // CRarozedApp::SetAdoptedMode.
    virtual void SetAdoptedMode(bool on) = 0;
};

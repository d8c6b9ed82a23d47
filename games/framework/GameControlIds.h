#pragma once
// The identifiers one game control is known by (each plug-in fixes its own once, in one header).

#include "platform/com/Com.h"

struct GameControlIds
{
    const win::CLSID& controlClass;
    const win::CLSID& propertyPageClass;
    const win::IID& typeLibrary;
    const win::IID& dispatchInterface;
    // The standard event point's interface.
    const win::IID& eventInterface;
    const char* controlProgId;
    const char* propertyPageProgId;
};

// Kept as data of the class records (no container reads them here): set client site first,
// invisible at run time, inside-out, cannot link inside, recompose on resize; the toolbox picture.
inline constexpr win::DWORD kGameControlMiscStatus = 0x20491;
inline constexpr unsigned kGameControlBitmap = 1;

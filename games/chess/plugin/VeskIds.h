#pragma once
// The chess plug-in VESK: its classes and the names its tests and the program's tests share.

#include "platform/com/Com.h"

namespace vesk {

// {3F6A2C10-8B41-4D5E-9A07-5C2E81B4D7A0}
inline constexpr win::CLSID CLSID_VeskCtrl{
    0x3F6A2C10, 0x8B41, 0x4D5E, {0x9A, 0x07, 0x5C, 0x2E, 0x81, 0xB4, 0xD7, 0xA0}};
// {3F6A2C11-8B41-4D5E-9A07-5C2E81B4D7A0}
inline constexpr win::CLSID CLSID_VeskPropPage{
    0x3F6A2C11, 0x8B41, 0x4D5E, {0x9A, 0x07, 0x5C, 0x2E, 0x81, 0xB4, 0xD7, 0xA0}};
// {3F6A2C12-8B41-4D5E-9A07-5C2E81B4D7A0}
inline constexpr win::IID LIBID_VeskLib{
    0x3F6A2C12, 0x8B41, 0x4D5E, {0x9A, 0x07, 0x5C, 0x2E, 0x81, 0xB4, 0xD7, 0xA0}};
// {3F6A2C13-8B41-4D5E-9A07-5C2E81B4D7A0}
inline constexpr win::IID DIID_DVesk{
    0x3F6A2C13, 0x8B41, 0x4D5E, {0x9A, 0x07, 0x5C, 0x2E, 0x81, 0xB4, 0xD7, 0xA0}};
// {3F6A2C14-8B41-4D5E-9A07-5C2E81B4D7A0}
inline constexpr win::IID DIID_DVeskEvents{
    0x3F6A2C14, 0x8B41, 0x4D5E, {0x9A, 0x07, 0x5C, 0x2E, 0x81, 0xB4, 0xD7, 0xA0}};
// Each control a context of its own, so that several players' controls share one test process;
// never under the games key. GetClassID answers CLSID_VeskCtrl.
// {3F6A2C15-8B41-4D5E-9A07-5C2E81B4D7A0}
inline constexpr win::CLSID CLSID_VeskOwnContext{
    0x3F6A2C15, 0x8B41, 0x4D5E, {0x9A, 0x07, 0x5C, 0x2E, 0x81, 0xB4, 0xD7, 0xA0}};

inline constexpr char kGameName[] = "Chess";
inline constexpr char kModuleName[] = "VESK.so";

} // namespace vesk

#pragma once
// The checkers plug-in's identifiers: its classes, module file and the game's name.

#include "platform/com/Com.h"

namespace dolk {

// {3C8F2A10-7D41-4B6E-9A05-E1D2C3B4A5F0}
inline constexpr win::CLSID CLSID_DolkCtrl{
    0x3C8F2A10, 0x7D41, 0x4B6E, {0x9A, 0x05, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0xF0}};
// {3C8F2A11-7D41-4B6E-9A05-E1D2C3B4A5F0}
inline constexpr win::CLSID CLSID_DolkPropPage{
    0x3C8F2A11, 0x7D41, 0x4B6E, {0x9A, 0x05, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0xF0}};
// {3C8F2A12-7D41-4B6E-9A05-E1D2C3B4A5F0}
inline constexpr win::IID LIBID_DolkLib{
    0x3C8F2A12, 0x7D41, 0x4B6E, {0x9A, 0x05, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0xF0}};
// {3C8F2A13-7D41-4B6E-9A05-E1D2C3B4A5F0}
inline constexpr win::IID DIID_DDolk{
    0x3C8F2A13, 0x7D41, 0x4B6E, {0x9A, 0x05, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0xF0}};
// {3C8F2A14-7D41-4B6E-9A05-E1D2C3B4A5F0}
inline constexpr win::IID DIID_DDolkEvents{
    0x3C8F2A14, 0x7D41, 0x4B6E, {0x9A, 0x05, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0xF0}};

// {3C8F2A15-7D41-4B6E-9A05-E1D2C3B4A5F0}: the control with a game of its own, so that several
// players' controls can share one process; never entered under the games key.
inline constexpr win::CLSID CLSID_DolkOwnContext{
    0x3C8F2A15, 0x7D41, 0x4B6E, {0x9A, 0x05, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0xF0}};

inline constexpr char kModuleName[] = "DOLK.so";
// String 101: the games key's subkey, the Game List's entry, the name a game address matches.
inline constexpr char kGameName[] = "Checkers";

} // namespace dolk

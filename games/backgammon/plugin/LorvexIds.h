#pragma once
// What the Lorvex plug-in and the programs and tests that reach it share: its classes and names.

#include "platform/com/Com.h"

namespace lorvex {

// {0490964F-9D46-4694-9818-88F756F01360}
inline constexpr win::CLSID CLSID_LorvexCtrl{
    0x0490964F, 0x9D46, 0x4694, {0x98, 0x18, 0x88, 0xF7, 0x56, 0xF0, 0x13, 0x60}};
// {0490964F-9D46-4694-9818-88F756F01361}
inline constexpr win::CLSID CLSID_LorvexPropPage{
    0x0490964F, 0x9D46, 0x4694, {0x98, 0x18, 0x88, 0xF7, 0x56, 0xF0, 0x13, 0x61}};
// {0490964F-9D46-4694-9818-88F756F01362}
inline constexpr win::IID LIBID_LorvexLib{
    0x0490964F, 0x9D46, 0x4694, {0x98, 0x18, 0x88, 0xF7, 0x56, 0xF0, 0x13, 0x62}};
// {0490964F-9D46-4694-9818-88F756F01363}
inline constexpr win::IID DIID_DLorvex{
    0x0490964F, 0x9D46, 0x4694, {0x98, 0x18, 0x88, 0xF7, 0x56, 0xF0, 0x13, 0x63}};
// {0490964F-9D46-4694-9818-88F756F01364}
inline constexpr win::IID DIID_DLorvexEvents{
    0x0490964F, 0x9D46, 0x4694, {0x98, 0x18, 0x88, 0xF7, 0x56, 0xF0, 0x13, 0x64}};

inline constexpr char kGameName[] = "Lorvex";
inline constexpr char kModuleName[] = "Lorvex.so";

} // namespace lorvex

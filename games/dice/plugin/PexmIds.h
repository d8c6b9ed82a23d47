#pragma once
// The five-dice plug-in PEXM: what the program's registration and the tests share.

#include "platform/com/Com.h"

namespace pexm {

// {3C5A7E10-9B21-4D6F-A8E3-51F0C2D4B701}
inline constexpr win::CLSID CLSID_PexmCtrl{
    0x3C5A7E10, 0x9B21, 0x4D6F, {0xA8, 0xE3, 0x51, 0xF0, 0xC2, 0xD4, 0xB7, 0x01}};
// {3C5A7E11-9B21-4D6F-A8E3-51F0C2D4B701}
inline constexpr win::CLSID CLSID_PexmPropPage{
    0x3C5A7E11, 0x9B21, 0x4D6F, {0xA8, 0xE3, 0x51, 0xF0, 0xC2, 0xD4, 0xB7, 0x01}};
// {3C5A7E12-9B21-4D6F-A8E3-51F0C2D4B701}
inline constexpr win::IID LIBID_PexmLib{
    0x3C5A7E12, 0x9B21, 0x4D6F, {0xA8, 0xE3, 0x51, 0xF0, 0xC2, 0xD4, 0xB7, 0x01}};
// {3C5A7E13-9B21-4D6F-A8E3-51F0C2D4B701}
inline constexpr win::IID DIID_DPexm{
    0x3C5A7E13, 0x9B21, 0x4D6F, {0xA8, 0xE3, 0x51, 0xF0, 0xC2, 0xD4, 0xB7, 0x01}};
// {3C5A7E14-9B21-4D6F-A8E3-51F0C2D4B701}
inline constexpr win::IID DIID_DPexmEvents{
    0x3C5A7E14, 0x9B21, 0x4D6F, {0xA8, 0xE3, 0x51, 0xF0, 0xC2, 0xD4, 0xB7, 0x01}};
// For tests only: each control a module context of its own (own clip channel and generators),
// so several players in one process keep apart; GetClassID answers CLSID_PexmCtrl.
// {3C5A7E15-9B21-4D6F-A8E3-51F0C2D4B701}
inline constexpr win::CLSID CLSID_PexmOwnContext{
    0x3C5A7E15, 0x9B21, 0x4D6F, {0xA8, 0xE3, 0x51, 0xF0, 0xC2, 0xD4, 0xB7, 0x01}};
// The test class seeds each member's dice from this variable's number and the member's id.
inline constexpr char kTestSeedVariable[] = "ZX_PEXM_TEST_SEED";

inline constexpr char kModuleName[] = "PEXM.so";
// The name the control registers under (string 101).
inline constexpr char kGameName[] = "Vezuvarori's";
// "pexgm.tmp" lives in this folder of the suite's home folder.
inline constexpr char kGamesFolder[] = "games";

} // namespace pexm

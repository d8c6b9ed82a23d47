/*
 * Holds the service's topics and items as constant data and publishes them through one exported
 * table. Position carries meaning: a type code is topic index x 256 + item index, so GameState,
 * item 2 of topic 9, is 2306. A row inserted or moved shifts the codes after it away from
 * ZxDdeTypeCode.
 */
#include "client/browser/dde/ZxDdeServiceTable.h"

namespace {

// "ZX_Movemant" is spelled so: clients address the topic by that name.
constexpr ZxDdeTopicRecord kZxDdeTopicRecords[] = {
    {"ZX_Place",
     1,
     0xF,
     {{"ConnectCommunity", 0x1},
      {"Navigate", 0x2},
      {"DisconnectCommunity", 0x4},
      {"PlaceInfo", 0},
      {"QueryPlaces", 0x8}}},
    {"ZX_Movemant", 1, 0xF0, {{"EnterRoom", 0x10}, {"LeaveRoom", 0x20}, {"Move", 0x40}, {"MoveError", 0x80}}},
    {"ZX_Message", 1, 0x700, {{"Say", 0x100}, {"Send", 0x200}, {"Alert", 0x400}}},
    {"ZX_Group",
     1,
     0x3F800,
     {{"Start1on1", 0x800},
      {"Break1on1", 0x1000},
      {"StartGroup", 0x2000},
      {"BreakGroup", 0x4000},
      {"JoinGroup", 0x8000},
      {"LeaveGroup", 0x10000},
      {"GroupError", 0x20000}}},
    {"ZX_MyInfo", 1, 0, {{"MyPosition", 0}, {"MyInfo", 0}}},
    {"ZX_PresenceInfo",
     1,
     0xC0000,
     {{"SetPresenceIdentity", 0x40000}, {"SetPresenceFace", 0x80000}, {"ParametersList", 0}}},
    {"ZX_GroupInfo", 1, 0, {{"ParametersList", 0}}},
    {"ZX_IdInfo", 1, 0, {{"ParametersList", 0}}},
    {"ZX_Version", 1, 0, {{"ParametersList", 0}}},
    {"ZX_GameInfo", 1, 0x100000, {{"GameHandle", 0}, {"GameSlots", 0}, {"GameState", 0x100000}}},
    {nullptr, 0, 0, {}},
};

} // namespace

// Marker name first, service name second: both are plain strings, so swapping them would still
// compile.
const ZxDdeServiceTable kZxDdeServiceTable = {"RarozedRun", "Rarozed", kZxDdeTopicRecords};

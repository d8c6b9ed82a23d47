#pragma once
// Type codes of the automation service: topic index x 256 + item index in the service table.
// Requests, pokes and advises are known only by this code; the bytes never carry it.

#include <cstdint>

enum ZxDdeTypeCode : int32_t
{
    kZxDdeConnectCommunity = 0,
    kZxDdeNavigate = 1,
    kZxDdeDisconnectCommunity = 2,
    kZxDdePlaceInfo = 3,
    kZxDdeQueryPlaces = 4,
    kZxDdeEnterRoom = 256,
    kZxDdeLeaveRoom = 257,
    kZxDdeMove = 258,
    kZxDdeMoveError = 259,
    kZxDdeSay = 512,
    kZxDdeSend = 513,
    kZxDdeAlert = 514,
    kZxDdeStart1on1 = 768,
    kZxDdeBreak1on1 = 769,
    kZxDdeStartGroup = 770,
    kZxDdeBreakGroup = 771,
    kZxDdeJoinGroup = 772,
    kZxDdeLeaveGroup = 773,
    kZxDdeGroupError = 774,
    kZxDdeMyPosition = 1024,
    kZxDdeMyInfo = 1025,
    kZxDdeSetPresenceIdentity = 1280,
    kZxDdeSetPresenceFace = 1281,
    kZxDdePresenceInfo = 1282,
    kZxDdeGroupInfo = 1536,
    kZxDdeIdInfo = 1792,
    kZxDdeVersion = 2048,
    kZxDdeGameHandle = 2304,
    kZxDdeGameSlots = 2305,
    kZxDdeGameState = 2306,
};

constexpr int32_t ZxDdeTypeCodeOf(int32_t topicIndex, int32_t itemIndex)
{
    return topicIndex * 256 + itemIndex;
}
// The shift is arithmetic, so a negative code names no topic.
constexpr int32_t ZxDdeTopicIndexOf(int32_t typeCode)
{
    return typeCode >> 8;
}
constexpr int32_t ZxDdeItemIndexOf(int32_t typeCode)
{
    return typeCode & 0xFF;
}

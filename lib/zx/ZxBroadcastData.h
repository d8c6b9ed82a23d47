#pragma once
// A broadcast announcement (ZXM_BROADCAST): three strings, a blob, five u16, a blob, four u16
// and a blob, in that order.

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

// The bits of a broadcast's placement: where the client shows it.
constexpr uint16_t kZxBroadcastWhatsHot = 1; // the "What's Hot" tab
constexpr uint16_t kZxBroadcastContent = 2;  // the content area
constexpr uint16_t kZxBroadcastMonitor = 4;  // the monitor

class ZxBroadcastData : public TmblObject
{
public:
    void write(TmblNdrStream& stream) const;
    bool read(TmblNdrStream& stream);

    std::string messageUrl;
    std::string text;
    std::string pictureUrl;
    TmblBuffer data;
    uint16_t placement = 0; // kZxBroadcast... bits
    uint16_t values1[3] = {};
    uint16_t displayMode = 0; // 1 timed, 2 permanent
    TmblBuffer data2;
    uint16_t values2[4] = {}; // the fourth is the display time of the permanent mode
    TmblBuffer extraBlock;

    uint16_t permanentTime() const { return values2[3]; }
};

#pragma once
// Length limits of the NDR stream. They differ between the deliverables' builds: the chat
// client refuses strings above 512 bytes both ways; the buddy-list program and the game
// controls carry strings up to 32767 bytes and read blobs up to the frame limit.

#include <cstdint>

struct TmblNdrLimits
{
    uint32_t stringRead = 512;  // longest string a reader accepts
    uint32_t stringWrite = 512; // longest string a writer sends; a longer one fails the message
    uint32_t blobRead = 131072; // longest blob or byte run a reader accepts

    static constexpr TmblNdrLimits chatClient() { return {512, 512, 131072}; }
    static constexpr TmblNdrLimits longStrings(uint32_t frameLimit) { return {32767, 32767, frameLimit}; }

    friend bool operator==(const TmblNdrLimits&, const TmblNdrLimits&) = default;
};

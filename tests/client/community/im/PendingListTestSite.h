/*
 * Lets a test drive the pending list without a server, a sound device or a chat window and compare
 * what the list asked for with plain strings. Calls of different kinds land on the same vector, so
 * their order can be checked as well. Take hands that vector over and leaves it empty for the next
 * step. Played waves are kept in a vector of their own, which Take leaves alone, and the sound
 * settings are fields that a test sets before a text arrives.
 */
#pragma once
// The pending list's surroundings, recorded on one ordered log: the place's lookups and whispers
// (with the data block's bytes in hex), the automation's copies, the boxes, the sound handed to
// the wave player and the lines handed to the chat window.

#include "client/community/im/IPendingListSite.h"
#include "lib/tmbl/TmblBuffer.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/client/core/services/RecordingPlaceService.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace imtest {

// Writes the bytes as two-digit hex with spaces between them, so 7 and 1 give "07 01"; an empty
// buffer gives an empty string.
inline std::string Hex(const TmblBuffer& data)
{
    std::string out;
    // Holds the longest piece exactly: a space, two digits and the terminator.
    char byte[4];
    for (uint32_t i = 0; i < data.length(); ++i) {
        std::snprintf(byte, sizeof byte, i ? " %02x" : "%02x", data.data()[i]);
        out += byte;
    }
    return out;
}

class RecordingPendingSite : public IPendingListSite,
                             public RecordingMessageBoxes,
                             public RecordingPlaceService
{
public:
    uint32_t SendLookup(const std::string& name) override
    {
        log.push_back("lookup " + std::to_string(nextRequest) + " '" + name + "'");
        // Numbers start at 1, which keeps 0 free to mean no lookup.
        return nextRequest++;
    }
    void Took(const Whispered& whisper, const TmblBuffer& data) override
    {
        log.push_back("whisper " + std::to_string(whisper.memberId) + " '" + whisper.text + "' [" +
                      Hex(data) + "]");
    }
    void NotifyPrivateSay(const std::string& text, const TmblBuffer& /*data*/) override
    {
        log.push_back("notify '" + text + "'");
    }
    void Took(const Box& box) override
    {
        log.push_back("box " + std::to_string(box.ids.formatId) + " '" + box.args.at(0) + "'");
    }
    bool PlayImSound() override { return playImSound; }
    std::string ImSoundFile() override { return imSoundFile; }
    // Copies the bytes, since the caller's buffer need not outlive the call.
    void PlayWave(const uint8_t* data, size_t size) override { played.emplace_back(data, data + size); }
    void AddImLine(uint32_t senderId, const std::string& senderName, const std::string& text,
                   const TmblBuffer& data, const std::string& sentText, const std::string& shownName) override
    {
        log.push_back("line " + std::to_string(senderId) + " " + senderName + " '" + text + "' [" + Hex(data) +
                      "] sent '" + sentText + "' as " + shownName);
    }

    std::vector<std::string> Take() { return std::exchange(log, {}); }

    uint32_t nextRequest = 1;
    bool playImSound = false;
    std::string imSoundFile;
    std::vector<std::string> log;
    std::vector<std::vector<uint8_t>> played;
};

} // namespace imtest

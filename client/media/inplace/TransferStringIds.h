#pragma once

#include "resources/ZxStringIds.h"
// The string resources the in-place transfer shows, by their ids.

#include <cstdint>

namespace inplace {

constexpr uint32_t IDS_SENDING_FILE = 415;        // "Sending file: ..." with the path
constexpr uint32_t IDS_SEND_PERCENT = 416;        // "%d percent of file: %s sent..."
constexpr uint32_t IDS_FILE_SENT = 417;           // "File: %s successfully sent"
constexpr uint32_t IDS_INFORMATION = kStrBlank;   // prefix of the not-found box
constexpr uint32_t IDS_USER_NOT_FOUND = kStrUserNotFound; // "User %s not found."
constexpr uint32_t IDS_UNABLE_TO_READ = 61231;    // "Unable to read file: %s"
constexpr uint32_t IDS_SAVE_FAILED = 61232;       // "Error while saving file %s. ..."
constexpr uint32_t IDS_FILE_CHANGED = 61233;      // "File %s has been changed and will not be transferred."
constexpr uint32_t IDS_MEMBER_BUSY = 61234;       // "%s is currently not able to send or receive files. ..."
constexpr uint32_t IDS_SEND_FILE = kStrSendFile;  // "Send File", the prefix of the transfer's boxes
constexpr uint32_t IDS_NO_LONGER_WILLING = 61245; // "%s is no longer willing to give you this file"
constexpr uint32_t IDS_FILE_SAVED = 61247;        // "File %s successfully saved. "

// The place's code for a whisper the local member may not send: no box for it.
constexpr uint16_t kMayNotWhisper = 8;

} // namespace inplace

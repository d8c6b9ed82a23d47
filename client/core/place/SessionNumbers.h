#pragma once

#include "resources/ZxStringIds.h"
// Numbers the place session shares between its events: the server's services, the kinds sent to
// them, and the strings several boxes use.

#include <cstdint>

// Services by number (a service is addressed by its id; the number says what it is).
constexpr uint32_t kAuthenticationService = 289; // member search; answers the server's proof
constexpr uint32_t kEventService = 321;          // the auditorium's event service
constexpr uint32_t kTranscriptService = 323;     // the event transcript
constexpr uint32_t kFaceService = 325;           // face pictures

// Sent by a member of the auditorium's staff to the event service when it arrives.
constexpr uint16_t kStaffArrivedKind = 6;

// String 199 is a single blank: a box without a prefix.
constexpr unsigned kNoBoxPrefix = kStrBlank;
constexpr unsigned kInternalErrorText = 161;

// The target kind of a copy handed to the automation owner: said to the place, or direct.
constexpr uint32_t kPlaceTarget = 1;
constexpr uint32_t kDirectTarget = 4;

// Attributes of the place's first container: the address the auditorium opens, and the
// slide-show command.
constexpr uint16_t kLocatorAttribute = 21;
constexpr uint16_t kSlideShowAttribute = 23;

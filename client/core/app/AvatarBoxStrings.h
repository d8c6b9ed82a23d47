#pragma once

#include "resources/ZxStringIds.h"
// The resource library's strings of the box that says the own avatar's picture file could not be
// read: shown at start-up and when a place is entered.

constexpr unsigned kAvatarBoxPrefix = kStrBlank;
constexpr unsigned kAvatarFileString = 193;

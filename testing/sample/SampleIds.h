#pragma once
// Command numbers of the sample (its menu in Sample.zxr).

#include "platform/base/WinTypes.h"

constexpr win::UINT kSettingsCommand = 1003;    // Tools > Settings...: the settings dialog
constexpr win::UINT kPreferencesCommand = 1004; // Tools > Preferences...: the preferences sheet

#pragma once
// The alert sounds of new messages and of people coming and going: a WAV file played without
// waiting on the process's one clip channel (a new sound stops the old). A relative name is
// looked for in kesto's folder, then beside the program; a file that is missing or does not read
// plays nothing, and never a default sound.

#include <string>

void PlayAlertSound(const std::string& file);

#pragma once
// Speak Loud on a row: the stage container's attribute 22 lists the rows allowed to speak to the
// stage, each id in decimal with one blank on each side (the rule the row groups read). A row
// listed is taken out at its first occurrence; one not listed is appended.

#include <cstdint>
#include <string>

struct SpeakingRowsChange
{
    std::string rows;  // the new list; empty: the attribute goes
    bool allowed = false; // the row was added
};

SpeakingRowsChange ToggleSpeakingRow(const std::string& rows, uint32_t rowId);

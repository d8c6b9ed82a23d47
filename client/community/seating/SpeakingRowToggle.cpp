/*
 * Switches one row id in or out of a text list, working on a copy and reporting whether it was
 * added.
 */
#include "client/community/seating/SpeakingRowToggle.h"

#include "client/room/members/SpeakingRows.h"

SpeakingRowsChange ToggleSpeakingRow(const std::string& rows, uint32_t rowId)
{
    // The blanks keep id 1 from matching inside " 12 ".
    const std::string key = " " + std::to_string(rowId) + " ";
    SpeakingRowsChange change{rows, false};
    if (SpeakingRowsName(rows, rowId)) {
        change.rows.erase(rows.find(key), key.size());
        return change;
    }
    change.rows += key;
    change.allowed = true;
    return change;
}

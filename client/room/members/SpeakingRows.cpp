#include "client/room/members/SpeakingRows.h"

bool SpeakingRowsName(const std::string& rows, uint32_t rowId)
{
    return rows.find(" " + std::to_string(rowId) + " ") != std::string::npos;
}

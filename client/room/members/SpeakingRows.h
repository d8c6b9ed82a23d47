#pragma once
// The auditorium's list of rows allowed to speak (the room container's attribute 22): row ids
// in decimal, each with one blank before and one after.

#include <cstdint>
#include <string>

bool SpeakingRowsName(const std::string& rows, uint32_t rowId);

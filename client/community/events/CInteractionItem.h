#pragma once
// One audience contribution in a stage member's queue; it stays in the queue's array, marked
// done, once answered or deleted, so the list's item data (array indexes) stay valid.

#include <cstdint>
#include <string>

struct CInteractionItem
{
    uint32_t senderId = 0;
    std::string ref;
    std::string senderName;
    std::string text;
    std::string kindLabel;
    bool done = false;
};

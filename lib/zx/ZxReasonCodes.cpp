#include "lib/zx/ZxReasonCodes.h"

namespace {

struct Row
{
    uint32_t code;
    uint32_t connecting;
    uint32_t broken;
};

constexpr Row kRows[] = {
    {1, 1, 1},      {2, 203, 203},  {3, 204, 204},  {4, 205, 205},  {6, 206, 206},
    {7, 207, 207},  {8, 208, 208},  {9, 209, 209},  {10, 210, 210}, {11, 211, 211},
    {12, 212, 212}, {31, 239, 239}, {32, 238, 238}, {33, 237, 237}, {41, 240, 240},
    {42, 241, 241}, {43, 217, 242}, {44, 243, 243}, {45, 244, 244}, {46, 214, 245},
};

const Row* find(uint32_t code)
{
    for (const Row& row : kRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

} // namespace

uint32_t zxConnectingReason(uint32_t transportCode)
{
    const Row* row = find(transportCode);
    return row ? row->connecting : 218;
}

uint32_t zxBrokenReason(uint32_t transportCode)
{
    const Row* row = find(transportCode);
    return row ? row->broken : 245;
}

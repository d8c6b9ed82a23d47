#pragma once
// Where a new window of a cascade goes: the first of six diagonal places that no open window
// stands near, else the cascade's origin.

#include "platform/base/WinTypes.h"

#include <vector>

struct Cascade
{
    int step = 0;
    int x0 = 0;
    int y0 = 0;
};

win::POINT NextCascadePosition(const Cascade& cascade, const std::vector<win::RECT>& windows);

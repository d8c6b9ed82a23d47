#pragma once
// How far a scroll bar message moves the self-drawn lists, by scroll code, clamped so that the
// position stays within 0..max. 0 means no move.

struct ListScrollBar
{
    int max = 0;
    int line = 1;
    int page = 8;
    int pos = 0;
};

int ListScrollStep(const ListScrollBar& bar, unsigned code, int trackPos);

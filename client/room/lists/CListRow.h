#pragma once
// One row of the multi-column list: the owner's object (the list never looks into it), the
// selected mark, the content width the owner measured, and flags (kUnselectable marks a row that
// can neither be selected nor clicked; other bits are the owner's).

struct CListRow
{
    static constexpr int kUnselectable = 2;

    void* data = nullptr;
    int selected = 0;
    int width = 0;
    int flags = 1;
};

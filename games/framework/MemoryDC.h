#pragma once
// A memory context holding one bitmap for the length of a few blits; the bitmap is put back
// out and the context deleted at the end of the scope.

#include "platform/gdi/WinGdi.h"

class MemoryDC
{
public:
    MemoryDC(win::HDC like, win::HGDIOBJ bitmap) : m_dc(win::CreateCompatibleDC(like))
    {
        m_old = win::SelectObject(m_dc, bitmap);
    }
    ~MemoryDC()
    {
        win::SelectObject(m_dc, m_old);
        win::DeleteDC(m_dc);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    operator win::HDC() const { return m_dc; }

private:
    win::HDC m_dc;
    win::HGDIOBJ m_old;
};

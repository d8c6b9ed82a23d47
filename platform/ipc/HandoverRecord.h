#pragma once
// One hand-over to another program of the suite: a WM_COPYDATA record whose dwData is the code
// and whose block is the text with its terminating zero (cbData counts the zero), or without it
// where the receiver takes the length alone.

#include "platform/ipc/Ipc.h"

#include <cstdint>
#include <string>
#include <vector>

class HandoverRecord
{
public:
    enum class Ending
    {
        Zero,
        Length
    };

    HandoverRecord(uint32_t code, const std::string& text, Ending ending = Ending::Zero)
        : m_code(code), m_block(text.begin(), text.end())
    {
        if (ending == Ending::Zero)
            m_block.push_back('\0');
    }

    uint32_t Code() const { return m_code; }
    // Points into this record: valid while it lives and is not moved.
    win::COPYDATASTRUCT View()
    {
        win::COPYDATASTRUCT cds;
        cds.dwData = m_code;
        cds.cbData = static_cast<win::DWORD>(m_block.size());
        cds.lpData = m_block.data();
        return cds;
    }

private:
    uint32_t m_code;
    std::vector<char> m_block;
};

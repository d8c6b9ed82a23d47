#pragma once
// Start-up and clean-up of the platform's socket layer, once for the process.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblWinsock : public TmblObject
{
public:
    static TmblWinsock& instance();

    void startup();
    void cleanup();
    void restart();
    bool started() const { return m_started != 0; }

private:
    uint32_t m_started = 0;
};

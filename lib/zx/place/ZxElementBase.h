#pragma once
// The application's slot on every element of the place tree. It is pointer-sized, so that the
// application can keep its own object (a window, a member object) there; the library never
// reads it.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class ZxElementBase : public TmblObject
{
public:
    explicit ZxElementBase(uintptr_t userData = 0) : m_userData(userData) {}

    uintptr_t userData() const { return m_userData; }
    void setUserData(uintptr_t userData) { m_userData = userData; }

private:
    uintptr_t m_userData;
};

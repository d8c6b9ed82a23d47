#pragma once
// A reference count that starts at 0; the release that brings it back to 0 deletes the object.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblDdeRefObject : public TmblObject
{
public:
    void addRef() { ++m_refCount; }
    void release()
    {
        if (--m_refCount <= 0)
            delete this;
    }
    int32_t refCount() const { return m_refCount; }

private:
    int32_t m_refCount = 0;
};

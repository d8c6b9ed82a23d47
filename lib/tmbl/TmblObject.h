#pragma once
// Root of every object of the communication library. Objects are deleted through the virtual
// destructor, and allocated through the library's allocator, so that an exhausted heap ends the
// process the library's way instead of throwing through the caller.

#include <cstddef>

class TmblObject
{
public:
    TmblObject() = default;
    TmblObject(const TmblObject&) = default;
    TmblObject& operator=(const TmblObject&) = default;
    virtual ~TmblObject();

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
};

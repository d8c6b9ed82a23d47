/*
 * Pairs the allocation and release of library objects through tmblAlloc and tmblFree.
 */
#include "lib/tmbl/TmblObject.h"

#include "lib/tmbl/TmblAlloc.h"

TmblObject::~TmblObject() = default;

void* TmblObject::operator new(std::size_t size)
{
    return tmblAlloc(static_cast<uint32_t>(size));
}

void TmblObject::operator delete(void* block) noexcept
{
    tmblFree(block);
}

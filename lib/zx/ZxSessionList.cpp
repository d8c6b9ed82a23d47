/*
 * Holds the process-wide list pointer, without owning it, and clears it when that list is
 * destroyed.
 */
#include "lib/zx/ZxSessionList.h"

namespace {

ZxSessionList* g_currentList = nullptr;

} // namespace

ZxSessionList::~ZxSessionList()
{
    if (g_currentList == this)
        g_currentList = nullptr;
}

ZxSessionList* ZxSessionList::current()
{
    return g_currentList;
}

void ZxSessionList::setCurrent(ZxSessionList* list)
{
    g_currentList = list;
}

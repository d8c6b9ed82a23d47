#include "lib/zx/ZxSessionList.h"

namespace {

ZxSessionList* g_current = nullptr;

} // namespace

ZxSessionList::~ZxSessionList()
{
    if (g_current == this)
        g_current = nullptr;
}

ZxSessionList* ZxSessionList::current()
{
    return g_current;
}

void ZxSessionList::setCurrent(ZxSessionList* list)
{
    g_current = list;
}

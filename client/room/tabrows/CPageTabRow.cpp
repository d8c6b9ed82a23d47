/*
 * Turns mouse events on a tab into calls about its entry, looking it up by tab id because tab ids
 * are reused and need not match entry positions.
 */
#include "client/room/tabrows/CPageTabRow.h"

void CPageTabRow::OnTabDoubleClick(CTabItem* item)
{
    if (!item)
        return;
    const int at = IndexOfTabId(item->commandId);
    if (at >= 0)
        OnTabDoubleClicked(at);
}

void CPageTabRow::OnTabRButtonDown(CTabItem* item)
{
    if (!item)
        return;
    const int at = IndexOfTabId(item->commandId);
    if (at >= 0)
        OnTabRightClicked(at);
}

int CPageTabRow::OnTabClicked(win::UINT commandId)
{
    const int at = IndexOfTabId(commandId);
    if (at >= 0)
        OnPageSelected(entries[size_t(at)]->page);
    return 1;
}

int CPageTabRow::IndexOfTabId(win::UINT tabId) const
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->tabId == tabId)
            return int(i);
    return -1;
}

win::UINT CPageTabRow::TakeTabId()
{
    size_t id = 0;
    while (id < tabIdFlags.size() && tabIdFlags[id])
        ++id;
    // With all 100 flags set, the vector grows to 200 and id 100 is taken; with flags 1, 0, 1 the
    // answer is 1.
    if (id == tabIdFlags.size())
        tabIdFlags.resize(tabIdFlags.size() + kTabIdStep, 0);
    tabIdFlags[id] = 1;
    return win::UINT(id);
}

void CPageTabRow::FreeTabId(win::UINT tabId)
{
    if (tabId < tabIdFlags.size())
        tabIdFlags[tabId] = 0;
}

/*
 * Owns a list of items and passes each operation to the item whose name matches, returning that
 * item's answer. Changes go the other way: an item calls postAdvise, and the topic hands its own
 * name and the item's to the parent instance.
 */
#include "client/browser/dde/TmblDdeTopic.h"

#include "client/browser/dde/TmblDde.h"
#include "client/browser/dde/TmblDdeItemBase.h"

TmblDdeTopic::TmblDdeTopic(const char* name) : m_name(name) {}

TmblDdeTopic::~TmblDdeTopic()
{
    TmblPtrNode* at = m_items.head();
    // The parent hears of each item while it is still intact. The list nodes are cleared only
    // after the walk.
    while (auto* item = static_cast<TmblDdeItemBase*>(TmblPtrList::next(at))) {
        if (m_parent)
            m_parent->itemRemoved(item);
        delete item;
    }
    m_items.removeAll();
}

int TmblDdeTopic::adviseRequest(win::UINT format, const char* item, const uint8_t** data, uint32_t* length)
{
    TmblDdeItemBase* found = findItem(item);
    return found ? found->adviseData(format, data, length) : 0;
}

int TmblDdeTopic::request(win::UINT format, const char* item, uint8_t** data, uint32_t* length)
{
    TmblDdeItemBase* found = findItem(item);
    return found ? found->request(format, data, length) : 0;
}

int TmblDdeTopic::poke(win::UINT format, const char* item, const uint8_t* data, uint32_t length)
{
    TmblDdeItemBase* found = findItem(item);
    return found ? found->poke(format, data, length) : 0;
}

int TmblDdeTopic::adviseStart(win::UINT format, const char* item)
{
    TmblDdeItemBase* found = findItem(item);
    // A link is accepted or refused by format alone; no data needs to be stored yet.
    return found ? found->canAdvise(format) : 0;
}

int32_t TmblDdeTopic::index() const
{
    return 0;
}

TmblDdeItemBase* TmblDdeTopic::findItem(const char* name) const
{
    TmblPtrNode* at = m_items.head();
    while (auto* item = static_cast<TmblDdeItemBase*>(TmblPtrList::next(at)))
        if (item->name().compareNoCase(name) == 0)
            return item;
    return nullptr;
}

// The index is the position in the list, counted from 0, and not the item's own index(). A
// negative or too large one gives null.
TmblDdeItemBase* TmblDdeTopic::findItem(int32_t index) const
{
    TmblPtrNode* at = m_items.head();
    for (int32_t i = 0; auto* item = static_cast<TmblDdeItemBase*>(TmblPtrList::next(at)); ++i)
        if (i == index)
            return item;
    return nullptr;
}

int TmblDdeTopic::addItem(TmblDdeItemBase* item)
{
    if (!item || m_items.find(item))
        return 0;
    // Appending fixes the item's position, so the order of the calls decides what findItem by
    // index returns.
    m_items.append(item);
    item->setParent(this);
    return 1;
}

void TmblDdeTopic::postAdvise(TmblDdeItemBase* item)
{
    // A topic not yet given to an instance drops the notice; the item keeps its bytes.
    if (m_parent)
        m_parent->postAdviseFor(m_name.c_str(), item->name().c_str());
}

#pragma once
// One topic of a DDE instance with the items it owns. It routes what arrives for an item name
// to that item; every operation fails when no item has the name (names are found without
// regard to ASCII case, the first in list order winning).

#include "lib/tmbl/TmblObject.h"
#include "lib/tmbl/TmblPtrList.h"
#include "lib/tmbl/TmblString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class TmblDde;
class TmblDdeItemBase;

class TmblDdeTopic : public TmblObject
{
public:
    explicit TmblDdeTopic(const char* name);
    // Deletes every item, telling the parent instance of each removal first.
    ~TmblDdeTopic() override;
    TmblDdeTopic(const TmblDdeTopic&) = delete;
    TmblDdeTopic& operator=(const TmblDdeTopic&) = delete;

    virtual int adviseRequest(win::UINT format, const char* item, const uint8_t** data, uint32_t* length);
    virtual int request(win::UINT format, const char* item, uint8_t** data, uint32_t* length);
    virtual int poke(win::UINT format, const char* item, const uint8_t* data, uint32_t length);
    virtual int adviseStart(win::UINT format, const char* item);
    virtual int32_t index() const;

    TmblDdeItemBase* findItem(const char* name) const;
    TmblDdeItemBase* findItem(int32_t index) const;
    // Refuses null and an item already listed; an accepted item gets this topic as its parent.
    int addItem(TmblDdeItemBase* item);
    // An item's bytes changed: its linked clients are to be advised.
    void postAdvise(TmblDdeItemBase* item);

    const TmblString& name() const { return m_name; }
    TmblDde* parent() const { return m_parent; }
    void setParent(TmblDde* instance) { m_parent = instance; }
    const TmblPtrList& items() const { return m_items; }

private:
    TmblString m_name;
    TmblDde* m_parent = nullptr;
    TmblPtrList m_items;
};

#pragma once
// One item of a DDE topic. The base answers nothing: it has no data, takes no request or poke,
// and offers no format.

#include "lib/tmbl/TmblObject.h"
#include "lib/tmbl/TmblString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class TmblDdeTopic;

class TmblDdeItemBase : public TmblObject
{
public:
    explicit TmblDdeItemBase(const char* name);
    ~TmblDdeItemBase() override;
    TmblDdeItemBase(const TmblDdeItemBase&) = delete;
    TmblDdeItemBase& operator=(const TmblDdeItemBase&) = delete;

    // The bytes an advise link is served from; they stay the item's.
    virtual int adviseData(win::UINT format, const uint8_t** data, uint32_t* length);
    // A block the caller receives and frees with delete[].
    virtual int request(win::UINT format, uint8_t** data, uint32_t* length);
    // The bytes are the caller's and valid only during the call.
    virtual int poke(win::UINT format, const uint8_t* data, uint32_t length);
    virtual int32_t index() const;
    virtual int canAdvise(win::UINT format) const;
    virtual int supportsFormat(win::UINT format) const;
    // Zero-ended list of clipboard formats, or null for none.
    virtual const win::WORD* formatList() const;

    const TmblString& name() const { return m_name; }
    TmblDdeTopic* parent() const { return m_parent; }
    void setParent(TmblDdeTopic* topic) { m_parent = topic; }

private:
    TmblString m_name;
    TmblDdeTopic* m_parent = nullptr;
};

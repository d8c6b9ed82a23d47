#pragma once
// An item that keeps the bytes last posted for it and serves its advise links from them, in
// the one format CF_TEXT.

#include "client/browser/dde/TmblDdeItemBase.h"

class TmblDdeItem : public TmblDdeItemBase
{
public:
    explicit TmblDdeItem(const char* name);
    ~TmblDdeItem() override;

    // Fails until bytes of a non-zero length are stored.
    int adviseData(win::UINT format, const uint8_t** data, uint32_t* length) override;
    const win::WORD* formatList() const override;

    // Stores a copy of the bytes and has the topic's instance post an advise for this item.
    // Null data changes nothing and posts nothing.
    void setData(const uint8_t* data, uint32_t length);
    const uint8_t* data() const { return m_data; }
    uint32_t length() const { return m_length; }

private:
    uint8_t* m_data = nullptr;
    uint32_t m_length = 0;
};

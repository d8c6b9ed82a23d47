/*
 * Keeps a private copy of the last posted bytes: setData replaces it and signals the topic, and
 * adviseData lends it out when a link is served.
 */
#include "client/browser/dde/TmblDdeItem.h"

#include "client/browser/dde/TmblDdeTopic.h"
#include "platform/user/core/WinUser.h"

#include <cstring>

TmblDdeItem::TmblDdeItem(const char* name) : TmblDdeItemBase(name) {}

TmblDdeItem::~TmblDdeItem()
{
    delete[] m_data;
}

// The format is not looked at. The lent pointer holds only until the next setData or the item's
// destruction.
int TmblDdeItem::adviseData(win::UINT, const uint8_t** data, uint32_t* length)
{
    if (!m_data || !m_length)
        return 0;
    *data = m_data;
    *length = m_length;
    return 1;
}

const win::WORD* TmblDdeItem::formatList() const
{
    static const win::WORD textOnly[] = {win::CF_TEXT, 0};
    return textOnly;
}

void TmblDdeItem::setData(const uint8_t* data, uint32_t length)
{
    if (!data)
        return;
    // Copying before the old block is freed lets data point into the current bytes.
    auto* copy = new uint8_t[length];
    if (length)
        std::memcpy(copy, data, length);
    delete[] m_data;
    m_data = copy;
    m_length = length;
    if (TmblDdeTopic* topic = parent())
        topic->postAdvise(this);
}

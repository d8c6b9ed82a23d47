/*
 * Supplies refusing defaults, so a derived item overrides just what it offers. Format checks run
 * from canAdvise through supportsFormat to the virtual formatList, so overriding the list alone
 * changes both answers.
 */
#include "client/browser/dde/TmblDdeItemBase.h"

TmblDdeItemBase::TmblDdeItemBase(const char* name) : m_name(name) {}

TmblDdeItemBase::~TmblDdeItemBase() = default;

int TmblDdeItemBase::adviseData(win::UINT, const uint8_t**, uint32_t*)
{
    return 0;
}

int TmblDdeItemBase::request(win::UINT, uint8_t**, uint32_t*)
{
    return 0;
}

int TmblDdeItemBase::poke(win::UINT, const uint8_t*, uint32_t)
{
    return 0;
}

int32_t TmblDdeItemBase::index() const
{
    return 0;
}

int TmblDdeItemBase::canAdvise(win::UINT format) const
{
    return supportsFormat(format);
}

int TmblDdeItemBase::supportsFormat(win::UINT format) const
{
    const win::WORD* formats = formatList();
    // A null list and an empty one both end the loop at once and support nothing.
    for (; formats && *formats; ++formats)
        if (*formats == format)
            return 1;
    return 0;
}

const win::WORD* TmblDdeItemBase::formatList() const
{
    return nullptr;
}

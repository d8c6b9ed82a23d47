/*
 * Resolves an item name to a type code and asks the server directly, without going through the
 * item's own request. Names that match no item fall back to the parameters item.
 */
#include "client/browser/dde/TmblDdeTableTopic.h"

#include "client/browser/dde/TmblDdeItemBase.h"
#include "client/browser/dde/TmblDdeServer.h"
#include "client/browser/dde/ZxDdeServiceTable.h"
#include "client/browser/dde/ZxDdeTypeCodes.h"

TmblDdeTableTopic::TmblDdeTableTopic(TmblDdeServer* server, int32_t index, const char* name)
    : TmblDdeTopic(name), m_server(server), m_index(index)
{
}

int TmblDdeTableTopic::request(win::UINT, const char* item, uint8_t** data, uint32_t* length)
{
    if (!m_server)
        return 0;
    int32_t parameter = 0;
    TmblDdeItemBase* found = findItem(item);
    if (!found) {
        found = findItem(kZxDdeParametersList);
        if (!found)
            return 0;
        // Only the fallback sets a parameter; a request that names the parameters item itself is
        // sent with 0.
        parameter = parameterOf(item);
    }
    return m_server->requestCode(ZxDdeTypeCodeOf(m_index, found->index()), data, length, parameter);
}

int32_t TmblDdeTableTopic::parameterOf(const char* itemName)
{
    const char* p = itemName ? itemName : "";
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Unsigned arithmetic wraps instead of overflowing on a long run of digits.
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + uint32_t(*p - '0');
    // For " -12x" the digits give 12 and the result is -12; the x ends the number.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

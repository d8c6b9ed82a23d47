/*
 * Returns 800 bytes unchanged, while 801 go to CutUtf8 with limit 799.
 */
#include "client/community/im/ReceivedImText.h"

#include "client/core/settings/Utf8Cut.h"

std::string_view CutReceivedImText(std::string_view text)
{
    if (text.size() <= kReceivedImLimit)
        return text;
    return CutUtf8(text, kReceivedImCut);
}

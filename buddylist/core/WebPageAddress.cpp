#include "buddylist/core/WebPageAddress.h"

#include "platform/base/StrCase.h"

#include <string_view>

bool IsWebPageAddress(const std::string& text)
{
    const std::string_view view(text);
    for (std::string_view scheme : {"http://", "https://"})
        if (win::EqualsNoCase(view.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

#pragma once
// What the client place asked its connector to carry out once the session is up: a sign-on
// (bind the local member and enter) or a navigation (open another place on the link).

#include "lib/tmbl/TmblObject.h"
#include "lib/zx/place/ZxLocator.h"
#include "lib/zx/place/ZxMemberKey.h"

#include <cstdint>
#include <optional>
#include <string>

class ZxPlaceRequest : public TmblObject
{
public:
    enum Kind : uint32_t
    {
        Dropped = 0, // the session dropped it unanswered
        SignOn = 1,
        Navigation = 2,
    };

    uint32_t kind = SignOn;
    ZxMemberKey identity{"", 1, false};
    uint32_t memberType = 0;
    std::string url;
    std::string extra;
    std::optional<ZxLocator> position;
    ZxLocator replica;
};

#pragma once
// A member as the conference service lists one: the member's element id, a second value the
// service adds that kesto carries without reading (0 for the local member), and the member name.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

class CMemberEntry : public TmblObject
{
public:
    CMemberEntry() = default;
    CMemberEntry(uint32_t memberId, uint32_t aux, std::string memberName)
        : memberId(memberId), aux(aux), memberName(std::move(memberName))
    {
    }

    void Write(TmblNdrStream& stream) const;
    [[nodiscard]] bool Read(TmblNdrStream& stream);

    uint32_t memberId = 0;
    uint32_t aux = 0;
    std::string memberName;
};

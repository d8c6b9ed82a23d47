#pragma once
// A conference as the conference service names it: the id the service gave it (0 while unknown)
// and its name, the key by which it is joined.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

class CConfRef : public TmblObject
{
public:
    CConfRef() = default;
    CConfRef(uint32_t id, std::string name) : id(id), name(std::move(name)) {}

    void Write(TmblNdrStream& stream) const;
    [[nodiscard]] bool Read(TmblNdrStream& stream);

    uint32_t id = 0;
    std::string name;
};

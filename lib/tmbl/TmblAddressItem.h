#pragma once
// One IPv4 address (network order) in a list of resolved addresses.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblAddressItem : public TmblObject
{
public:
    explicit TmblAddressItem(uint32_t address) : address(address) {}
    uint32_t address;
};

#pragma once
// What the table-driven DDE server asks of its owner (the automation endpoint): the answer to a
// request and the fate of a poke, both known only by the item's type code, and its traces.

#include <cstdint>

class TmblDdeServerOwner
{
public:
    // Nonzero when answered; a block given in *data passes to the server, which frees it with
    // delete[]. parameter is the number a "ParametersList" request took from its item name.
    virtual int request(int32_t typeCode, uint8_t** data, uint32_t* length, int32_t parameter) = 0;
    // Nonzero when accepted; the bytes are valid only during the call.
    virtual int poke(const uint8_t* data, uint32_t length, int32_t typeCode) = 0;
    virtual void onTrace(const char* text) = 0;

protected:
    ~TmblDdeServerOwner() = default;
};

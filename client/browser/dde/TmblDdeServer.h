#pragma once
// The table kind of DDE instance: serves the automation service with the topics and items of
// the service table and hands requests and pokes to its owner by type code. Advise links are
// served from the bytes last posted for each item.

#include "client/browser/dde/TmblDde.h"

class TmblDdeItem;
class TmblDdeServerOwner;

class TmblDdeServer : public TmblDde
{
public:
    explicit TmblDdeServer(TmblDdeServerOwner* owner);
    ~TmblDdeServer() override;

    int buildTopics() override;
    void trace(const char* format, std::span<const win::FormatArg> args) override;
    // Stores a copy of the bytes in the item of the code and advises its links; 0 when the code
    // names no item.
    int postAdvise(int32_t typeCode, const uint8_t* data, uint32_t length) override;
    // Listed conversations, so that an instance stopped and started again counts none.
    int hasConnections() override;
    void registerMarker() override;
    void unregisterMarker() override;

    // What the table objects hand on to the owner.
    int requestCode(int32_t typeCode, uint8_t** data, uint32_t* length, int32_t parameter);
    int pokeCode(const uint8_t* data, uint32_t length, int32_t typeCode);

    // The item of a type code: topic by the code shifted right by 8, item by its low 8 bits.
    TmblDdeItem* findItem(int32_t typeCode) const;
    TmblDdeServerOwner* owner() const { return m_owner; }

private:
    void nameMarker(win::UINT command);

    TmblDdeServerOwner* m_owner;
};

/*
 * Forwards an item's requests and pokes to the server under a type code made from the topic's
 * index and its own. Both fail when the topic has no server.
 */
#include "client/browser/dde/TmblDdeTableItem.h"

#include "client/browser/dde/TmblDdeServer.h"
#include "client/browser/dde/TmblDdeTableTopic.h"
#include "client/browser/dde/ZxDdeTypeCodes.h"

TmblDdeTableItem::TmblDdeTableItem(TmblDdeTableTopic* topic, int32_t index, const char* name)
    : TmblDdeItem(name), m_topic(topic), m_index(index)
{
}

int32_t TmblDdeTableItem::typeCode() const
{
    return ZxDdeTypeCodeOf(m_topic->index(), m_index);
}

int TmblDdeTableItem::request(win::UINT, uint8_t** data, uint32_t* length)
{
    // TmblDdeTableTopic answers requests by name without calling this, so it serves direct calls
    // on the item, with parameter 0. Pokes do arrive through the item.
    TmblDdeServer* server = m_topic->server();
    return server ? server->requestCode(typeCode(), data, length, 0) : 0;
}

int TmblDdeTableItem::poke(win::UINT, const uint8_t* data, uint32_t length)
{
    TmblDdeServer* server = m_topic->server();
    return server ? server->pokeCode(data, length, typeCode()) : 0;
}

#pragma once
// An item built from the service table: its requests and pokes go to the server with the
// item's type code.

#include "client/browser/dde/TmblDdeItem.h"

class TmblDdeTableTopic;

class TmblDdeTableItem : public TmblDdeItem
{
public:
    TmblDdeTableItem(TmblDdeTableTopic* topic, int32_t index, const char* name);

    int request(win::UINT format, uint8_t** data, uint32_t* length) override;
    int poke(win::UINT format, const uint8_t* data, uint32_t length) override;
    int32_t index() const override { return m_index; }

    int32_t typeCode() const;

private:
    TmblDdeTableTopic* m_topic;
    int32_t m_index;
};

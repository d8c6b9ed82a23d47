#pragma once
// A topic built from the service table. A request for an item name the topic does not list
// goes to its "ParametersList" item, when it has one, with the name read as a number.

#include "client/browser/dde/TmblDdeTopic.h"

class TmblDdeServer;

class TmblDdeTableTopic : public TmblDdeTopic
{
public:
    TmblDdeTableTopic(TmblDdeServer* server, int32_t index, const char* name);

    int request(win::UINT format, const char* item, uint8_t** data, uint32_t* length) override;
    int32_t index() const override { return m_index; }

    TmblDdeServer* server() const { return m_server; }

    // The number an item name stands for: leading white space and a sign, then the digits up
    // to the first other character; 0 without digits.
    static int32_t parameterOf(const char* itemName);

private:
    TmblDdeServer* m_server;
    int32_t m_index;
};

/*
 * Builds topics and items from the service table and ties them to an owner through type codes.
 * Requests and pokes travel from the table objects through requestCode and pokeCode to the owner.
 * Posted data goes the other way: postAdvise finds the item by its code and stores the bytes
 * there, which makes the item's topic post the advise.
 */
#include "client/browser/dde/TmblDdeServer.h"

#include "client/browser/dde/TmblDdeServerOwner.h"
#include "client/browser/dde/TmblDdeTableItem.h"
#include "client/browser/dde/TmblDdeTableTopic.h"
#include "client/browser/dde/ZxDdeServiceTable.h"
#include "client/browser/dde/ZxDdeTypeCodes.h"

#include <iterator>

TmblDdeServer::TmblDdeServer(TmblDdeServerOwner* owner) : TmblDde(0), m_owner(owner) {}

TmblDdeServer::~TmblDdeServer()
{
    // Called here, while the object is still a TmblDdeServer, so that virtual calls made during
    // the shutdown reach this class's overrides.
    uninit();
}

int TmblDdeServer::buildTopics()
{
    const ZxDdeTopicRecord* records = kZxDdeServiceTable.topics;
    // A record without a name ends the topics. Items end at a nameless record or at the end of
    // their fixed array, whichever comes first. Each item's j is also its position in the topic's
    // list, which findItem relies on when it looks an item up by index.
    for (int32_t i = 0; records[i].name; ++i) {
        const ZxDdeTopicRecord& record = records[i];
        auto* topic = new TmblDdeTableTopic(this, i, record.name);
        for (int32_t j = 0; j < int32_t(std::size(record.items)) && record.items[j].name; ++j)
            topic->addItem(new TmblDdeTableItem(topic, j, record.items[j].name));
        addTopic(topic);
    }
    return 1;
}

void TmblDdeServer::trace(const char* format, std::span<const win::FormatArg> args)
{
    if (!m_owner)
        return;
    m_owner->onTrace(traceText(format, args).c_str());
}

TmblDdeItem* TmblDdeServer::findItem(int32_t typeCode) const
{
    // Code 0x0203, for example, means topic 2 and item 3. A missing topic or item, or an item that
    // is not a TmblDdeItem, gives null.
    const int32_t topicIndex = ZxDdeTopicIndexOf(typeCode);
    TmblDdeTopic* topic = topicIndex >= 0 ? findTopic(topicIndex) : nullptr;
    return topic ? dynamic_cast<TmblDdeItem*>(topic->findItem(ZxDdeItemIndexOf(typeCode))) : nullptr;
}

int TmblDdeServer::postAdvise(int32_t typeCode, const uint8_t* data, uint32_t length)
{
    TmblDdeItem* item = findItem(typeCode);
    if (!item)
        return 0;
    item->setData(data, length);
    return 1;
}

int TmblDdeServer::hasConnections()
{
    return conversations().count() > 0;
}

void TmblDdeServer::nameMarker(win::UINT command)
{
    if (!isInitialised())
        return;
    TmblDdeString marker(instanceId(), kZxDdeServiceTable.markerName);
    // Without a handle the call would name every service of the instance.
    if (marker.handle())
        win::DdeNameService(instanceId(), marker.handle(), nullptr, command);
}

void TmblDdeServer::registerMarker()
{
    nameMarker(win::DNS_REGISTER);
}

void TmblDdeServer::unregisterMarker()
{
    nameMarker(win::DNS_UNREGISTER);
}

// Without an owner this returns 0 and leaves the outs as they were.
int TmblDdeServer::requestCode(int32_t typeCode, uint8_t** data, uint32_t* length, int32_t parameter)
{
    return m_owner ? m_owner->request(typeCode, data, length, parameter) : 0;
}

int TmblDdeServer::pokeCode(const uint8_t* data, uint32_t length, int32_t typeCode)
{
    return m_owner ? m_owner->poke(data, length, typeCode) : 0;
}

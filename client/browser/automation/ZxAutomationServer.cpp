/*
 * Sits between the DDE server, which moves bytes by type code, and the owning handle, which deals
 * in message objects. Outgoing messages are encoded and posted as advises; requests are created
 * empty, filled by the owner and encoded; pokes are decoded and handed to the owner. The server
 * exists only after start, and calls that need it return 0, null or nothing before that.
 */
#include "client/browser/automation/ZxAutomationServer.h"

#include "client/browser/automation/ZxAutomationHandle.h"
#include "client/browser/dde/TmblDdeServer.h"
#include "client/browser/dde/ZxDdeServiceTable.h"
#include "client/browser/messages/ZxVersionMsg.h"
#include "platform/base/Format.h"
#include "platform/ipc/Ipc.h"

#include <cstring>
#include <memory>

ZxAutomationServer::ZxAutomationServer(ZxAutomationHandle* owner, win::HINSTANCE module)
    : m_owner(owner), m_module(module)
{
}

ZxAutomationServer::~ZxAutomationServer()
{
    delete m_server;
}

int ZxAutomationServer::start()
{
    if (m_server)
        return 0;
    m_form = ZxDdeMessage::kServiceForm;
    m_server = new TmblDdeServer(this);
    return m_server->init(reinterpret_cast<uintptr_t>(m_module), kZxDdeServiceTable.serviceName, 0, nullptr);
}

int ZxAutomationServer::stop()
{
    if (!m_server)
        return 0;
    m_server->uninit();
    return 1;
}

void ZxAutomationServer::registerMarker()
{
    if (m_server)
        m_server->registerMarker();
}

void ZxAutomationServer::unregisterMarker()
{
    if (m_server)
        m_server->unregisterMarker();
}

bool ZxAutomationServer::fitsDataItem(uint32_t length, int32_t typeCode)
{
    if (length <= win::kMaxDdeDataBytes)
        return true;
    onTrace(win::Format("DDE: message %d of %u bytes is too long to send", typeCode, length).c_str());
    return false;
}

int ZxAutomationServer::send(ZxDdeMessage* message)
{
    if (!m_server)
        return 0;
    const int32_t typeCode = message->typeCode();
    uint32_t length = 0;
    const uint8_t* bytes = message->encode(&length);
    // The encoded bytes belong to the message, so they must be posted before freeBuffer releases
    // them. The buffer is released for an oversized message as well.
    int result = fitsDataItem(length, typeCode) ? m_server->postAdvise(typeCode, bytes, length) : 0;
    message->freeBuffer();
    return result;
}

ZxDdeMessage* ZxAutomationServer::receive(int32_t typeCode, int32_t parameter)
{
    uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!m_server || !m_server->fetchItemData(typeCode, &data, &length, parameter))
        return nullptr;
    // Takes over the fetched array, so it is freed on each way out, including a failed decode.
    std::unique_ptr<uint8_t[]> owned(data);
    ZxDdeMessage* message = ZxDdeMessage::create(typeCode, m_form);
    if (message && !message->decode(data, length)) {
        delete message;
        return nullptr;
    }
    return message;
}

int ZxAutomationServer::request(int32_t typeCode, uint8_t** data, uint32_t* length, int32_t parameter)
{
    if (!m_owner)
        return 0;
    std::unique_ptr<ZxDdeMessage> message(ZxDdeMessage::create(typeCode, m_form));
    if (!message)
        return 0;
    // The version is answered here and never reaches the owner's onRequest.
    if (typeCode == kZxDdeVersion) {
        static_cast<ZxVersionMsg*>(message.get())->m_peerVersion = kZxDdeServiceVersion;
    } else if (!m_owner->onRequest(message.get(), parameter)) {
        return 0;
    }
    uint32_t size = 0;
    const uint8_t* bytes = message->encode(&size);
    if (!fitsDataItem(size, typeCode))
        return 0;
    // An empty encoding still counts as answered, but leaves data and length as the caller set
    // them. Otherwise the bytes are copied to a new array, because the message and its buffer end
    // with this call; the array passes to the caller.
    if (size) {
        *data = new uint8_t[size];
        std::memcpy(*data, bytes, size);
        *length = size;
    }
    return 1;
}

int ZxAutomationServer::poke(const uint8_t* data, uint32_t length, int32_t typeCode)
{
    ZxDdeMessage* message = ZxDdeMessage::create(typeCode, m_form);
    if (!message)
        return 0;
    // Ownership turns on this result: a nonzero onMessage means the owner now holds the message,
    // and deleting it here would free it twice. A message that fails to decode is deleted without
    // being shown to the owner, yet the poke still returns 1; only an unknown type code gives 0.
    if (message->decode(data, length) && onMessage(message))
        return 1; // the owner keeps it
    delete message;
    return 1;
}

void ZxAutomationServer::onTrace(const char* text)
{
    if (m_owner)
        m_owner->onTrace(text);
}

int ZxAutomationServer::onMessage(ZxDdeMessage* message)
{
    return m_owner ? m_owner->onMessage(message) : 0;
}

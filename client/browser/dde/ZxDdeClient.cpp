/*
 * Puts a restartable front before a TmblDdeClient, which exists only between a successful start
 * and the next stop. Each operation passes straight to it and returns 0, or does nothing, while
 * there is none. The object hands itself to the client on start, and its own notification
 * functions are empty.
 */
#include "client/browser/dde/ZxDdeClient.h"

#include "client/browser/dde/TmblDdeClient.h"

ZxDdeClient::ZxDdeClient(int32_t kind) : m_kind(kind) {}

ZxDdeClient::~ZxDdeClient()
{
    delete m_impl;
}

int ZxDdeClient::start(win::HINSTANCE, const char* serviceName)
{
    // A repeated start ends the previous client first, so its conversation ids should not be used
    // with the new one. If init fails, m_impl goes back to null and the object is as if stopped.
    delete m_impl;
    m_impl = new TmblDdeClient(this, m_kind);
    if (!m_impl->init(0, serviceName, 0, nullptr)) {
        delete m_impl;
        m_impl = nullptr;
        return 0;
    }
    return 1;
}

void ZxDdeClient::stop()
{
    delete m_impl;
    m_impl = nullptr;
}

int ZxDdeClient::connect(const char* service, const char* topic, int32_t* id)
{
    return m_impl ? m_impl->connect(service, topic, id) : 0;
}

void ZxDdeClient::disconnect(int32_t id)
{
    if (m_impl)
        m_impl->disconnect(id);
}

int ZxDdeClient::poke(const char* item, const void* data, uint32_t length, int32_t id, win::DWORD timeoutMs)
{
    return m_impl ? m_impl->poke(item, static_cast<const uint8_t*>(data), length, id, timeoutMs) : 0;
}

int ZxDdeClient::execute(const char* command, int32_t id, win::DWORD timeoutMs)
{
    return m_impl ? m_impl->execute(command, id, timeoutMs) : 0;
}

int ZxDdeClient::request(const char* item, uint8_t** data, uint32_t* length, int32_t id, win::DWORD timeoutMs)
{
    *data = nullptr;
    *length = 0;
    // The outs were cleared above, so the caller sees null and 0 even when no client is running.
    return m_impl ? m_impl->request(item, data, length, id, timeoutMs) : 0;
}

void ZxDdeClient::onTrace(const char*) {}

void ZxDdeClient::onDisconnected(const char*) {}

// Leaves the outs untouched, so a request that ends here gets no data.
void ZxDdeClient::onRequest(const char*, const char*, uint8_t**, uint32_t*) {}

void ZxDdeClient::onPoke(const char*, const char*, const uint8_t*, uint32_t) {}

/*
 * Encodes a message by walking its fields twice, first to measure and then to write into a buffer
 * of that size; decoding walks them once over outside bytes. The message owns the buffer, so an
 * encoded pointer lasts until the next encoding or the message's destruction.
 */
#include "client/browser/messages/ZxDdeMessage.h"

#include "client/browser/messages/ZxDdeFields.h"

#include <span>

ZxDdeMessage::ZxDdeMessage(int32_t form) : m_form(form) {}

ZxDdeMessage::~ZxDdeMessage()
{
    freeBuffer();
}

bool ZxDdeMessage::serviceLayout(const ZxDdeFields& fields) const
{
    // A client-form message writes the client layout but reads the service's, and a service-form
    // one does the reverse.
    return fields.reading() ? m_form == kClientForm : m_form == kServiceForm;
}

uint32_t ZxDdeMessage::encodedSize()
{
    ZxDdeFields measure;
    walkFields(measure);
    return measure.size();
}

uint8_t* ZxDdeMessage::beginEncode(uint32_t* length)
{
    const uint32_t size = encodedSize();
    // The new buffer is made before the old one goes, so an encoding never reuses the last.
    auto* buffer = new uint8_t[size];
    freeBuffer();
    m_buffer = buffer;
    if (length)
        *length = size;
    return m_buffer;
}

const uint8_t* ZxDdeMessage::encode(uint32_t* length)
{
    uint32_t size = 0;
    uint8_t* buffer = beginEncode(&size);
    ZxDdeFields write(buffer, size);
    walkFields(write);
    if (length)
        *length = size;
    return buffer;
}

void ZxDdeMessage::freeBuffer()
{
    delete[] m_buffer;
    m_buffer = nullptr;
}

bool ZxDdeMessage::decode(const uint8_t* data, uint32_t length)
{
    // Null data counts as zero bytes, whatever length says.
    ZxDdeFields read(std::span<const uint8_t>(data, data ? length : 0));
    walkFields(read);
    return read.ok();
}

/*
 * Keeps element pictures in counted bodies shared by handles: copying a handle adds a reference,
 * and the last handle to go deletes the body with its buffer. Reading fills the shared body in
 * place, so every handle on it sees the change. The count is a plain integer, so handles on one
 * body must not be copied or dropped on two threads at once.
 */
#include "lib/zx/ZxPictureRef.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrStream.h"

namespace {

ZxPictureRef::BufferFactory& factory()
{
    static ZxPictureRef::BufferFactory f;
    return f;
}

} // namespace

ZxPictureData::~ZxPictureData()
{
    delete data;
}

void ZxPictureData::setData(TmblBuffer* buffer)
{
    if (buffer != data)
        delete data;
    data = buffer;
    present = buffer != nullptr;
}

TmblBuffer* ZxPictureData::takeData(TmblBuffer* buffer)
{
    TmblBuffer* old = data;
    data = buffer;
    present = buffer != nullptr;
    return old;
}

ZxPictureRef::ZxPictureRef() : m_body(new ZxPictureData)
{
    m_body->references = 1;
}

ZxPictureRef::ZxPictureRef(const ZxPictureRef& other) : TmblObject(other), m_body(other.m_body)
{
    ++m_body->references;
}

ZxPictureRef& ZxPictureRef::operator=(const ZxPictureRef& other)
{
    // Covers self-assignment too, where drop() would null the very pointer copied next.
    if (other.m_body == m_body)
        return *this;
    ++other.m_body->references;
    drop();
    m_body = other.m_body;
    return *this;
}

ZxPictureRef::~ZxPictureRef()
{
    drop();
}

void ZxPictureRef::drop()
{
    if (--m_body->references == 0)
        delete m_body;
    m_body = nullptr;
}

void ZxPictureRef::setBufferFactory(BufferFactory f)
{
    factory() = std::move(f);
}

void ZxPictureRef::write(TmblNdrStream& stream, bool withData) const
{
    bool present = m_body->present != 0;
    stream.writeU8(m_body->kind);
    stream.writeU8(present ? 1 : 0);
    if (present && withData) {
        // A body read without data is present but may have no buffer; the empty blob keeps the
        // layout read() expects.
        if (m_body->data)
            m_body->data->putBlob(stream);
        else
            TmblBuffer().putBlob(stream);
    }
}

bool ZxPictureRef::read(TmblNdrStream& stream, bool withData)
{
    uint8_t kind;
    uint32_t present;
    if (!stream.readU8(kind) || !stream.readBool(present))
        return false;
    m_body->kind = kind;
    m_body->present = present;
    if (present && withData) {
        TmblBuffer* buffer = factory() ? factory()() : nullptr;
        if (!buffer)
            buffer = new TmblBuffer;
        // Stored before the blob is read, so the body owns the buffer even when that read fails.
        m_body->setData(buffer);
        return stream.readBlob(*buffer, /*copy=*/true);
    }
    return true;
}

#pragma once
// Element pictures: a shared, reference-counted body (kind, present flag, data) and handles on
// it. On the wire: u8 kind, bool present, then the data as a blob only when present and the
// message carries picture data.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <functional>

class TmblBuffer;
class TmblNdrStream;

class ZxPictureData : public TmblObject
{
public:
    ~ZxPictureData() override;

    // Deletes the held buffer and keeps the new one (or none).
    void setData(TmblBuffer* data);
    // Hands the held buffer to the caller (not deleted) and keeps the new one.
    TmblBuffer* takeData(TmblBuffer* data);

    uint8_t kind = 0;
    uint32_t present = 0;
    TmblBuffer* data = nullptr;
    uint32_t references = 0;
};

class ZxPictureRef : public TmblObject
{
public:
    ZxPictureRef();
    ZxPictureRef(const ZxPictureRef& other);
    ZxPictureRef& operator=(const ZxPictureRef& other);
    ~ZxPictureRef() override;

    void write(TmblNdrStream& stream, bool withData) const;
    bool read(TmblNdrStream& stream, bool withData);

    ZxPictureData* body() const { return m_body; }
    // Held by this handle alone (for a picture cache: by the cache alone).
    bool unshared() const { return m_body->references == 1; }

    // Where the data of a received picture is made: the place whose operation is being
    // dispatched sets its buffer factory for the time of the dispatch; outside one, a plain
    // empty buffer.
    using BufferFactory = std::function<TmblBuffer*()>;
    static void setBufferFactory(BufferFactory factory);

private:
    void drop();

    ZxPictureData* m_body;
};

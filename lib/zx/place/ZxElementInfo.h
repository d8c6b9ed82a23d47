#pragma once
// The info record every element owns: display name, picture reference, attributes (at most one
// per key) and the mark of an outstanding details request. Members and groups extend it.
//
// On the wire: u8 full (1 when values are written), string name, picture reference (data only
// when full), u16 attribute count and the attributes (values only when full or present).

#include "lib/tmbl/TmblList.h"
#include "lib/tmbl/TmblObject.h"
#include "lib/zx/ZxAttribute.h"
#include "lib/zx/ZxPictureRef.h"

#include <cstdint>
#include <string>

class TmblBuffer;
class TmblNdrStream;

class ZxElementInfo : public TmblObject
{
public:
    ZxElementInfo() = default;
    ZxElementInfo(const ZxElementInfo& other);
    ZxElementInfo& operator=(const ZxElementInfo&) = delete;
    ~ZxElementInfo() override;

    virtual uint32_t encodedSize() const;
    virtual void write(TmblNdrStream& stream, bool full) const;
    // Replaces the record's content; false at the first missing or invalid field.
    virtual bool read(TmblNdrStream& stream);
    // A copy of the same class (the picture body is shared, the attributes copied).
    virtual ZxElementInfo* clone() const;

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    uint32_t pending() const { return m_pending; }
    void markPending() { m_pending = 1; }

    ZxPictureRef& picture() { return m_picture; }
    const ZxPictureRef& picture() const { return m_picture; }
    // Clears the pending mark, then stores the data (or none) in the picture body.
    void setPicture(TmblBuffer* data);
    // Clears the pending mark; hands the old data to the caller and keeps the new (or none).
    TmblBuffer* takePicture(TmblBuffer* data);
    uint8_t pictureKind() const { return m_picture.body()->kind; }
    void setPictureKind(uint8_t kind) { m_picture.body()->kind = kind; }
    void setPicturePresent(uint32_t present) { m_picture.body()->present = present; }
    bool picturePresent() const { return m_picture.body()->present != 0; }
    const TmblBuffer* pictureData() const { return m_picture.body()->data; }

    ZxAttribute* findAttribute(uint16_t key) const;
    // Removes (and deletes) the attribute with the same key, copying it to *old first when
    // asked, then stores a copy of the given one.
    void storeAttribute(const ZxAttribute& attribute, ZxAttribute* old = nullptr);
    bool removeAttribute(uint16_t key);
    // Unlinked, not deleted: the caller owns it.
    ZxAttribute* detachAttribute(uint16_t key);
    const TmblList& attributes() const { return m_attributes; }
    uint32_t attributeCount() const { return m_attributes.count(); }

protected:
    uint32_t elementSize() const;
    void writeElement(TmblNdrStream& stream, bool full) const;
    bool readElement(TmblNdrStream& stream);

private:
    void clearAttributes();

    std::string m_name;
    uint32_t m_pending = 0;
    ZxPictureRef m_picture;
    TmblList m_attributes{0};
};

#pragma once
// The base of every automation message: what crosses the automation service, poked in,
// requested or advised out, is one message of the class its type code names (the code is never
// in the bytes). A message is a run of fields with no header (ZxDdeFields).
//
// Forms: a message can travel in different shapes each way. The service form encodes what the
// service sends and decodes what a client sends; the client form is its mirror image; the
// single form is for classes whose encoding is the same both ways.
//
//     ZxDdeMessage* m = ZxDdeMessage::create(kZxDdeSay, ZxDdeMessage::kServiceForm);
//     if (m && m->decode(bytes, length)) ...   // a client's poke
//     delete m;
//
// A class lists its fields once, in walkFields, for measuring, encoding and decoding alike.

#include <cstdint>

class ZxDdeFields;

class ZxDdeMessage
{
public:
    enum Form : int32_t
    {
        kServiceForm = 0,
        kClientForm = 1,
        kSingleForm = 2,
    };

    explicit ZxDdeMessage(int32_t form);
    virtual ~ZxDdeMessage();
    ZxDdeMessage(const ZxDdeMessage&) = delete;
    ZxDdeMessage& operator=(const ZxDdeMessage&) = delete;

    // The bytes the encoding takes; always the length encode hands out.
    virtual uint32_t encodedSize();
    // The encoding, in a buffer the message keeps until freeBuffer, the next encode or its
    // deletion; each encode makes a new buffer.
    virtual const uint8_t* encode(uint32_t* length);
    virtual void freeBuffer();
    // Reads the fields from exactly these bytes; false when they end early or a separator is
    // missing (the fields read so far stay).
    virtual bool decode(const uint8_t* data, uint32_t length);
    virtual int32_t typeCode() const = 0;

    // A new, empty message of the class for the code (in the given form where the class has
    // two), or null for a code outside the catalogue or when memory runs out.
    static ZxDdeMessage* create(int32_t typeCode, int32_t form);

    int32_t form() const { return m_form; }

protected:
    // The fields in the catalogue's order, for every pass.
    virtual void walkFields(ZxDdeFields& fields) = 0;
    // Whether this pass handles the service's layout (rather than the client's): the service
    // form writes it and the client form reads it.
    bool serviceLayout(const ZxDdeFields& fields) const;
    // Starts an encoding: a fresh buffer of encodedSize bytes, its length in *length.
    uint8_t* beginEncode(uint32_t* length);

private:
    uint8_t* m_buffer = nullptr;
    int32_t m_form;
};

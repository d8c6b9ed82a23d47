#pragma once
// Counted byte string: text is null or ends in a 0 byte (except after assignBytes, which keeps
// raw bytes), length counts the bytes before the terminator.

#include "lib/tmbl/TmblObject.h"

#include <cstdint>

class TmblString : public TmblObject
{
public:
    TmblString() = default;
    explicit TmblString(const char* text);
    TmblString(const TmblString& other);
    TmblString& operator=(const TmblString& other);
    ~TmblString() override;

    void assign(const TmblString& other);
    void assign(const char* text);
    void clear();
    // Clears, then gives a fresh area of n bytes for the caller to fill (length n - 1).
    char* reserve(int32_t n);
    // mode -1: cut the length at the first 0 byte and terminate there.
    void trimAtNul(int mode);
    int compare(const char* text) const;
    int compareNoCase(const char* text) const;
    void assignBytes(const void* data, uint32_t n);

    const char* text() const { return m_text; }
    const char* c_str() const { return m_text ? m_text : ""; }
    uint32_t length() const { return m_length; }

private:
    void copyFrom(const char* text, uint32_t n);

    char* m_text = nullptr;
    uint32_t m_length = 0;
};

/*
 * Keeps a private heap copy of the bytes and their count. Text copies go through copyFrom, which
 * stores empty input as a null pointer with length 0; c_str() hides that null from readers.
 */
#include "lib/tmbl/TmblString.h"

#include "lib/tmbl/TmblAlloc.h"
#include "platform/base/StrCase.h"

#include <cstring>

TmblString::TmblString(const char* text)
{
    assign(text);
}

TmblString::TmblString(const TmblString& other) : TmblObject(other)
{
    assign(other);
}

TmblString& TmblString::operator=(const TmblString& other)
{
    assign(other);
    return *this;
}

TmblString::~TmblString()
{
    clear();
}

void TmblString::copyFrom(const char* text, uint32_t n)
{
    char* copy = nullptr;
    if (text && n) {
        copy = static_cast<char*>(tmblAlloc(n + 1));
        std::memcpy(copy, text, n);
        copy[n] = 0;
    }
    // The old text is freed only after the copy is complete, so the source may point into this
    // string's own buffer.
    clear();
    m_text = copy;
    m_length = copy ? n : 0;
}

void TmblString::assign(const TmblString& other)
{
    if (this != &other)
        copyFrom(other.m_text, other.m_length);
}

void TmblString::assign(const char* text)
{
    if (text == m_text)
        return;
    copyFrom(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

void TmblString::clear()
{
    tmblFree(m_text);
    m_text = nullptr;
    m_length = 0;
}

char* TmblString::reserve(int32_t n)
{
    clear();
    if (n < 1)
        return nullptr;
    m_text = static_cast<char*>(tmblAlloc(static_cast<uint32_t>(n)));
    std::memset(m_text, 0, static_cast<size_t>(n));
    // The last byte is kept for the terminator: reserve(16) gives 16 zeroed bytes and length 15.
    // If the caller then writes "abc", trimAtNul(-1) brings the length down to 3.
    m_length = static_cast<uint32_t>(n - 1);
    return m_text;
}

void TmblString::trimAtNul(int mode)
{
    if (mode != -1 || !m_text)
        return;
    uint32_t n = 0;
    while (n < m_length && m_text[n])
        ++n;
    m_length = n;
    m_text[n] = 0;
}

// Null counts as empty on both sides, and the result is reduced to -1, 0 or 1.
int TmblString::compare(const char* text) const
{
    int r = std::strcmp(c_str(), text ? text : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int TmblString::compareNoCase(const char* text) const
{
    return win::lstrcmpi(c_str(), text ? text : "");
}

void TmblString::assignBytes(const void* data, uint32_t n)
{
    // Unlike the text assignments, null or empty input leaves the current contents in place.
    if (!data || !n)
        return;
    char* copy = static_cast<char*>(tmblAlloc(n));
    std::memcpy(copy, data, n);
    clear();
    m_text = copy;
    m_length = n;
}

// BSTR: one heap block holding a 32-bit byte length, the data and a 16-bit zero. The BSTR
// points at the data, so it reads as a terminated string and its length sits just before it.

#include "platform/com/Com.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace win {

namespace {

constexpr size_t kPrefix = sizeof(UINT);
constexpr size_t kTerminator = sizeof(OLECHAR);
// The byte length must fit the prefix; anything near it could not be allocated anyway.
constexpr UINT kMaxBytes = std::numeric_limits<UINT>::max() - 16;

char* DataOf(BSTR bstr)
{
    return reinterpret_cast<char*>(bstr);
}

// A BSTR of byteLength bytes, all zero, or nullptr.
BSTR Allocate(size_t byteLength)
{
    if (byteLength > kMaxBytes)
        return nullptr;
    char* block = static_cast<char*>(std::calloc(1, kPrefix + byteLength + kTerminator));
    if (!block)
        return nullptr;
    const UINT stored = static_cast<UINT>(byteLength);
    std::memcpy(block, &stored, kPrefix);
    return reinterpret_cast<BSTR>(block + kPrefix);
}

size_t TextLength(LPCOLESTR text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

BSTR SysAllocString(LPCOLESTR text)
{
    if (!text)
        return nullptr;
    const size_t length = TextLength(text);
    if (length > kMaxBytes / sizeof(OLECHAR))
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    const size_t bytes = size_t(length) * sizeof(OLECHAR);
    BSTR bstr = Allocate(bytes);
    if (bstr && text)
        std::memcpy(DataOf(bstr), text, bytes);
    return bstr;
}

BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length)
{
    BSTR bstr = Allocate(length);
    if (bstr && bytes)
        std::memcpy(DataOf(bstr), bytes, length);
    return bstr;
}

INT SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT length)
{
    if (!bstr)
        return FALSE;
    // The new string is made before the old one goes: text may point into it.
    BSTR made = SysAllocStringLen(text, length);
    if (!made)
        return FALSE;
    SysFreeString(*bstr);
    *bstr = made;
    return TRUE;
}

INT SysReAllocString(BSTR* bstr, LPCOLESTR text)
{
    if (!text)
        return SysReAllocStringLen(bstr, nullptr, 0);
    const size_t length = TextLength(text);
    if (length > kMaxBytes / sizeof(OLECHAR))
        return FALSE;
    return SysReAllocStringLen(bstr, text, static_cast<UINT>(length));
}

void SysFreeString(BSTR bstr)
{
    if (bstr)
        std::free(DataOf(bstr) - kPrefix);
}

UINT SysStringByteLen(BSTR bstr)
{
    if (!bstr)
        return 0;
    UINT bytes;
    std::memcpy(&bytes, DataOf(bstr) - kPrefix, kPrefix);
    return bytes;
}

UINT SysStringLen(BSTR bstr)
{
    return SysStringByteLen(bstr) / sizeof(OLECHAR);
}

BSTR BstrFromBytes(const char* bytes, UINT length)
{
    BSTR bstr = SysAllocStringLen(nullptr, length);
    if (bstr && bytes) {
        for (UINT i = 0; i < length; ++i)
            bstr[i] = static_cast<unsigned char>(bytes[i]);
    }
    return bstr;
}

BSTR BstrFromBytes(std::string_view bytes)
{
    if (bytes.size() > kMaxBytes / sizeof(OLECHAR))
        return nullptr;
    return BstrFromBytes(bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL BstrReAllocFromBytes(BSTR* bstr, const char* bytes, UINT length)
{
    if (!bstr)
        return FALSE;
    BSTR made = BstrFromBytes(bytes, length);
    if (!made)
        return FALSE;
    SysFreeString(*bstr);
    *bstr = made;
    return TRUE;
}

std::string BstrToBytes(BSTR bstr)
{
    const UINT length = SysStringLen(bstr);
    std::string bytes(length, '\0');
    for (UINT i = 0; i < length; ++i)
        bytes[i] = bstr[i] <= 0xFF ? static_cast<char>(bstr[i]) : '?';
    return bytes;
}

} // namespace win

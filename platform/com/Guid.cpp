// GUIDs in their canonical braces text.

#include "platform/com/Com.h"

#include <cstring>

namespace win {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The 16 bytes in the order the text shows them.
void ToBytes(REFGUID guid, BYTE out[16])
{
    // Data1 to Data3 are numbers, so shifts take them highest byte first whatever the machine's
    // byte order: a Data1 of 0x12345678 gives 12, 34, 56, 78. Data4 is already bytes in text
    // order.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<BYTE>(guid.Data1 >> (24 - 8 * i));
    out[4] = static_cast<BYTE>(guid.Data2 >> 8);
    out[5] = static_cast<BYTE>(guid.Data2);
    out[6] = static_cast<BYTE>(guid.Data3 >> 8);
    out[7] = static_cast<BYTE>(guid.Data3);
    std::memcpy(out + 8, guid.Data4, 8);
}

// Writes the 38 characters (no terminating zero).
template <typename Char> void Format(REFGUID guid, Char* text)
{
    BYTE bytes[16];
    ToBytes(guid, bytes);
    size_t at = 0;
    text[at++] = '{';
    for (int i = 0; i < 16; ++i) {
        // The dashes go before bytes 4, 6, 8 and 10, which groups the digits 8-4-4-4-12; 32
        // digits, 4 dashes and 2 braces make the 38 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[at++] = '-';
        text[at++] = kHex[bytes[i] >> 4];
        text[at++] = kHex[bytes[i] & 0xF];
    }
    text[at++] = '}';
}

// Either case is taken, and -1 stands for no digit; a negative char arrives as a huge unsigned
// value and so falls through to it.
int HexValue(unsigned c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    return -1;
}

// text holds exactly kGuidTextLength characters.
template <typename Char> bool Parse(const Char* text, GUID& guid)
{
    // The last character is read without a length check, so callers compare the length with
    // kGuidTextLength first.
    if (text[0] != '{' || text[kGuidTextLength - 1] != '}')
        return false;
    BYTE bytes[16];
    size_t at = 1;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            if (text[at++] != '-')
                return false;
        }
        const int high = HexValue(static_cast<unsigned>(text[at++]));
        const int low = HexValue(static_cast<unsigned>(text[at++]));
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<BYTE>(high << 4 | low);
    }
    // guid is written only once every character has passed. The DWORD casts keep a first byte of
    // 0x80 or more out of an int's sign bit.
    guid.Data1 = DWORD(bytes[0]) << 24 | DWORD(bytes[1]) << 16 | DWORD(bytes[2]) << 8 | bytes[3];
    guid.Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
    guid.Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
    std::memcpy(guid.Data4, bytes + 8, 8);
    return true;
}

size_t LengthOf(LPCOLESTR text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

int StringFromGUID2(REFGUID guid, LPOLESTR text, int cchMax)
{
    // The buffer needs 39 characters, the text and its zero: a cchMax of 38 returns 0 with nothing
    // written, 39 returns 39.
    if (!text || cchMax < kGuidTextLength + 1)
        return 0;
    Format(guid, text);
    text[kGuidTextLength] = 0;
    return kGuidTextLength + 1;
}

int StringFromGUID2(REFGUID guid, LPSTR text, int cchMax)
{
    if (!text || cchMax < kGuidTextLength + 1)
        return 0;
    Format(guid, text);
    text[kGuidTextLength] = '\0';
    return kGuidTextLength + 1;
}

std::string GuidToString(REFGUID guid)
{
    std::string text(kGuidTextLength, '\0');
    Format(guid, text.data());
    return text;
}

bool GuidFromString(std::string_view text, GUID& guid)
{
    GUID parsed{};
    if (text.size() != size_t(kGuidTextLength) || !Parse(text.data(), parsed))
        return false;
    guid = parsed;
    return true;
}

HRESULT CLSIDFromString(LPCSTR text, LPCLSID clsid)
{
    if (!clsid)
        return E_INVALIDARG;
    *clsid = CLSID_NULL;
    // The null test comes first because the string_view is built by reading text up to its zero.
    // GuidFromString writes only on success, so a failure leaves CLSID_NULL.
    if (!text || !GuidFromString(text, *clsid))
        return CO_E_CLASSSTRING;
    return NOERROR;
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid)
{
    if (!clsid)
        return E_INVALIDARG;
    *clsid = CLSID_NULL;
    if (!text || LengthOf(text) != size_t(kGuidTextLength) || !Parse(text, *clsid)) {
        *clsid = CLSID_NULL;
        return CO_E_CLASSSTRING;
    }
    return NOERROR;
}

HRESULT IIDFromString(LPCOLESTR text, LPIID iid)
{
    const HRESULT hr = CLSIDFromString(text, iid);
    // Only the code for malformed text is changed; a null iid already comes back as E_INVALIDARG.
    return hr == CO_E_CLASSSTRING ? E_INVALIDARG : hr;
}

} // namespace win

#pragma once
// The profile module: private-profile INI files, the registry and the secret store, with the
// platform's names and rules (byte strings in UTF-8, no A/W suffixes).
//
// INI files: a bare file name (no "/" or "\") lies in the home folder, any other name is mapped
// as paths are (platform/base/Paths.h); a name that maps to nothing reads as defaults and cannot
// be written. Sections and keys match without regard to case; the first of duplicates wins.
// Every rewrite is atomic (temporary file and rename under the folder lock) and is not synced;
// WritePrivateProfileString(nullptr, nullptr, nullptr, file) syncs the file. Tests can put INI
// text in memory under a file name instead (MemoryProfile.h).
//
// Registry: one store per user, "registry.txt" in the home folder, re-read when another program
// changed it. Key and value names match without regard to case and keep their spelling;
// enumeration is sorted without regard to case. Functions return the platform's error codes.
//
// Secrets: "secrets.txt" in the home folder, mode 0600; never traced.

#include "platform/base/WinTypes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace win {

// ---- Private-profile INI files -------------------------------------------------------------

// Copies the value (one pair of surrounding double quotes removed) or the default (trailing
// blanks removed; nullptr is "") into buf, at most size - 1 bytes, never splitting a UTF-8
// character; returns the bytes copied. With section nullptr: the section names, with key
// nullptr: the key names of the section; each name ends with a NUL and the list with one more,
// and a list cut to the buffer returns size - 2.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buf, DWORD size, LPCSTR file);

// Optional blanks, an optional sign, then leading decimal digits ("12abc" is 12, "x" is 0); a
// missing key or an empty value gives def. Negative values come back as such (cast to int).
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT def, LPCSTR file);

// Sets key = value in section, creating the file (mode 0644) and the section as needed. key
// nullptr deletes the section, value nullptr deletes the key, all three nullptr syncs the file.
// The value is cut at its first CR or LF; a section name holding CR, LF or "]", or a key name
// holding CR, LF or "=" or starting with "[" or ";", is refused (FALSE, ERROR_INVALID_PARAMETER).
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// Sets each key = value in order, as WritePrivateProfileString sets one, in one rewrite of the
// file: the file holds all of them or, when any name is refused or the rewrite fails, none.
struct ProfileEntry
{
    std::string section, key, value;
};
BOOL WritePrivateProfileStrings(std::span<const ProfileEntry> entries, LPCSTR file);

// The "key=value" lines of a section as a NUL-separated list, cut as the lists above.
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buf, DWORD size, LPCSTR file);
// The section names, as GetPrivateProfileString with section nullptr.
DWORD GetPrivateProfileSectionNames(LPSTR buf, DWORD size, LPCSTR file);

// ---- Registry ------------------------------------------------------------------------------

using REGSAM = DWORD;
using PHKEY = HKEY*;
struct FILETIME;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(uintptr_t(0x80000000));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t(0x80000001));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t(0x80000002));
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(uintptr_t(0x80000003));

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Access rights are accepted and not enforced: the store belongs to the user.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Sub-paths use "\" between components; an empty (or nullptr) sub-path names the key itself. A
// component that is empty, "." or "..", longer than 255 bytes or holds a control character is
// refused with ERROR_BADKEY. A handle of a key deleted since it was opened gives
// ERROR_KEY_DELETED.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM sam, PHKEY result);
LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR className, DWORD options, REGSAM sam,
                    const void* security, PHKEY result, DWORD* disposition);
LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);

// A REG_SZ or REG_EXPAND_SZ value given without its terminating NUL is stored with one, so a
// reader always gets a terminated string. Values hold at most 1 MiB.
LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// data nullptr with size non-null asks for the size; a buffer too small gives ERROR_MORE_DATA
// with the size needed.
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegDeleteValue(HKEY key, LPCSTR valueName);

// The default value of a subkey (created by RegSetValue; type must be REG_SZ, size is unused).
// A key without a default value reads as the empty string.
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size);
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR data, LONG* size);

// size is in bytes including the NUL; ERROR_MORE_DATA when the name does not fit,
// ERROR_NO_MORE_ITEMS past the last subkey.
LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD size);
// nameSize: in, the buffer size; out, the name length without the NUL. Class names are empty.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* reserved, LPSTR className,
                  DWORD* classSize, FILETIME* lastWriteTime);
LONG RegEnumValue(HKEY key, DWORD index, LPSTR valueName, DWORD* valueNameSize, DWORD* reserved, DWORD* type,
                  BYTE* data, DWORD* dataSize);

// Deletes a subkey that has no subkeys of its own (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
// Syncs the store file to disk.
LONG RegFlushKey(HKEY key);

} // namespace win

// ---- Secret store --------------------------------------------------------------------------

namespace win::secrets {

// Each returns false (or nothing) with GetLastError set when the store cannot be used: the file
// belongs to another user (ERROR_ACCESS_DENIED), is damaged (ERROR_INVALID_DATA; it is then left
// as it is), or cannot be written. A file of ours with a wider mode is set back to 0600 first.
bool Set(std::string_view name, std::string_view value);
std::optional<std::string> Get(std::string_view name); // nothing also when the name is unknown
bool Erase(std::string_view name);                     // true also when the name was unknown

} // namespace win::secrets

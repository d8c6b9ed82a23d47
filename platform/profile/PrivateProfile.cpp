// The private-profile functions over IniFile: each call reads the file afresh; each change is a
// read-modify-write cycle under the folder lock, ending in an atomic replace. A name held by a
// memory profile reads its text instead and is never written.

#include "platform/profile/Profile.h"

#include "platform/base/AtomicFile.h"
#include "platform/profile/IniFile.h"
#include "platform/profile/MemoryProfile.h"
#include "platform/profile/ProfileFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace win {

using profile::IniFile;

namespace {

constexpr unsigned kNewFileMode = 0644;

// Runs read on the INI the name stands for: a memory profile's text, else the file as it is now
// (empty when it is missing, unreadable or the name maps to nothing).
template <typename Read> auto ReadIni(LPCSTR file, Read&& read)
{
    const std::string_view name = file ? file : "";
    if (const profile::MemoryProfile::Lookup memory = profile::MemoryProfile::Find(name); memory.ini)
        return read(*memory.ini);
    const std::string path = profile::ProfilePath(name);
    std::string bytes;
    if (path.empty() || !files::ReadFile(path, bytes))
        return read(IniFile{});
    return read(IniFile::Parse(bytes));
}

DWORD CopyText(std::string_view text, LPSTR buf, DWORD size)
{
    size_t n = profile::CutUtf8(text, size - 1);
    if (n > 0) // an empty view may have no data at all
        std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<DWORD>(n);
}

// Names each ended by a NUL, then one more NUL. A list that does not fit has its last name cut
// and still ends with two NULs; the count is then size - 2.
template <typename Items> DWORD CopyList(const Items& items, LPSTR buf, DWORD size)
{
    if (size == 1) {
        buf[0] = '\0';
        return 0;
    }
    size_t pos = 0;
    for (const std::string_view item : items) {
        if (pos + item.size() + 2 <= size) {
            std::memcpy(buf + pos, item.data(), item.size());
            pos += item.size();
            buf[pos++] = '\0';
            continue;
        }
        if (pos < size - 2) {
            size_t n = profile::CutUtf8(item, size - 2 - pos);
            std::memcpy(buf + pos, item.data(), n);
            pos += n;
        } else {
            pos = size - 2; // only the terminators fit: the previous name's NUL is the first
        }
        buf[pos] = '\0';
        buf[pos + 1] = '\0';
        return static_cast<DWORD>(pos);
    }
    buf[pos] = '\0';
    if (pos == 0)
        buf[1] = '\0';
    return static_cast<DWORD>(pos);
}

bool HasAny(std::string_view text, std::string_view chars)
{
    return text.find_first_of(chars) != std::string_view::npos;
}

bool ValidSection(std::string_view section)
{
    return !HasAny(section, "\r\n]");
}

bool ValidKey(std::string_view key)
{
    if (HasAny(key, "\r\n="))
        return false;
    std::string_view trimmed = IniFile::Trim(key);
    return trimmed.empty() || (trimmed.front() != '[' && trimmed.front() != ';');
}

// Optional blanks, an optional sign, then leading decimal digits ("12abc" is 12, "x" is 0); an
// empty value gives def.
UINT ProfileInt(std::string_view text, INT def)
{
    if (text.empty())
        return static_cast<UINT>(def);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    // Wraps at 32 bits like the platform's conversion, without overflowing a signed type.
    UINT value = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + static_cast<UINT>(*p - '0');
    return negative ? 0u - value : value;
}

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

BOOL FlushIni(LPCSTR file)
{
    std::string path = profile::ProfilePath(file ? file : "");
    if (path.empty())
        return Fail(ERROR_PATH_NOT_FOUND);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return TRUE; // nothing written yet, nothing to flush
    if (!files::SyncFile(path))
        return Fail(profile::ErrorFromErrno(errno));
    return TRUE;
}

// A value never makes a second line, so it can never add a key or a section.
std::string_view FirstLine(std::string_view text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

// Reads the file under its folder's lock, lets edit change it (false: nothing changed), and
// replaces the file when its bytes changed.
template <typename Edit> BOOL RewriteIni(const std::string& path, Edit edit)
{
    files::FolderLock lock(path);
    std::string old;
    bool exists = files::ReadFile(path, old);
    if (!exists && errno != ENOENT)
        return Fail(profile::ErrorFromErrno(errno));
    IniFile ini = IniFile::Parse(old);
    if (!edit(ini))
        return TRUE;
    std::string bytes = ini.Serialise();
    if (exists && bytes == old)
        return TRUE;
    if (!files::ReplaceFile(path, bytes, profile::ModeOr(path, kNewFileMode), false))
        return Fail(profile::ErrorFromErrno(errno));
    return TRUE;
}

} // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buf, DWORD size, LPCSTR file)
{
    if (!buf || size == 0)
        return 0;
    return ReadIni(file, [&](const IniFile& ini) {
        if (!section)
            return CopyList(ini.sectionNameViews(), buf, size);
        if (!key)
            return CopyList(ini.keyNameViews(section), buf, size);
        if (const std::string_view* value = ini.find(section, key))
            return CopyText(IniFile::Unquote(*value), buf, size);
        std::string_view fallback = def ? def : "";
        while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t'))
            fallback.remove_suffix(1);
        return CopyText(fallback, buf, size);
    });
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT def, LPCSTR file)
{
    if (!section || !key)
        return static_cast<UINT>(def);
    return ReadIni(file, [&](const IniFile& ini) {
        const std::string_view* raw = ini.find(section, key);
        return raw ? ProfileInt(IniFile::Unquote(*raw), def) : static_cast<UINT>(def);
    });
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    // The text of a memory profile stays what its maker gave, and no file of its name is touched.
    if (profile::MemoryProfile::Find(file ? file : "").ini)
        return Fail(ERROR_ACCESS_DENIED);
    if (!section && !key && !value)
        return FlushIni(file);
    if (!section || !ValidSection(section) || (key && !ValidKey(key)))
        return Fail(ERROR_INVALID_PARAMETER);
    std::string path = profile::ProfilePath(file ? file : "");
    if (path.empty())
        return Fail(ERROR_PATH_NOT_FOUND);
    return RewriteIni(path, [&](IniFile& ini) {
        if (!key)
            return ini.eraseSection(section);
        if (!value)
            return ini.eraseKey(section, key);
        ini.set(section, key, FirstLine(value));
        return true;
    });
}

BOOL WritePrivateProfileStrings(std::span<const ProfileEntry> entries, LPCSTR file)
{
    if (profile::MemoryProfile::Find(file ? file : "").ini)
        return Fail(ERROR_ACCESS_DENIED);
    for (const ProfileEntry& entry : entries)
        if (!ValidSection(entry.section) || !ValidKey(entry.key))
            return Fail(ERROR_INVALID_PARAMETER);
    std::string path = profile::ProfilePath(file ? file : "");
    if (path.empty())
        return Fail(ERROR_PATH_NOT_FOUND);
    if (entries.empty())
        return TRUE;
    return RewriteIni(path, [&](IniFile& ini) {
        for (const ProfileEntry& entry : entries)
            ini.set(entry.section, entry.key, FirstLine(entry.value));
        return true;
    });
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buf, DWORD size, LPCSTR file)
{
    if (!buf || size == 0)
        return 0;
    if (!section)
        return CopyList(std::vector<std::string_view>{}, buf, size);
    return ReadIni(file, [&](const IniFile& ini) { return CopyList(ini.sectionLines(section), buf, size); });
}

DWORD GetPrivateProfileSectionNames(LPSTR buf, DWORD size, LPCSTR file)
{
    return GetPrivateProfileString(nullptr, nullptr, nullptr, buf, size, file);
}

} // namespace win

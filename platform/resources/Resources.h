#pragma once
// Resource modules. A program or shared library carries its resources as one blob, compiled at
// build time from a resource script by tools/rc (cmake/ZxResources.cmake links it in): the
// program registers its blob when it starts, a shared library exports it through
// ZxResourceBlob. Resources are found by kind and by name or number, as on the platform, and the
// structured kinds (menus, accelerators, dialog templates, icons, cursors, version block) are
// handed out as the plain data structures below, which the window manager turns into objects.
//
// Code is loaded only from the folder of the running executable: LoadLibrary reduces a name to
// its base name, and "X.dll" (without regard to case) names the shared object "libX.so" or
// "X.so" there. The home folder and the current folder are never searched.
//
// Blob layout (all numbers little-endian):
//   0   4  "ZXRS"
//   4   2  format version, 1
//   6   2  0
//   8   4  entry count n
//   12  4  size of the whole blob in bytes
//   16  16*n entries, sorted by type and then by name (numbers before names, numbers ascending,
//       names by byte value, compared without regard to ASCII case; no two alike):
//         4 type, 4 name: a number 1..65535, or 0x80000000 | offset of a name record
//         4 offset of the data, 4 size of the data
//   then name records (2 length 1..255, the bytes, no NUL) and data, each aligned to 8 bytes.
// Data of the structured kinds (str = 2 length + bytes; ref = 0xFFFF + 2 number, or a str):
//   RT_STRING, name = block (id / 16 + 1): 16 str, the strings id & ~15 .. id | 15.
//   RT_MENU: an item list = 2 count, then per item 2 flags, 2 id, str text, and after an item with
//     MF_POPUP its own item list (nesting at most 16 deep).
//   RT_ACCELERATOR: 2 count, then per entry 2 flags, 2 key, 2 command.
//   RT_DIALOG: 4 style, 4 extended style, 2 x, 2 y, 2 cx, 2 cy (signed, dialog units), 2 point
//     size, str face, ref menu, str class, str caption, 2 count, then per control 4 style,
//     4 extended style, 2 x, 2 y, 2 cx, 2 cy, 2 id, str class, ref text.
//   RT_BITMAP: a packed DIB (info header, colour table, bits: a BMP file without its 14-byte
//     file header).
//   RT_GROUP_ICON, RT_GROUP_CURSOR: 2 kind (1 icon, 2 cursor), 2 count, then per image 2 width,
//     2 height, 2 bit count, 2 image number (RT_ICON / RT_CURSOR), 4 image size.
//   RT_ICON: the image (packed DIB of twice the height, colour then mask; or PNG).
//   RT_CURSOR: 2 hot spot x, 2 hot spot y, then the image as for RT_ICON.
//   RT_VERSION, name 1: 4*2 file version, 4*2 product version, 2 count, then count pairs of str
//     (key, value).
//   Any other type: the bytes as they were in the file.

#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

using HRSRC = struct HRSRC__*;
using HGLOBAL = HANDLE;
// void (*)() converts to any function pointer type without a cast-function-type warning.
using FARPROC = void (*)();

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// A number travels in the pointer value of a resource name, as on the platform.
inline bool IS_INTRESOURCE(const void* p)
{
    return (reinterpret_cast<uintptr_t>(p) >> 16) == 0;
}
inline LPSTR MAKEINTRESOURCE(WORD id)
{
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(id));
}

// A resource type or name: a number 1..65535 or a name. Made from a MAKEINTRESOURCE value, from a
// text ("#123" is the number 123) or from a number. A name is only viewed: the text it came from
// must outlive it. Names compare without regard to ASCII case.
class ResourceId
{
public:
    constexpr ResourceId() = default;
    constexpr ResourceId(int number) : m_number(number > 0 && number <= 0xFFFF ? WORD(number) : 0) {}
    constexpr ResourceId(unsigned number) : m_number(number <= 0xFFFF ? WORD(number) : 0) {}
    ResourceId(const char* text);
    ResourceId(std::string_view name);
    ResourceId(const std::string& name) : ResourceId(std::string_view(name)) {}

    constexpr bool isNumber() const { return m_number != 0; }
    constexpr bool isName() const { return m_number == 0 && !m_name.empty(); }
    constexpr bool isValid() const { return m_number != 0 || !m_name.empty(); }
    constexpr WORD number() const { return m_number; }
    constexpr std::string_view name() const { return m_name; }

private:
    WORD m_number = 0;
    std::string_view m_name;
};

// The standard kinds, with the platform's numbers.
inline constexpr ResourceId RT_CURSOR{1};
inline constexpr ResourceId RT_BITMAP{2};
inline constexpr ResourceId RT_ICON{3};
inline constexpr ResourceId RT_MENU{4};
inline constexpr ResourceId RT_DIALOG{5};
inline constexpr ResourceId RT_STRING{6};
inline constexpr ResourceId RT_ACCELERATOR{9};
inline constexpr ResourceId RT_RCDATA{10};
inline constexpr ResourceId RT_GROUP_CURSOR{12};
inline constexpr ResourceId RT_GROUP_ICON{14};
inline constexpr ResourceId RT_VERSION{16};

// Menu item flags in menu templates (the platform's values).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000;

// Accelerator flags (the platform's values).
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// Dialog style that says the template names a font.
constexpr DWORD DS_SETFONT = 0x40;

struct MenuItemTemplate
{
    UINT flags = 0;                      // MF_*; MF_SEPARATOR items have neither id nor text
    UINT id = 0;                         // command id; 0 for popups
    std::string text;                    // "&" marks the mnemonic, "\t" starts the accelerator text
    std::vector<MenuItemTemplate> items; // the popup's items when flags has MF_POPUP

    bool operator==(const MenuItemTemplate&) const = default;
};

struct MenuTemplate
{
    std::vector<MenuItemTemplate> items; // the menu bar, or the list whose first popup is tracked

    bool operator==(const MenuTemplate&) const = default;
};

struct ACCEL
{
    BYTE fVirt = 0; // FVIRTKEY and FSHIFT / FCONTROL / FALT
    WORD key = 0;   // virtual-key code
    WORD cmd = 0;   // command id

    bool operator==(const ACCEL&) const = default;
};

struct DialogItemTemplate
{
    DWORD style = 0; // WS_CHILD | WS_VISIBLE unless the script said otherwise, and the class's own
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0; // dialog units
    WORD id = 0;                        // 0xFFFF for controls without an id
    std::string className;              // "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" or
                                        // the name of a registered window class
    std::string text;
    WORD textId = 0; // not 0: the text is this resource number (an icon or bitmap of a static)

    bool operator==(const DialogItemTemplate&) const = default;
};

struct DialogTemplate
{
    DWORD style = 0; // has DS_SETFONT when pointSize is not 0
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::string menuName;               // the dialog's menu by name, or
    WORD menuId = 0;                    // by number (0: none)
    std::string className;              // empty: the dialog class
    std::string caption;
    WORD pointSize = 0;
    std::string faceName;
    std::vector<DialogItemTemplate> items;

    bool operator==(const DialogTemplate&) const = default;
};

struct IconImage
{
    WORD width = 0;
    WORD height = 0; // of the picture (the stored DIB is twice as high: colour, then mask)
    WORD bitCount = 0;
    WORD hotX = 0, hotY = 0;    // cursors only
    std::span<const BYTE> bits; // packed DIB or PNG; valid while the module is loaded
};

struct IconGroup
{
    bool cursor = false;
    std::vector<IconImage> images;
};

struct VersionInfo
{
    std::array<WORD, 4> fileVersion{};
    std::array<WORD, 4> productVersion{};
    std::vector<std::pair<std::string, std::string>> strings; // "FileDescription", ... in order

    // The value of a string entry (keys compare without regard to case), or null.
    const std::string* value(std::string_view key) const;
    bool operator==(const VersionInfo&) const = default;
};

// Modules. Handles stay valid until the last FreeLibrary; a stale handle names nothing.
HMODULE LoadLibrary(const char* fileName);
// Loads the shared object at this exact path. Only for callers that have already checked that
// the path lies where code may be loaded from (plug-ins beside the executable).
HMODULE LoadModuleFile(const std::string& path);
BOOL FreeLibrary(HMODULE module);
// null: the running program. Otherwise a loaded module by file name, as LoadLibrary maps it; no
// reference is taken.
HMODULE GetModuleHandle(const char* fileName);
FARPROC GetProcAddress(HMODULE module, const char* procName);

// The module that the application takes its resources from; the running program until set.
HMODULE GetCurrentResourceModule();
void SetCurrentResourceModule(HMODULE module);

// Finding resources; a null module is the running program. Failures set GetLastError.
HRSRC FindResource(HMODULE module, ResourceId name, ResourceId type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data); // resources live as long as their module; always FALSE
// The bytes of a resource; empty when missing.
std::span<const BYTE> FindResourceBytes(HMODULE module, ResourceId name, ResourceId type);

// Calls proc for every resource of the type, in the blob's order, until it answers FALSE.
using ENUMRESNAMEPROC = BOOL (*)(HMODULE module, ResourceId type, ResourceId name, LONG_PTR param);
BOOL EnumResourceNames(HMODULE module, ResourceId type, ENUMRESNAMEPROC proc, LONG_PTR param);

// Copies string id into buffer (bufferMax bytes with the NUL) and answers its length in bytes.
// A longer string is cut at bufferMax - 1 bytes, never inside a UTF-8 character. A missing (or
// empty) string answers 0 and leaves an empty buffer. bufferMax below 1 writes nothing.
int LoadString(HMODULE module, UINT id, char* buffer, int bufferMax);
// The whole string, or nothing when it is missing or empty; valid while the module is loaded.
std::optional<std::string_view> LoadStringView(HMODULE module, UINT id);

std::optional<MenuTemplate> LoadMenuTemplate(HMODULE module, ResourceId name);
std::optional<std::vector<ACCEL>> LoadAcceleratorTable(HMODULE module, ResourceId name);
std::optional<DialogTemplate> LoadDialogTemplate(HMODULE module, ResourceId name);
// The packed DIB of a bitmap, checked to hold its header, colour table and bits; empty when the
// bitmap is missing or malformed.
std::span<const BYTE> LoadBitmapBits(HMODULE module, ResourceId name);
std::optional<IconGroup> LoadIconGroup(HMODULE module, ResourceId name);
std::optional<IconGroup> LoadCursorGroup(HMODULE module, ResourceId name);
std::optional<VersionInfo> LoadVersionInfo(HMODULE module);

namespace detail {
// Called by the generated source of a program at start-up; the blob must stay in place for the
// life of the process. Only the first blob counts; false for a second one.
bool RegisterProgramResources(const unsigned char* blob, size_t size);

// A module made of a copy of these bytes, without code (GetProcAddress finds nothing); released
// by FreeLibrary. Null with ERROR_BAD_EXE_FORMAT when the bytes are not a blob. For tests and
// tools that look at compiled resources.
HMODULE LoadModuleFromBlob(std::span<const BYTE> blob);
} // namespace detail

} // namespace win

/*
 * Resolves names written in a resource script to platform numbers. Styles, control classes and
 * named keys sit in constant tables that are searched from the top, so a lookup keeps no state and
 * needs no setup. Style names must match exactly, while class and key names ignore case. The
 * accelerator parser first strips modifiers into flag bits, then tries the remaining text as a
 * letter or digit, a function key and last a named key.
 */
#include "platform/resources/ScriptSymbols.h"

#include "platform/base/StrCase.h"
#include "platform/resources/Resources.h"

#include <string>

namespace win::res {

namespace {

using G = StyleGroup;

// The values are not all separate bits, so a value does not identify a row: WS_GROUP and
// WS_MINIMIZEBOX are both 0x00020000. The low BS_ and SS_ values are numbered kinds:
// BS_AUTOCHECKBOX is 3, which does not mean BS_DEFPUSHBUTTON with BS_CHECKBOX. Some rows combine
// others: WS_CAPTION is WS_BORDER | WS_DLGFRAME, and LBS_STANDARD adds the window bits WS_BORDER
// and WS_VSCROLL (0x00A00000) to LBS_NOTIFY | LBS_SORT (3).
constexpr StyleName kStyles[] = {
    {"WS_OVERLAPPED", 0x00000000, G::Window},
    {"WS_POPUP", 0x80000000, G::Window},
    {"WS_CHILD", 0x40000000, G::Window},
    {"WS_MINIMIZE", 0x20000000, G::Window},
    {"WS_VISIBLE", 0x10000000, G::Window},
    {"WS_DISABLED", 0x08000000, G::Window},
    {"WS_CLIPSIBLINGS", 0x04000000, G::Window},
    {"WS_CLIPCHILDREN", 0x02000000, G::Window},
    {"WS_MAXIMIZE", 0x01000000, G::Window},
    {"WS_CAPTION", 0x00C00000, G::Window},
    {"WS_BORDER", 0x00800000, G::Window},
    {"WS_DLGFRAME", 0x00400000, G::Window},
    {"WS_VSCROLL", 0x00200000, G::Window},
    {"WS_HSCROLL", 0x00100000, G::Window},
    {"WS_SYSMENU", 0x00080000, G::Window},
    {"WS_THICKFRAME", 0x00040000, G::Window},
    {"WS_GROUP", 0x00020000, G::Window},
    {"WS_TABSTOP", 0x00010000, G::Window},
    {"WS_MINIMIZEBOX", 0x00020000, G::Window},
    {"WS_MAXIMIZEBOX", 0x00010000, G::Window},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000, G::Window},
    {"WS_POPUPWINDOW", 0x80880000, G::Window},

    {"WS_EX_DLGMODALFRAME", 0x00000001, G::Extended},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004, G::Extended},
    {"WS_EX_TOPMOST", 0x00000008, G::Extended},
    {"WS_EX_ACCEPTFILES", 0x00000010, G::Extended},
    {"WS_EX_TRANSPARENT", 0x00000020, G::Extended},
    {"WS_EX_TOOLWINDOW", 0x00000080, G::Extended},
    {"WS_EX_WINDOWEDGE", 0x00000100, G::Extended},
    {"WS_EX_CLIENTEDGE", 0x00000200, G::Extended},
    {"WS_EX_CONTEXTHELP", 0x00000400, G::Extended},
    {"WS_EX_RIGHT", 0x00001000, G::Extended},
    {"WS_EX_LEFTSCROLLBAR", 0x00004000, G::Extended},
    {"WS_EX_CONTROLPARENT", 0x00010000, G::Extended},
    {"WS_EX_STATICEDGE", 0x00020000, G::Extended},
    {"WS_EX_APPWINDOW", 0x00040000, G::Extended},

    {"DS_ABSALIGN", 0x0001, G::Dialog},
    {"DS_SYSMODAL", 0x0002, G::Dialog},
    {"DS_3DLOOK", 0x0004, G::Dialog},
    {"DS_FIXEDSYS", 0x0008, G::Dialog},
    {"DS_NOFAILCREATE", 0x0010, G::Dialog},
    {"DS_LOCALEDIT", 0x0020, G::Dialog},
    {"DS_SETFONT", 0x0040, G::Dialog},
    {"DS_MODALFRAME", 0x0080, G::Dialog},
    {"DS_NOIDLEMSG", 0x0100, G::Dialog},
    {"DS_SETFOREGROUND", 0x0200, G::Dialog},
    {"DS_CONTROL", 0x0400, G::Dialog},
    {"DS_CENTER", 0x0800, G::Dialog},
    {"DS_CENTERMOUSE", 0x1000, G::Dialog},
    {"DS_CONTEXTHELP", 0x2000, G::Dialog},

    {"BS_PUSHBUTTON", 0x0000, G::Button},
    {"BS_DEFPUSHBUTTON", 0x0001, G::Button},
    {"BS_CHECKBOX", 0x0002, G::Button},
    {"BS_AUTOCHECKBOX", 0x0003, G::Button},
    {"BS_RADIOBUTTON", 0x0004, G::Button},
    {"BS_3STATE", 0x0005, G::Button},
    {"BS_AUTO3STATE", 0x0006, G::Button},
    {"BS_GROUPBOX", 0x0007, G::Button},
    {"BS_USERBUTTON", 0x0008, G::Button},
    {"BS_AUTORADIOBUTTON", 0x0009, G::Button},
    {"BS_OWNERDRAW", 0x000B, G::Button},
    {"BS_LEFTTEXT", 0x0020, G::Button},
    {"BS_TEXT", 0x0000, G::Button},
    {"BS_ICON", 0x0040, G::Button},
    {"BS_BITMAP", 0x0080, G::Button},
    {"BS_LEFT", 0x0100, G::Button},
    {"BS_RIGHT", 0x0200, G::Button},
    {"BS_CENTER", 0x0300, G::Button},
    {"BS_TOP", 0x0400, G::Button},
    {"BS_BOTTOM", 0x0800, G::Button},
    {"BS_VCENTER", 0x0C00, G::Button},
    {"BS_PUSHLIKE", 0x1000, G::Button},
    {"BS_MULTILINE", 0x2000, G::Button},
    {"BS_NOTIFY", 0x4000, G::Button},
    {"BS_FLAT", 0x8000, G::Button},

    {"ES_LEFT", 0x0000, G::Edit},
    {"ES_CENTER", 0x0001, G::Edit},
    {"ES_RIGHT", 0x0002, G::Edit},
    {"ES_MULTILINE", 0x0004, G::Edit},
    {"ES_UPPERCASE", 0x0008, G::Edit},
    {"ES_LOWERCASE", 0x0010, G::Edit},
    {"ES_PASSWORD", 0x0020, G::Edit},
    {"ES_AUTOVSCROLL", 0x0040, G::Edit},
    {"ES_AUTOHSCROLL", 0x0080, G::Edit},
    {"ES_NOHIDESEL", 0x0100, G::Edit},
    {"ES_OEMCONVERT", 0x0400, G::Edit},
    {"ES_READONLY", 0x0800, G::Edit},
    {"ES_WANTRETURN", 0x1000, G::Edit},
    {"ES_NUMBER", 0x2000, G::Edit},

    {"SS_LEFT", 0x0000, G::Static},
    {"SS_CENTER", 0x0001, G::Static},
    {"SS_RIGHT", 0x0002, G::Static},
    {"SS_ICON", 0x0003, G::Static},
    {"SS_BLACKRECT", 0x0004, G::Static},
    {"SS_GRAYRECT", 0x0005, G::Static},
    {"SS_WHITERECT", 0x0006, G::Static},
    {"SS_BLACKFRAME", 0x0007, G::Static},
    {"SS_GRAYFRAME", 0x0008, G::Static},
    {"SS_WHITEFRAME", 0x0009, G::Static},
    {"SS_SIMPLE", 0x000B, G::Static},
    {"SS_LEFTNOWORDWRAP", 0x000C, G::Static},
    {"SS_OWNERDRAW", 0x000D, G::Static},
    {"SS_BITMAP", 0x000E, G::Static},
    {"SS_ETCHEDHORZ", 0x0010, G::Static},
    {"SS_ETCHEDVERT", 0x0011, G::Static},
    {"SS_ETCHEDFRAME", 0x0012, G::Static},
    {"SS_NOPREFIX", 0x0080, G::Static},
    {"SS_NOTIFY", 0x0100, G::Static},
    {"SS_CENTERIMAGE", 0x0200, G::Static},
    {"SS_RIGHTJUST", 0x0400, G::Static},
    {"SS_REALSIZEIMAGE", 0x0800, G::Static},
    {"SS_SUNKEN", 0x1000, G::Static},

    {"LBS_NOTIFY", 0x0001, G::ListBox},
    {"LBS_SORT", 0x0002, G::ListBox},
    {"LBS_NOREDRAW", 0x0004, G::ListBox},
    {"LBS_MULTIPLESEL", 0x0008, G::ListBox},
    {"LBS_OWNERDRAWFIXED", 0x0010, G::ListBox},
    {"LBS_OWNERDRAWVARIABLE", 0x0020, G::ListBox},
    {"LBS_HASSTRINGS", 0x0040, G::ListBox},
    {"LBS_USETABSTOPS", 0x0080, G::ListBox},
    {"LBS_NOINTEGRALHEIGHT", 0x0100, G::ListBox},
    {"LBS_MULTICOLUMN", 0x0200, G::ListBox},
    {"LBS_WANTKEYBOARDINPUT", 0x0400, G::ListBox},
    {"LBS_EXTENDEDSEL", 0x0800, G::ListBox},
    {"LBS_DISABLENOSCROLL", 0x1000, G::ListBox},
    {"LBS_NODATA", 0x2000, G::ListBox},
    {"LBS_NOSEL", 0x4000, G::ListBox},
    {"LBS_STANDARD", 0x00A00003, G::ListBox},

    {"CBS_SIMPLE", 0x0001, G::ComboBox},
    {"CBS_DROPDOWN", 0x0002, G::ComboBox},
    {"CBS_DROPDOWNLIST", 0x0003, G::ComboBox},
    {"CBS_OWNERDRAWFIXED", 0x0010, G::ComboBox},
    {"CBS_OWNERDRAWVARIABLE", 0x0020, G::ComboBox},
    {"CBS_AUTOHSCROLL", 0x0040, G::ComboBox},
    {"CBS_OEMCONVERT", 0x0080, G::ComboBox},
    {"CBS_SORT", 0x0100, G::ComboBox},
    {"CBS_HASSTRINGS", 0x0200, G::ComboBox},
    {"CBS_NOINTEGRALHEIGHT", 0x0400, G::ComboBox},
    {"CBS_DISABLENOSCROLL", 0x0800, G::ComboBox},
    {"CBS_UPPERCASE", 0x2000, G::ComboBox},
    {"CBS_LOWERCASE", 0x4000, G::ComboBox},

    {"SBS_HORZ", 0x0000, G::ScrollBar},
    {"SBS_VERT", 0x0001, G::ScrollBar},
    {"SBS_TOPALIGN", 0x0002, G::ScrollBar},
    {"SBS_LEFTALIGN", 0x0002, G::ScrollBar},
    {"SBS_BOTTOMALIGN", 0x0004, G::ScrollBar},
    {"SBS_RIGHTALIGN", 0x0004, G::ScrollBar},
    {"SBS_SIZEBOX", 0x0008, G::ScrollBar},
    {"SBS_SIZEGRIP", 0x0010, G::ScrollBar},
};

constexpr ControlClass kClasses[] = {
    {"Button", G::Button},   {"Edit", G::Edit},         {"Static", G::Static},
    {"ListBox", G::ListBox}, {"ComboBox", G::ComboBox}, {"ScrollBar", G::ScrollBar},
};

struct KeyName
{
    const char* name;
    WORD key;
};

// Letters, digits and F1 to F12 are not listed because ParseAcceleratorKey computes their codes. A
// new name needs at least two characters, as one-character keys are settled before this table is
// searched.
constexpr KeyName kKeys[] = {
    {"Backspace", 0x08}, {"Tab", 0x09},      {"Enter", 0x0D}, {"Escape", 0x1B}, {"Space", 0x20},
    {"PageUp", 0x21},    {"PageDown", 0x22}, {"End", 0x23},   {"Home", 0x24},   {"Left", 0x25},
    {"Up", 0x26},        {"Right", 0x27},    {"Down", 0x28},  {"Insert", 0x2D}, {"Delete", 0x2E},
};

} // namespace

// The pointer leads into the constant table, so it stays valid and must not be freed. Test the
// pointer and not the value: WS_OVERLAPPED, BS_PUSHBUTTON and some other rows are found with value
// 0.
const StyleName* FindStyle(std::string_view name)
{
    for (const StyleName& s : kStyles)
        if (name == s.name)
            return &s;
    return nullptr;
}

// Returns a copy of the row, so the caller gets the table's spelling: "BUTTON" yields the name
// "Button".
std::optional<ControlClass> FindControlClass(std::string_view name)
{
    for (const ControlClass& c : kClasses)
        if (EqualsNoCase(name, c.name))
            return c;
    return std::nullopt;
}

// Splits from the left: "Ctrl+Shift+F5" sets FCONTROL, then FSHIFT, and leaves "F5", which gives
// key 0x74. On failure key is untouched but flags has already been written, as with "Ctrl+Foo", so
// use the two only after a true result.
bool ParseAcceleratorKey(std::string_view spec, BYTE& flags, WORD& key)
{
    // Set from the start because each key stored below is a virtual-key code, not a character.
    flags = FVIRTKEY;
    while (true) {
        size_t plus = spec.find('+');
        // A plus sign at the very end is no separator, so "C+" goes whole to the key tests and
        // fails there.
        if (plus == std::string_view::npos || plus + 1 == spec.size())
            break;
        std::string_view modifier = spec.substr(0, plus);
        BYTE bit = EqualsNoCase(modifier, "Ctrl")    ? FCONTROL
                   : EqualsNoCase(modifier, "Shift") ? FSHIFT
                   : EqualsNoCase(modifier, "Alt")   ? FALT
                                                     : 0;
        // Refuses an unknown modifier, an empty one as in "+C", and one given twice as in
        // "Ctrl+Ctrl+C".
        if (bit == 0 || (flags & bit))
            return false;
        flags |= bit;
        spec = spec.substr(plus + 1);
    }
    // Comes before the function keys, so a lone "F" is the letter.
    if (spec.size() == 1) {
        char c = ToUpperAscii(spec[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            // The virtual-key codes of A to Z and 0 to 9 equal their ASCII codes, so "c" becomes
            // 0x43 once raised to upper case.
            key = WORD(c);
            return true;
        }
        return false;
    }
    if (spec.size() >= 2 && (spec[0] == 'F' || spec[0] == 'f')) {
        std::string digits(spec.substr(1));
        // The length and digit tests must come before std::stoi, which throws on text it cannot
        // convert and on numbers too large for int. Here digits is not empty, since spec has at
        // least two characters.
        if (digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos) {
            int n = std::stoi(digits);
            // The first-digit test refuses "F05", which the range test alone would accept as 5.
            if (n >= 1 && n <= 12 && digits[0] != '0') {
                // F1 is 0x70 and the others follow in order, so F12 is 0x70 + 12 - 1 = 0x7B.
                key = WORD(0x70 + n - 1);
                return true;
            }
            return false;
        }
    }
    for (const KeyName& k : kKeys)
        if (EqualsNoCase(spec, k.name)) {
            key = k.key;
            return true;
        }
    return false;
}

} // namespace win::res

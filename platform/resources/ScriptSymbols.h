#pragma once
// The names a resource script may use for styles and keys, with the platform's values.

#include "platform/base/WinTypes.h"

#include <optional>
#include <string_view>

namespace win::res {

enum class StyleGroup
{
    Window,    // WS_*: dialogs and every control
    Extended,  // WS_EX_*: extended styles only
    Dialog,    // DS_*
    Button,    // BS_*
    Edit,      // ES_*
    Static,    // SS_*
    ListBox,   // LBS_*
    ComboBox,  // CBS_*
    ScrollBar, // SBS_*
};

struct StyleName
{
    const char* name;
    DWORD value;
    StyleGroup group;
};

// The style of that name (exact spelling), or null.
const StyleName* FindStyle(std::string_view name);

// The standard control classes by their usual spelling ("Button", "Edit", ...), found without
// regard to case; nothing for other classes.
struct ControlClass
{
    const char* name;
    StyleGroup group;
};
std::optional<ControlClass> FindControlClass(std::string_view name);

// An accelerator key written as modifiers and a key: "Ctrl+C", "Shift+Insert", "Alt+Backspace",
// "F6". Modifiers Ctrl, Shift, Alt; keys A-Z, 0-9, F1-F12, Backspace, Tab, Enter, Escape, Space,
// PageUp, PageDown, End, Home, Left, Up, Right, Down, Insert, Delete (case does not matter).
bool ParseAcceleratorKey(std::string_view spec, BYTE& flags, WORD& key);

} // namespace win::res

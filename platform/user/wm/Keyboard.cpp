// The keyboard: a US layout for translating keys to characters, key states, and
// TranslateMessage (WM_CHAR and WM_SYSCHAR posted after key-down messages).

#include "platform/user/wm/WmInternal.h"

namespace win {

using namespace wm;

namespace {

// One row ties a virtual key to its two characters. CharOf searches the rows by key and VkKeyScan
// by character, so row order matters to the latter: '*' is found at the '8' row before
// VK_MULTIPLY.
struct KeyChar
{
    int vk;
    char plain;
    char shifted;
};

// Keys that type the same character in every case but letters.
constexpr KeyChar kKeys[] = {
    {'0', '0', ')'},         {'1', '1', '!'},        {'2', '2', '@'},          {'3', '3', '#'},
    {'4', '4', '$'},         {'5', '5', '%'},        {'6', '6', '^'},          {'7', '7', '&'},
    {'8', '8', '*'},         {'9', '9', '('},        {VK_SPACE, ' ', ' '},     {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},   {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},  {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},
    {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'}, {VK_DIVIDE, '/', '/'},    {VK_BACK, '\b', '\b'},
    {VK_TAB, '\t', '\t'},    {VK_RETURN, '\r', '\r'}, {VK_ESCAPE, 27, 27},
};

// The character a key types with the given modifiers, 0 for none.
int CharOf(int vk, bool shift, bool ctrl, bool caps)
{
    // Ctrl is tested before Shift and Caps Lock, so Ctrl+C and Ctrl+Shift+C both give 'C' - 'A' +
    // 1 = 3.
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl)
            return vk - 'A' + 1;
        // Shift and Caps Lock cancel out: with both on, a letter is lower case.
        bool upper = shift != caps;
        return upper ? vk : vk - 'A' + 'a';
    }
    // Tested ahead of the Ctrl branch, so numpad digits stay digits while Ctrl is held.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return '0' + (vk - VK_NUMPAD0);
    // Each path here returns, so the table below is not consulted with Ctrl down: Ctrl+1 gives 0
    // and types nothing.
    if (ctrl) {
        switch (vk) {
        case VK_OEM_4: return 27;
        case VK_OEM_5: return 28;
        case VK_OEM_6: return 29;
        case VK_BACK: return 127;
        case VK_RETURN: return '\n';
        case VK_SPACE: return ' ';
        default: return 0;
        }
    }
    // Caps Lock plays no part here; with it on, the '1' key still gives '1' and not '!'.
    for (const KeyChar& k : kKeys)
        if (k.vk == vk)
            return shift ? k.shifted : k.plain;
    return 0;
}

} // namespace

namespace wm {

// The result tells whether this was a key message, not whether a character was posted: an arrow
// key down returns TRUE and posts nothing.
BOOL WmTranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
        return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP ? TRUE : FALSE;
    }
    int vk = int(msg->wParam);
    // Bit 0x80 means held down and bit 0x01 means toggled on. Caps Lock is read by its toggle bit,
    // the three modifiers by the down bit.
    bool shift = SyncKeyState(VK_SHIFT) & 0x80;
    bool ctrl = SyncKeyState(VK_CONTROL) & 0x80;
    bool alt = SyncKeyState(VK_MENU) & 0x80;
    bool caps = SyncKeyState(VK_CAPITAL) & 0x01;
    // Ctrl counts only without Alt, so Ctrl+Alt+A yields 'a' and not control code 1.
    int ch = CharOf(vk, shift, ctrl && !alt, caps);
    if (ch)
        PostMessage(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, WPARAM(ch), msg->lParam);
    return TRUE;
}

} // namespace wm

// Moves the down bit to the sign bit of the SHORT, so a held key reads as negative: 0x81 becomes
// 0x8001.
SHORT GetKeyState(int vk)
{
    BYTE k = SyncKeyState(vk);
    return SHORT(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk)
{
    return SHORT((AsyncKeyState(vk) & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state)
{
    if (!state)
        return FALSE;
    CopySyncKeyState(state);
    return TRUE;
}

// Both directions scan the same table. No virtual key or scan code occurs twice in it, so a listed
// key survives the round trip; 0 means no match.
UINT MapVirtualKey(UINT code, UINT mapType)
{
    // Scan codes of the keys of a US keyboard, by virtual key.
    static const struct
    {
        UINT vk;
        UINT scan;
    } scans[] = {
        {VK_ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},
        {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D},
        {VK_BACK, 0x0E}, {VK_TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
        {'Y', 0x15}, {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {VK_OEM_4, 0x1A}, {VK_OEM_6, 0x1B},
        {VK_RETURN, 0x1C}, {VK_CONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20}, {'F', 0x21}, {'G', 0x22},
        {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {VK_OEM_1, 0x27}, {VK_OEM_7, 0x28}, {VK_OEM_3, 0x29},
        {VK_SHIFT, 0x2A}, {VK_OEM_5, 0x2B}, {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30},
        {'N', 0x31}, {'M', 0x32}, {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35},
        {VK_MENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B}, {VK_F2, 0x3C}, {VK_F3, 0x3D},
        {VK_F4, 0x3E}, {VK_F5, 0x3F}, {VK_F6, 0x40}, {VK_F7, 0x41}, {VK_F8, 0x42}, {VK_F9, 0x43},
        {VK_F10, 0x44}, {VK_HOME, 0x47}, {VK_UP, 0x48}, {VK_PRIOR, 0x49}, {VK_LEFT, 0x4B}, {VK_RIGHT, 0x4D},
        {VK_END, 0x4F}, {VK_DOWN, 0x50}, {VK_NEXT, 0x51}, {VK_INSERT, 0x52}, {VK_DELETE, 0x53},
        {VK_F11, 0x57}, {VK_F12, 0x58},
    };
    switch (mapType) {
    case MAPVK_VK_TO_VSC:
        for (const auto& s : scans)
            if (s.vk == code)
                return s.scan;
        return 0;
    case MAPVK_VSC_TO_VK:
        for (const auto& s : scans)
            if (s.scan == code)
                return s.vk;
        return 0;
    case MAPVK_VK_TO_CHAR: {
        int ch = CharOf(int(code), false, false, false);
        // CharOf without modifiers gives letters in lower case, but this mapping reports the
        // unshifted key as a capital, so 'A' gives 65 and not 97.
        if (code >= 'A' && code <= 'Z')
            ch = int(code);
        return UINT(ch);
    }
    default:
        return 0;
    }
}

// The low byte of the result is the virtual key and the high byte the modifiers, 1 for Shift and 2
// for Ctrl: '!' gives 0x131. -1 means no key types the character.
SHORT VkKeyScan(CHAR c)
{
    unsigned char ch = static_cast<unsigned char>(c);
    if (ch >= 'a' && ch <= 'z')
        return SHORT(ch - 'a' + 'A');
    if (ch >= 'A' && ch <= 'Z')
        return SHORT(0x100 | ch);
    for (const KeyChar& k : kKeys) {
        // Plain is tested first, so a key with equal characters, such as space, is reported
        // without Shift.
        if (k.plain == char(ch))
            return SHORT(k.vk);
        if (k.shifted == char(ch))
            return SHORT(0x100 | k.vk);
    }
    // Comes after the table so that backspace, tab and return map to their own keys; the other
    // codes become Ctrl plus a letter, as 3 gives 0x243 for Ctrl+C.
    if (ch >= 1 && ch <= 26)
        return SHORT(0x200 | ('A' + ch - 1));
    return -1;
}

} // namespace win
